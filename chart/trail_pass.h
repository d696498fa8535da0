#pragma once
// Drawing the trails and sight lines of a scene (core/trail.h): thin lines one
// device pixel wide, under the markers and over the orbit layer.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_canvas.h"
#include "core/pixels.h"
#include "core/trail.h"

// Draws a trail figure, every point moved by origin (where the chart's top-left
// device pixel lies on the canvas): the sight lines, then the segments in their
// order. The pen is left black and solid.
void DrawTrails(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin);

// Draws the segments of a figure from the first'th on, without the sight lines,
// and appends to boxes the box of the pixels each may change.
void DrawTrailSegments(ChartCanvas& canvas, const TrailFigure& figure, std::size_t first,
                       PixelPoint origin, std::vector<Rect>& boxes);

// Draws the sight lines of a figure alone, moved by origin; DrawTrails is this
// and then the segments. The pen is left black and solid.
void DrawSightLines(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin);

// The pixels the segments of a figure set on the chart, kept from one figure
// to the next, so that a frame whose trails stay put while what lies under them
// moves (a followed body's) gets them without drawing every segment again: a
// figure that only adds segments (TrailFigure::Whole false, with the segments
// kept the ones drawn here last) draws just the new ones. Put then sets on a
// frame the very pixels, in the very colours, that drawing the figure's
// segments in order would within the chart, as the last segment drawn over a
// pixel decides its colour.
class TrailPixels {
public:
    // Brings the kept pixels to the figure's segments as drawn on the chart, of
    // width × height device pixels. False, keeping nothing, for a chart of more
    // than 65 536 pixels across or down.
    bool Bring(const TrailFigure& figure, int width, int height);
    // True when Bring of the figure would only add its new segments.
    bool Grows(const TrailFigure& figure) const;
    // Sets the kept pixels on a frame whose chart's top-left pixel lies at origin.
    void Put(Canvas& frame, PixelPoint origin) const;
    // Gives the kept pixels of a frame (the chart at origin) back the pixels of
    // what lies under them: a source where the frame's pixel p is p + shift.
    void Erase(Canvas& frame, PixelPoint origin, const Canvas& under, PixelPoint shift) const;
    // Forgets the pixels: the next Bring draws every segment.
    void Forget() { valid_ = false; }

private:
    // Adds the pixels of a box that are drawn and not listed yet.
    void List(const Rect& box);

    // The segments alone, 0 where none is, and the canvas they are drawn with.
    struct Drawn {
        Drawn(int width, int height) : Image(width, height, QImage::Format_RGB32) {}
        QImage Image;
        Canvas Paint{Image};
    };
    std::unique_ptr<Drawn> drawn_;
    std::vector<std::uint8_t> listed_;    // by pixel, y × width + x: in points_
    std::vector<std::uint32_t> points_;   // the drawn pixels, x | y << 16
    std::vector<Rect> boxes_;
    std::size_t segments_ = 0;            // of the figure last brought
    bool valid_ = false;
};
