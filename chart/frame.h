#pragma once
// One frame of the chart, shared by the main window and kestrova-render so that
// both compose their frames with the same code: the orbit layer copied into the
// frame, then the body markers.
#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/catalogue.h"
#include "core/scene.h"
#include "core/trail.h"

// Sets the label font of a frame canvas: white "Verdana", 8 points, its pixel
// size times the pixel ratio (device pixels per chart pixel; ChartFont).
void SetFrameFont(ChartCanvas& frame, double pixelRatio);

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

// Draws one frame straight into an image: what ComposeFrame gives over a copy of
// the orbit layer, without the copy, so that the largest frame is held once.
//
// Given:   scene  what is shown
// Returns: image  of the scene's device size: the orbit layer (drawn on a canvas
//                 of its own), then the trails, the markers and labels drawn on a second
//                 canvas with a new frame canvas's state and the label font
void DrawFrameInPlace(QImage& image, const Scene& scene);
