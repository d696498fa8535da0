#pragma once
// The chart: the orbit layer (background, orbits, belt rings, Sun) and the body
// markers of one frame, drawn on a canvas from a scene, so that the same drawing
// serves the window and any other front end.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_canvas.h"
#include "chart/marker_pass.h"
#include "core/catalogue.h"
#include "core/placement.h"
#include "core/scene.h"

// Everything is placed through the scene's Projection (core/projection.h), in
// device pixels. Lengths of the chart's drawing are given in chart pixels and
// drawn times the scene's pixel ratio (DeviceLength); lines stay one device
// pixel wide.

// Draws the orbit layer: fills the scene's chart (0, 0, DeviceWidth,
// DeviceHeight) black,
// draws the orbit of every drawn body in its record's colour (CatalogueScene gives
// body k OrbitColors[k mod 15]), the four belt rings when the scene shows belts,
// and the Sun. In the sky positions model a body the sky
// model places gets its projected orbit (SkyOrbitPathOf: that of its orbit's
// reference day, which holds over a span of days) instead of its catalogue orbit.
void DrawOrbitLayer(ChartCanvas& canvas, const Scene& scene);

// Draws the marker and label of every drawn body for the scene's day, in
// catalogue order, on a frame canvas, each at ShownMarkerPlace: the spots of
// the scene's marker pass (DrawMarkerSpots).
void DrawBodyMarkers(ChartCanvas& canvas, const Scene& scene);
