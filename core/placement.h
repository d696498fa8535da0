#pragma once
// Where things fall on the chart: the orbit radius at a true anomaly, the screen
// point of a longitude and distance, the angle of a non-planet body on a day and
// the marker point of every kind of body. Pixels are those of the ChartGeometry
// given (device pixels when it is a Projection's, core/projection.h, which is
// how the chart calls these rules), y downwards.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/pixels.h"

// Where the Sun is on the chart and how many pixels one AU takes: device
// pixels when made by a Projection (Scene::Geometry), chart pixels at ratio 1.
struct ChartGeometry {
    int CenterX = 0;     // x of the Sun, pixels
    int CenterY = 0;     // y of the Sun, pixels
    double Scale = 0;    // pixels per astronomical unit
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

// How distances from the Sun become pixels.
enum class DistanceScale {
    Linear,       // scale pixels per AU: the classic chart
    Compressed,   // linear within 1 AU, scale·(1 + ln r) pixels at r AU beyond
};

// The drawn distance from the Sun of a point that the linear chart draws
// linearPixels from it.
//
// Given:  distance      the distance scale
//         scale         pixels per AU (the linear chart's)
//         linearPixels  scale·r for a distance of r AU, pixels
// Returns the drawn distance, pixels: linearPixels itself for the linear scale
//         and within 1 AU; scale·(1 + ln(linearPixels/scale)) beyond 1 AU on the
//         compressed scale.
//
// Notes:
//  1. Both pieces give scale at 1 AU, so the mapping is continuous and strictly
//     increasing; directions from the Sun are not changed by it.
//  2. A scale that is not positive, and NaN, are passed through unchanged.
double MappedRadius(DistanceScale distance, double scale, double linearPixels);

// The marker point of a body on a day on a distance scale. The linear scale
// gives MarkerPoint's point; the compressed one maps the distance of the model
// position (MarkerPosition) from the Sun and keeps its direction, so that the
// marker sits on its mapped orbit.
PixelPoint MarkerPointOn(const ChartGeometry& chart, DistanceScale distance,
                         const std::string& name, const BodyRecord& body, double dayNumber);

// The marker point of a body on a chart whose Sun's pixel moved, from its point
// on the chart before the move, without working the body's place out again.
//
// Given:  chart     the chart before the move (its Sun's pixel and scale)
//         sun       the Sun's pixel after the move, the scale unchanged
//         distance, name, body  as MarkerPointOn
//         at        MarkerPointOn of the chart before the move, on some day
// Returns MarkerPointOn of the moved chart on the same day, exactly; nothing when
//         that cannot be told from `at`: a point held at the coordinates' limit.
//
// Notes:
//  1. Most points move with the Sun's pixel. An empty-focus body's on the linear
//     scale need not: it is reflected through the ellipse's centre, which each
//     chart halves toward zero from its own Sun's pixel; its move is found from
//     the two charts' centres (the apsides kept for MarkerPointOn), without
//     working out the body's angle.
std::optional<PixelPoint> MovedMarkerPoint(const ChartGeometry& chart, PixelPoint sun,
                                           DistanceScale distance, const std::string& name,
                                           const BodyRecord& body, PixelPoint at);

// Where a body stands in the chart's own model on a day, before any rounding to
// pixels: the point its marker is drawn for.
struct ModelPosition {
    double LongitudeDeg = 0;   // heliocentric ecliptic longitude, degrees, [0, 360)
    double DistanceAu = 0;     // distance from the Sun, AU
};

// The model position of a body on a day, placed as MarkerPoint places it: a
// planet at its ephemeris longitude on its catalogue orbit, Pluto at its mean
// angle on its orbit, the others at their mean angle reflected through the
// centre of their orbit ellipse. The same at every scale and in every view.
ModelPosition MarkerPosition(const std::string& name, const BodyRecord& body, double dayNumber);

// Indexes of the checked bodies in ascending order, with the count in element 0;
// the result has checked.size() + 1 elements.
void CollectSelectedBodies(const std::vector<bool>& checked, std::vector<std::int32_t>& selected);

// The pieces of ScreenPoint, for drawing that places many points.

// Pixel coordinates are held within ±2^30, far outside any bitmap, so that the
// offsets of marker boxes and labels never overflow an int.
inline constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;

// A value rounded to the nearest integer, halves to even, and held within ±2^30
// (NaN is taken as far outside). The value is held first and then rounded by
// lrint, which rounds as nearbyint does under the default rounding mode; the
// limits are integers, so the order makes no difference to the result.
inline int RoundCoordinate(long double value)
{
    if (std::isnan(value)) return static_cast<int>(kCoordinateLimit);
    const long double limit = static_cast<long double>(kCoordinateLimit);
    return static_cast<int>(std::lrint(std::clamp(value, -limit, limit)));
}
inline int HoldCoordinate(std::int64_t value)
{
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}
// A coordinate offset by a number of pixels, held within the coordinate range.
inline int ShiftCoordinate(int coordinate, int offset)
{
    return HoldCoordinate(std::int64_t{coordinate} + offset);
}

// A length of the chart's drawing (a marker or Sun box, a label offset, a gap,
// a font size), given in chart pixels, in device pixels at a pixel ratio: times
// the ratio, ties to even, held within the coordinate range; at ratio 1 the
// length itself.
inline int DeviceLength(int pixels, DeviceRatio ratio)
{
    if (ratio.Value == 1) return pixels;
    return RoundCoordinate(static_cast<long double>(pixels) * ratio.Value);
}

// Cosine and sine of a longitude, in extended precision.
struct Direction {
    long double Cos = 1;
    long double Sin = 0;
};

Direction DirectionOf(double longitudeDeg);

// The screen point in a direction at a distance (pixels).
inline PixelPoint PointAt(const ChartGeometry& chart, const Direction& d, double distance)
{
    const int dx = RoundCoordinate(distance * d.Cos);
    const int dy = RoundCoordinate(distance * d.Sin);
    return {HoldCoordinate(std::int64_t{chart.CenterX} + dx),
            HoldCoordinate(std::int64_t{chart.CenterY} - dy)};
}

// Distance at the cosine of the true anomaly: scale·p/(1 + e·cos v), pixels.
inline double RadiusAtCosine(double scale, double p, double eccentricity, long double cosine)
{
    return static_cast<double>(static_cast<long double>(scale) * p /
                               (1.0L + static_cast<long double>(eccentricity) * cosine));
}

// Vertices of an orbit after its starting point: one per degree of true anomaly.
inline constexpr int kOrbitSteps = 360;

// cos s° for s = 0 … 360, the true anomalies of an orbit's vertices.
const std::array<long double, kOrbitSteps + 1>& VertexCosines();

// Directions of an orbit's vertices, longitudes ϖ + s for s = 0 … 360.
using VertexDirections = std::array<Direction, kOrbitSteps + 1>;

// The vertex directions of the orbit with perihelion longitude ϖ (degrees).
// They depend on ϖ alone, so each thread keeps them from one redraw to the next:
// an extended-precision sine and cosine is the dearest step of drawing an orbit,
// and the kept values are the very ones a fresh computation gives. The reference
// stays valid until the next call.
const VertexDirections& DirectionsOf(double perihelionLongitude);
