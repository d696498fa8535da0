#pragma once
// One frame of the chart, shared by the main window and kestrova-render so that
// both compose their frames with the same code: the orbit layer copied into the
// frame, then the body markers.
#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/catalogue.h"
#include "core/scene.h"

// Sets the label font of a frame canvas: white "Verdana", 8 points, its pixel
// size times the pixel ratio (device pixels per chart pixel; ChartFont).
void SetFrameFont(ChartCanvas& frame, double pixelRatio);

// Composes one frame.
//
// Given:  orbitLayer  the orbit layer of the scene, drawn by DrawOrbitLayer (which
//                     also set the bodies' colours)
//         scene       what is shown
// Returns: frame      the orbit layer (0, 0, DeviceWidth, DeviceHeight), with every drawn
//                     body's marker and label drawn over it
//
// Notes:
//  1. The frame canvas keeps its font; SetFrameFont gives it the label font once,
//     when the frame bitmap is made.
void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Scene& scene);
