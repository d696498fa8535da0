#pragma once
// The markers of a frame with labels that keep clear: each label where it covers
// no marker and no other label (core/label_layout.h lays them out), a thin
// leader line to the marker from a label that had to move, and no label where
// none finds room.
#include <cstddef>
#include <vector>

#include "chart/chart_canvas.h"
#include "core/label_layout.h"
#include "core/scene.h"

// A drawn body's marker and where its label went.
struct ClearLabel {
    std::size_t Index = 0;   // catalogue index
    PixelPoint At;           // the marker point
    bool Hollow = false;     // the sky model fell back: the marker is drawn hollow
    int ErrorRadius = 0;     // MarkerPlace::ErrorRadius
    Rect Marker;             // the marker's box
    bool Shown = false;      // false: the label is left out
    PixelPoint Corner;       // the label's top-left corner, as TextOut takes it
    Rect Label;              // the pixels the label's glyphs cover, at Corner
    bool Moved = false;      // the label left its classic place: a leader is drawn
};

// The layout of the scene's markers and labels, in the order of scene.Drawn.
// The labels are measured in the frame's font (SetFrameFont) at the scene's
// pixel ratio by the bitmap canvas, the pixels their glyphs actually cover, so
// that every output kind shares one layout.
std::vector<ClearLabel> ClearLabels(const Scene& scene);

// Draws the scene's markers with clear labels: the leader lines first, then
// every marker in catalogue order, then the labels that found room; the brush
// is left clear and the pen black.
void DrawMarkersWithClearLabels(ChartCanvas& canvas, const Scene& scene);
