#pragma once
// One frame of the chart, shared by the main window and kestrova-render so that
// both compose their frames with the same code: the orbit layer copied into the
// frame, then the body markers.
#include <functional>
#include <memory>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/catalogue.h"
#include "core/scene.h"
#include "core/trail.h"

// Sets the label font of a frame canvas: white "Verdana", 8 points, its pixel
// size times the ratio (ChartFont).
void SetFrameFont(ChartCanvas& frame, DeviceRatio ratio);

// Composes one frame.
//
// Given:  orbitLayer  the orbit layer of the scene, drawn by DrawOrbitLayer
//         scene       what is shown
// Returns: frame      the orbit layer (0, 0, DeviceWidth, DeviceHeight), with every drawn
//                     body's marker and label drawn over it
//
// Notes:
//  1. The frame canvas keeps its font; SetFrameFont gives it the label font once,
//     when the frame bitmap is made.
void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Scene& scene);
// The same, with the scene's trails (core/trail.h) drawn over the layer and under
// the markers, from the places a sampler kept for the scenes before; the
// overload without one finds every place afresh.
void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Scene& scene,
                  TrailSampler& trails);

// Makes a new canvas on the surface a whole frame is drawn on (DrawWholeFrame).
using CanvasMaker = std::function<std::unique_ptr<ChartCanvas>()>;

// Draws one whole frame on one surface, without an orbit layer kept apart: the
// frame of every output that draws it once (a file's image, SVG, PDF).
//
// Given:   scene      what is shown
//          newCanvas  makes a canvas on the surface, with a new canvas's state
// Returns: on the surface, the orbit layer (DrawOrbitLayer, on a canvas of its
//          own), then, on a second canvas made after the first is let go, with
//          the label font (SetFrameFont), the trails (DrawTrails, their places
//          found afresh), then the markers and labels (DrawBodyMarkers)
void DrawWholeFrame(const Scene& scene, const CanvasMaker& newCanvas);

// Draws one frame straight into an image: what ComposeFrame gives over a copy of
// the orbit layer, without the copy, so that the largest frame is held once.
//
// Given:   scene  what is shown
// Returns: image  of the scene's device size, DrawWholeFrame on bitmap canvases
void DrawFrameInPlace(QImage& image, const Scene& scene);
