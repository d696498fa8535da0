// The chart: orbit geometry, the orbit layer and the body markers of a frame.
#include "chart/chart.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "ephemeris/XAstro.h"
#include "main_window/calendar.h"

namespace {

// π, and radians per degree.
constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kRadiansPerDegree = 0.017453292519943295769L;
// A half turn and a full turn, degrees.
constexpr long double kHalfTurn = 180.0L;
constexpr double kFullTurn = 360.0;
// Days per year in the motion of a non-planet, and per month of a perihelion epoch.
constexpr long double kDaysPerYear = 365.25L;
constexpr long double kDaysPerEpochMonth = 30.0L;
// Vertices of an orbit after its starting point: one per degree of true anomaly.
constexpr int kOrbitSteps = 360;
// Pixel coordinates are held within ±2^30, far outside any bitmap, so that the
// offsets of marker boxes and labels never overflow an int.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;
// Radii of the belt rings, AU: the asteroid belt (3.4 and 2) and the Kuiper belt (30, 50).
constexpr std::array<long double, 4> kBeltRadii = {3.4L, 2.0L, 30.0L, 50.0L};
// Sun box: from 4 pixels left of and above its centre to 5 right of and below it.
constexpr int kSunBefore = 4;
constexpr int kSunAfter = 5;
// Marker boxes round the marker point, pixels.
constexpr int kPlanetBefore = 3;
constexpr int kPlanetAfter = 4;
constexpr int kOtherBefore = 4;
constexpr int kOtherAfter = 4;
// The label's top-left corner relative to the marker point, pixels.
constexpr int kLabelLeft = -6;
constexpr int kLabelDown = 4;
// Longest label of a non-planet, characters.
constexpr std::size_t kLabelMaxLength = 255;

// Subtracting 360 from a double is exact below 2^56, where the doubles are spaced
// 8 or closer; from 2^62 on, where they are 1024 or more apart, it no longer
// changes the double.
constexpr double kExactReductionLimit = 72057594037927936.0;  // 2^56
constexpr double kReductionLimit = 4611686018427387904.0;     // 2^62
constexpr std::uint64_t kFullTurnSteps = 360;                 // a full turn, degrees

// Culling of orbit segments: a segment whose two vertices lie farther from the
// Sun than every pixel of the bitmap by this margin (pixels) draws nothing. The
// margin covers the rounding of both ends and of the line's pixels, the factor
// the sagitta of a one-degree chord (cos 1° > 0.9998).
constexpr double kCullMargin = 4.0;
constexpr double kChordFactor = 0.9998;
// Culling is safe only while no coordinate is held at the limit.
constexpr double kCullRadiusLimit = 536870912.0;  // 2^29 pixels
// Orbits whose vertex directions are kept between redraws (the catalogue has 36).
constexpr std::size_t kDirectionMemoLimit = 64;
// Empty-focus bodies whose per-chart constants are kept between frames.
constexpr std::size_t kEmptyFocusMemoLimit = 256;

// A value rounded to the nearest integer, halves to even, and held within ±2^30
// (NaN is taken as far outside). The value is held first and then rounded by
// lrint, which rounds as nearbyint does under the default rounding mode; the
// limits are integers, so the order makes no difference to the result.
int RoundCoordinate(long double value)
{
    if (std::isnan(value)) return static_cast<int>(kCoordinateLimit);
    const long double limit = static_cast<long double>(kCoordinateLimit);
    return static_cast<int>(std::lrint(std::clamp(value, -limit, limit)));
}
int HoldCoordinate(std::int64_t value)
{
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// Cosine and sine of a longitude, in extended precision.
struct Direction {
    long double Cos = 1;
    long double Sin = 0;
};

Direction DirectionOf(double longitudeDeg)
{
    Direction d;
    sincosl(longitudeDeg * kPi / kHalfTurn, &d.Sin, &d.Cos);
    return d;
}

// The screen point in a direction at a distance (pixels).
PixelPoint PointAt(const ChartGeometry& chart, const Direction& d, double distance)
{
    const int dx = RoundCoordinate(distance * d.Cos);
    const int dy = RoundCoordinate(distance * d.Sin);
    return {HoldCoordinate(std::int64_t{chart.CenterX} + dx),
            HoldCoordinate(std::int64_t{chart.CenterY} - dy)};
}

// A point offset by (dx, dy) pixels, held within the coordinate range.
int Shift(int coordinate, int offset) { return HoldCoordinate(std::int64_t{coordinate} + offset); }

// Distance at the cosine of the true anomaly: scale·p/(1 + e·cos v), pixels.
double RadiusAtCosine(double scale, double p, double eccentricity, long double cosine)
{
    return static_cast<double>(static_cast<long double>(scale) * p /
                               (1.0L + static_cast<long double>(eccentricity) * cosine));
}

// cos s° for s = 0 … 360, the true anomalies of an orbit's vertices.
const std::array<long double, kOrbitSteps + 1>& VertexCosines()
{
    static const auto table = [] {
        std::array<long double, kOrbitSteps + 1> cosines{};
        for (int s = 0; s <= kOrbitSteps; ++s)
            cosines[static_cast<std::size_t>(s)] = std::cos(s * kRadiansPerDegree);
        return cosines;
    }();
    return table;
}

// Directions of an orbit's vertices, longitudes ϖ + s for s = 0 … 360.
using VertexDirections = std::array<Direction, kOrbitSteps + 1>;

// The vertex directions of the orbit with perihelion longitude ϖ (degrees).
// They depend on ϖ alone, so each thread keeps them from one redraw to the next:
// an extended-precision sine and cosine is the dearest step of drawing an orbit,
// and the kept values are the very ones a fresh computation gives. The reference
// stays valid until the next call.
const VertexDirections& DirectionsOf(double perihelionLongitude)
{
    thread_local std::unordered_map<std::uint64_t, VertexDirections> memo;
    const auto key = std::bit_cast<std::uint64_t>(perihelionLongitude);
    const auto found = memo.find(key);
    if (found != memo.end()) return found->second;
    if (memo.size() >= kDirectionMemoLimit) memo.clear();
    VertexDirections& directions = memo[key];
    for (int s = 0; s <= kOrbitSteps; ++s)
        directions[static_cast<std::size_t>(s)] = DirectionOf(s + perihelionLongitude);
    return directions;
}

// Largest distance from the Sun's pixel to a pixel of the image, pixels.
double FarthestPixel(const ChartGeometry& chart, const ChartCanvas& canvas)
{
    const double x = chart.CenterX;
    const double y = chart.CenterY;
    const double dx = std::max(std::abs(x), std::abs(x - (canvas.Width() - 1)));
    const double dy = std::max(std::abs(y), std::abs(y - (canvas.Height() - 1)));
    return std::hypot(dx, dy);
}

// The angle reduction "while θ > 360: θ = θ − 360", each difference rounded to a
// double, computed without the loop.
//
// Notes:
//  1. Below 2^56 every subtraction is exact, so the loop ends at θ − 360·k with
//     the least k that brings θ to 360 or less.
//  2. From 2^56 to 2^62 a subtraction rounds to the spacing of the doubles: within
//     one binade every step after the first removes the same amount d (352, 384,
//     256 or 512), so whole runs of steps are taken at once and the steps that
//     cross into the next binade lower one by one.
//  3. From 2^62 on the loop would never end (θ − 360 rounds back to θ); such a θ
//     is taken to its exact remainder in (0, 360] instead. +∞ gives NaN, NaN stays NaN.
double ReduceAngle(double theta)
{
    if (!(theta > kFullTurn)) return theta;
    if (theta >= kReductionLimit) {
        const double remainder = std::fmod(theta, kFullTurn);
        return remainder == 0 ? kFullTurn : remainder;
    }
    while (theta >= kExactReductionLimit) {
        theta = theta - kFullTurn;  // one step, rounded as the loop rounds it
        const int exponent = std::ilogb(theta);
        const auto value = static_cast<std::uint64_t>(theta);
        // From runStart on, a step stays within the binade and removes `step`.
        const std::uint64_t runStart = (std::uint64_t{1} << exponent) + kFullTurnSteps;
        if (theta < kExactReductionLimit || value < runStart) continue;
        const auto step = value - static_cast<std::uint64_t>(theta - kFullTurn);
        theta = static_cast<double>(value - ((value - runStart) / step + 1) * step);
    }
    if (!(theta > kFullTurn)) return theta;
    const long double exact = theta;
    const long double turns = std::floor(exact / kFullTurn);
    long double rest = exact - turns * kFullTurn;
    while (rest > kFullTurn)
        rest -= kFullTurn;
    while (rest <= 0)
        rest += kFullTurn;
    return static_cast<double>(rest);
}

// Number of selected bodies that can be read: element 0, bounded by the list.
std::size_t SelectedCount(const std::vector<std::int32_t>& selected)
{
    if (selected.empty() || selected[0] <= 0) return 0;
    return std::min(static_cast<std::size_t>(selected[0]), selected.size() - 1);
}

// Draws one orbit: 360 chords from the perihelion, one per degree of true anomaly.
// Chords that cannot reach the bitmap are skipped; the pen is moved to where the
// next drawn chord starts, so the pixels are those of the full polygon.
void DrawOrbit(ChartCanvas& canvas, const ChartGeometry& chart, const BodyRecord& body,
               double reach)
{
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const auto& cosines = VertexCosines();
    std::array<double, kOrbitSteps + 1> radius{};
    for (std::size_t s = 0; s <= kOrbitSteps; ++s)
        radius[s] = RadiusAtCosine(chart.Scale, p, body.Eccentricity, cosines[s]);
    const VertexDirections& directions = DirectionsOf(body.PerihelionLongitude);
    const auto vertex = [&](int s) {
        const auto i = static_cast<std::size_t>(s);
        return PointAt(chart, directions[i], radius[i]);
    };
    const bool cullable = std::abs(static_cast<double>(chart.CenterX)) < kCullRadiusLimit &&
                          std::abs(static_cast<double>(chart.CenterY)) < kCullRadiusLimit;
    const auto outside = [&](int s) {
        const double nearer =
            std::min(radius[static_cast<std::size_t>(s - 1)], radius[static_cast<std::size_t>(s)]);
        const double farther =
            std::max(radius[static_cast<std::size_t>(s - 1)], radius[static_cast<std::size_t>(s)]);
        return cullable && farther < kCullRadiusLimit &&
               nearer * kChordFactor > reach + kCullMargin;
    };

    int penAt = -1;
    for (int s = 1; s <= kOrbitSteps; ++s) {
        if (outside(s)) continue;
        if (penAt != s - 1) {
            const PixelPoint from = vertex(s - 1);
            canvas.MoveTo(from.X, from.Y);
        }
        const PixelPoint to = vertex(s);
        canvas.LineTo(to.X, to.Y);
        penAt = s;
    }
    if (penAt != kOrbitSteps) {
        const PixelPoint end = vertex(kOrbitSteps);
        canvas.MoveTo(end.X, end.Y);
    }
}

// Draws the four dotted belt rings round the Sun.
void DrawBeltRings(ChartCanvas& canvas, const ChartGeometry& chart)
{
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dot);
    const long double cx = chart.CenterX;
    const long double cy = chart.CenterY;
    for (const long double au : kBeltRadii) {
        const long double r = au * chart.Scale;
        canvas.Ellipse(RoundCoordinate(cx - r), RoundCoordinate(cy - r),
                       RoundCoordinate(cx + r + 1), RoundCoordinate(cy + r + 1));
    }
    canvas.SetPenStyle(PenStyle::Solid);
}

// Draws the Sun: a yellow disc with a white rim, 9 pixels across.
void DrawSun(ChartCanvas& canvas, const ChartGeometry& chart)
{
    canvas.SetPenColor(kWhite);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetBrushColor(kYellow);
    canvas.Ellipse(Shift(chart.CenterX, -kSunBefore), Shift(chart.CenterY, -kSunBefore),
                   Shift(chart.CenterX, kSunAfter), Shift(chart.CenterY, kSunAfter));
}

// Marker point of an empty-focus body: the point at angle θ reflected through
// the centre of the orbit ellipse, which is midway between perihelion and aphelion.
// What an empty-focus marker needs besides the day: the ellipse's centre on the
// screen and the perihelion day number.
struct EmptyFocusConstants {
    std::int64_t CenterX = 0;
    std::int64_t CenterY = 0;
    double PerihelionDay = 0;
};

// The inputs those constants depend on.
struct EmptyFocusKey {
    double PerihelionLongitude;
    double Eccentricity;
    double P;
    double Epoch;
    double Scale;
    int CenterX;
    int CenterY;
    friend bool operator==(const EmptyFocusKey&, const EmptyFocusKey&) = default;
};

struct EmptyFocusKeyHash {
    std::size_t operator()(const EmptyFocusKey& k) const
    {
        std::uint64_t h = 0;
        for (const double d : {k.PerihelionLongitude, k.Eccentricity, k.P, k.Epoch, k.Scale})
            h = (h ^ std::bit_cast<std::uint64_t>(d)) * 0x100000001B3u;
        h = (h ^ static_cast<std::uint32_t>(k.CenterX)) * 0x100000001B3u;
        return static_cast<std::size_t>((h ^ static_cast<std::uint32_t>(k.CenterY)) * 0x100000001B3u);
    }
};

EmptyFocusConstants ComputeEmptyFocusConstants(const ChartGeometry& chart, const BodyRecord& body,
                                               double p)
{
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    const double opposite = static_cast<double>(w + kHalfTurn);
    const PixelPoint perihelion = ScreenPoint(chart, w, OrbitRadius(chart.Scale, p, e, 0));
    const PixelPoint aphelion =
        ScreenPoint(chart, opposite, OrbitRadius(chart.Scale, p, e, kHalfTurn));
    return {(std::int64_t{perihelion.X} + aphelion.X) / 2,
            (std::int64_t{perihelion.Y} + aphelion.Y) / 2,
            PerihelionDayNumber(body.PerihelionEpoch)};
}

// The constants of an empty-focus body on a chart. They do not change from one
// frame of a simulation to the next, so each thread keeps them, as it keeps the
// orbits' vertex directions: the kept values are the very ones a fresh
// computation gives (a NaN input is never found again and is recomputed).
EmptyFocusConstants EmptyFocusConstantsOf(const ChartGeometry& chart, const BodyRecord& body,
                                          double p)
{
    thread_local std::unordered_map<EmptyFocusKey, EmptyFocusConstants, EmptyFocusKeyHash> memo;
    const EmptyFocusKey key{body.PerihelionLongitude, body.Eccentricity, p, body.PerihelionEpoch,
                            chart.Scale, chart.CenterX, chart.CenterY};
    if (const auto found = memo.find(key); found != memo.end()) return found->second;
    if (memo.size() >= kEmptyFocusMemoLimit) memo.clear();
    const EmptyFocusConstants constants = ComputeEmptyFocusConstants(chart, body, p);
    memo.emplace(key, constants);
    return constants;
}

PixelPoint EmptyFocusPoint(const ChartGeometry& chart, const BodyRecord& body, double p,
                           double dayNumber)
{
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    const double opposite = static_cast<double>(w + kHalfTurn);
    const EmptyFocusConstants c = EmptyFocusConstantsOf(chart, body, p);
    const double theta = NonPlanetAngle(dayNumber, c.PerihelionDay, body.Period, opposite);
    const PixelPoint onOrbit = ScreenPoint(chart, theta, OrbitRadius(chart.Scale, p, e, theta - w));
    return {HoldCoordinate(2 * c.CenterX - onOrbit.X), HoldCoordinate(2 * c.CenterY - onOrbit.Y)};
}

}  // namespace

