#pragma once
// Drawing the trails and sight lines of a scene (core/trail.h): thin lines one
// device pixel wide, under the markers and over the orbit layer.
#include <cstddef>
#include <vector>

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
