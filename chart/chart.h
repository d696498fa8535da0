#pragma once
// The chart: geometry shared by orbits and markers, the orbit layer (background,
// orbits, belt rings, Sun) and the body markers of one frame. Every input is
// passed explicitly, so the same drawing serves the window and any other front end.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_canvas.h"
#include "main_window/catalogue.h"

// Where the Sun is on the chart and how many pixels one AU takes.
struct ChartGeometry {
    int CenterX = 0;     // x of the Sun, pixels
    int CenterY = 0;     // y of the Sun, pixels
    double Scale = 0;    // pixels per astronomical unit
};

struct PixelPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Semi-latus rectum p = a − (a·e)²/a (AU), with a·e and p each held as doubles.
double SemiLatusRectum(double semiMajorAxis, double eccentricity);

// Distance from the Sun at true anomaly v (degrees): scale·p/(1 + e·cos v), pixels.
double OrbitRadius(double scale, double p, double eccentricity, double trueAnomalyDeg);

// Screen point of longitude λ (degrees) at distance ρ (pixels):
// (CenterX + Round(ρ·cos λ), CenterY − Round(ρ·sin λ)), Round ties to even.
// Coordinates too large for an int are held at ±2^30, far outside any bitmap.
PixelPoint ScreenPoint(const ChartGeometry& chart, double longitudeDeg, double distance);

// Day number of a perihelion epoch given as a decimal year (1986.0986 → 6 January 1986).
double PerihelionDayNumber(double epoch);

// Angle (degrees) of a non-planet body on a day: (day − T)·360/365.25/period + θ0,
// brought into (0, 360] when it is above 360, used as it is otherwise.
double NonPlanetAngle(double dayNumber, double perihelionDay, double period, double theta0);

// How a body is placed, chosen by its catalogue name.
enum class Placement { Planet, Pluto, EmptyFocus };
Placement PlacementOf(const std::string& name);

// The label of a body: the whole name for planets, "Pluto" for Pluto placement,
// the text after the first blank (at most 255 characters) for the others.
std::string BodyLabel(const std::string& name);

// The marker point of a body on a day (before the marker box is formed).
PixelPoint MarkerPoint(const ChartGeometry& chart, const std::string& name,
                       const BodyRecord& body, double dayNumber);

// Indexes of the checked bodies in ascending order, with the count in element 0;
// the result has checked.size() + 1 elements.
void CollectSelectedBodies(const std::vector<bool>& checked, std::vector<std::int32_t>& selected);

// Draws the orbit layer: fills chartRect black, draws the orbit of every selected
// body in its colour (and stores that colour in the body's record), the four
// belt rings when belts is true, and the Sun.
void DrawOrbitLayer(ChartCanvas& canvas, const Rect& chartRect, const ChartGeometry& chart,
                    std::vector<BodyRecord>& bodies, const std::vector<std::int32_t>& selected,
                    bool belts);

// Box of a body's marker round its marker point, as Ellipse takes it: 7 pixels
// across for a planet, 8 for the other bodies.
Rect MarkerBox(Placement placement, PixelPoint at);

// Top-left corner of a body's label for its marker point.
PixelPoint LabelCorner(PixelPoint at);

// Draws one body's marker, filled with its colour, and its label below it, as
// DrawBodyMarkers draws each body; the brush is left clear.
void DrawBodyMarker(ChartCanvas& canvas, Placement placement, ColorValue color, PixelPoint at,
                    const QString& label);

// Draws the marker and label of every selected body for the day on a frame canvas.
void DrawBodyMarkers(ChartCanvas& canvas, const ChartGeometry& chart,
                     const std::vector<std::string>& names, const std::vector<BodyRecord>& bodies,
                     const std::vector<std::int32_t>& selected, double dayNumber);