double SemiLatusRectum(double semiMajorAxis, double eccentricity)
{
    const double t = static_cast<long double>(semiMajorAxis) * eccentricity;
    return static_cast<double>(semiMajorAxis - static_cast<long double>(t) * t / semiMajorAxis);
}

double OrbitRadius(double scale, double p, double eccentricity, double trueAnomalyDeg)
{
    return RadiusAtCosine(scale, p, eccentricity, std::cos(trueAnomalyDeg * kRadiansPerDegree));
}

PixelPoint ScreenPoint(const ChartGeometry& chart, double longitudeDeg, double distance)
{
    return PointAt(chart, DirectionOf(longitudeDeg), distance);
}

// Notes:
//  1. An epoch whose year lies outside the int range is taken at the nearest int
//     year (its fraction is then 0: doubles that large are whole numbers).
//  2. A non-finite epoch gives NaN.
double PerihelionDayNumber(double epoch)
{
    if (!std::isfinite(epoch)) return std::numeric_limits<double>::quiet_NaN();
    const double wholeYears = std::trunc(epoch);
    const double f = epoch - wholeYears;
    const double m = static_cast<double>(f * kDaysPerYear / kDaysPerEpochMonth);
    const int year = static_cast<int>(std::clamp<double>(
        wholeYears, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const int month = static_cast<int>(std::nearbyint(m));
    const int day = static_cast<int>(std::nearbyint((m - std::trunc(m)) * kDaysPerEpochMonth));
    return JulianDay(year, month, day);
}

// The day difference and θ are each held as a double; the reduction is ReduceAngle's.
double NonPlanetAngle(double dayNumber, double perihelionDay, double period, double theta0)
{
    const double elapsed = dayNumber - perihelionDay;
    const double theta = static_cast<double>(
        static_cast<long double>(elapsed) * kFullTurn / kDaysPerYear / period + theta0);
    return ReduceAngle(theta);
}

Placement PlacementOf(const std::string& name)
{
    if (name.empty()) return Placement::Planet;
    switch (name.front()) {
    case 'A':
    case 'C':
    case 'D':
    case 'P':
        return name.find("Pluto") != std::string::npos ? Placement::Pluto : Placement::EmptyFocus;
    default:
        return Placement::Planet;
    }
}

std::string BodyLabel(const std::string& name)
{
    switch (PlacementOf(name)) {
    case Placement::Planet:
        return name;
    case Placement::Pluto:
        return "Pluto";
    case Placement::EmptyFocus:
        break;
    }
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1, kLabelMaxLength);
}

PixelPoint MarkerPoint(const ChartGeometry& chart, const std::string& name, const BodyRecord& body,
                       double dayNumber)
{
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    switch (PlacementOf(name)) {
    case Placement::Planet: {
        const double L = HeliocentricLongitude(name, dayNumber);
        return ScreenPoint(chart, L, OrbitRadius(chart.Scale, p, e, L - w));
    }
    case Placement::Pluto: {
        const double T = PerihelionDayNumber(body.PerihelionEpoch);
        const double theta = NonPlanetAngle(dayNumber, T, body.Period, w);
        return ScreenPoint(chart, theta, OrbitRadius(chart.Scale, p, e, theta - w));
    }
    case Placement::EmptyFocus:
        break;
    }
    return EmptyFocusPoint(chart, body, p, dayNumber);
}

void CollectSelectedBodies(const std::vector<bool>& checked, std::vector<std::int32_t>& selected)
{
    selected.assign(checked.size() + 1, 0);
    std::int32_t count = 0;
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (checked[i]) selected[static_cast<std::size_t>(++count)] = static_cast<std::int32_t>(i);
    selected[0] = count;
}

// Element 0 of selected is read as the count, bounded by the list's length;
// indexes without a body are passed over.
void DrawOrbitLayer(ChartCanvas& canvas, const Rect& chartRect, const ChartGeometry& chart,
                    std::vector<BodyRecord>& bodies, const std::vector<std::int32_t>& selected,
                    bool belts)
{
    canvas.SetBrushColor(kBlack);  // a colour makes the brush solid
    canvas.FillRect(chartRect);

    const double reach = FarthestPixel(chart, canvas);
    const std::size_t count = SelectedCount(selected);
    for (std::size_t k = 1; k <= count; ++k) {
        const std::int32_t index = selected[k];
        if (index < 0 || static_cast<std::size_t>(index) >= bodies.size()) continue;
        BodyRecord& body = bodies[static_cast<std::size_t>(index)];
        const ColorValue color = OrbitColors[static_cast<std::size_t>(index) % OrbitColors.size()];
        canvas.SetPenColor(color);
        body.Color = color;
        DrawOrbit(canvas, chart, body, reach);
    }
    if (belts) DrawBeltRings(canvas, chart);
    DrawSun(canvas, chart);
}

Rect MarkerBox(Placement placement, PixelPoint at)
{
    const int before = placement == Placement::Planet ? kPlanetBefore : kOtherBefore;
    const int after = placement == Placement::Planet ? kPlanetAfter : kOtherAfter;
    return Rect{Shift(at.X, -before), Shift(at.Y, -before), Shift(at.X, after),
                Shift(at.Y, after)};
}

PixelPoint LabelCorner(PixelPoint at) { return {Shift(at.X, kLabelLeft), Shift(at.Y, kLabelDown)}; }

// A planet's marker takes the brush as its colour left it (solid); the others
// set the style solid again first.
void DrawBodyMarker(ChartCanvas& canvas, Placement placement, ColorValue color, PixelPoint at,
                    const QString& label)
{
    canvas.SetBrushColor(color);
    if (placement != Placement::Planet) canvas.SetBrushStyle(BrushStyle::Solid);
    const Rect box = MarkerBox(placement, at);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const PixelPoint corner = LabelCorner(at);
    canvas.TextOut(corner.X, corner.Y, label);
}

// Element 0 of selected is read as the count, bounded by the list's length;
// indexes without a body or a name are passed over.
void DrawBodyMarkers(ChartCanvas& canvas, const ChartGeometry& chart,
                     const std::vector<std::string>& names, const std::vector<BodyRecord>& bodies,
                     const std::vector<std::int32_t>& selected, double dayNumber)
{
    const std::size_t count = SelectedCount(selected);
    for (std::size_t k = 1; k <= count; ++k) {
        const std::int32_t index = selected[k];
        if (index < 0 || static_cast<std::size_t>(index) >= bodies.size() ||
            static_cast<std::size_t>(index) >= names.size())
            continue;
        const std::string& name = names[static_cast<std::size_t>(index)];
        const BodyRecord& body = bodies[static_cast<std::size_t>(index)];
        DrawBodyMarker(canvas, PlacementOf(name), body.Color,
                       MarkerPoint(chart, name, body, dayNumber),
                       QString::fromStdString(BodyLabel(name)));
    }
}
