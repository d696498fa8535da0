#pragma once
// Drawing the trails and sight lines of a scene (core/trail.h): thin lines one
// device pixel wide, under the markers and over the orbit layer.
#include "chart/chart_canvas.h"
#include "core/pixels.h"
#include "core/trail.h"

// Draws a trail figure: the sight lines in their faintest shade, then each trail
// run in its shade, oldest first, every point moved by origin (where the chart's
// top-left device pixel lies on the canvas). The pen is left black and solid.
void DrawTrails(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin);
