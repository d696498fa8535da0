#pragma once
// The chart: the orbit layer (background, orbits, belt rings, Sun) and the body
// markers of one frame, drawn on a canvas from a scene, so that the same drawing
// serves the window and any other front end.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_canvas.h"
#include "core/catalogue.h"
#include "core/placement.h"
#include "core/scene.h"

// Lengths of the chart's drawing are given in chart pixels and drawn times the
// scene's pixel ratio (DeviceLength); lines stay one device pixel wide.

// Draws the orbit layer: fills the scene's chart (0, 0, DeviceWidth,
// DeviceHeight) black,
// draws the orbit of every drawn body in its colour (and stores that colour in
// the body's record: OrbitColors[index mod 15]), the four belt rings when the
// scene shows belts, and the Sun. In the sky positions model a body the sky
// model places gets its projected orbit (SkyOrbitPathOf: that of its orbit's
// reference day, which holds over a span of days) instead of its catalogue orbit.
void DrawOrbitLayer(ChartCanvas& canvas, Scene& scene);

// Box of a body's marker round its marker point, as Ellipse takes it: 7 pixels
// across for a planet, 8 for the other bodies (at ratio 1; see DeviceLength).
Rect MarkerBox(Placement placement, PixelPoint at, double pixelRatio = 1);

// Top-left corner of a body's label for its marker point (6 pixels left of and
// 4 below it at ratio 1).
PixelPoint LabelCorner(PixelPoint at, double pixelRatio = 1);

// How a marker is drawn: a disc filled with the body's colour, or a ring of that
// colour, hollow, for a body the sky model could not place.
enum class MarkerFill { Solid, Hollow };

// The box of the dotted ring of an error estimate of `radius` device pixels
// about a marker point (radius > 0), the box excluding its right column and
// bottom row as Ellipse takes it; empty for radius 0.
Rect ErrorRingBox(PixelPoint at, int radius);

// Draws that ring, dotted in the body's colour (nothing for radius 0); the brush
// is left clear and the pen black and solid.
void DrawErrorRing(ChartCanvas& canvas, ColorValue color, PixelPoint at, int radius);

// Draws one body's marker, filled with its colour (or a hollow ring of it), and
// its label below it, as DrawBodyMarkers draws each body; the brush is left
// clear and the pen black and solid. An errorRadius above 0 (MarkerPlace's
// ErrorRadius) first draws a dotted ring of that radius in the body's colour.
void DrawBodyMarker(ChartCanvas& canvas, Placement placement, ColorValue color, PixelPoint at,
                    const QString& label, MarkerFill fill = MarkerFill::Solid,
                    double pixelRatio = 1, int errorRadius = 0);

// Draws the marker and label of every drawn body for the scene's day, in
// catalogue order, on a frame canvas, each at ShownMarkerPlace.
void DrawBodyMarkers(ChartCanvas& canvas, const Scene& scene);
