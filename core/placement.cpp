// Where things fall on the chart: radii, screen points, angles and marker points.
#include "core/placement.h"

#include <bit>
#include <limits>
#include <unordered_map>

#include "core/calendar.h"
#include "ephemeris/constants.h"
#include "ephemeris/XAstro.h"

namespace {

// Longest label of a non-planet, characters.
constexpr std::size_t kLabelMaxLength = 255;
// A half turn, degrees; a full turn as a double, so that the angle reduction
// subtracts in double arithmetic, as its loop would.
constexpr long double kHalfTurn = kHalfTurnDeg;
constexpr double kFullTurn = static_cast<double>(kFullTurnDeg);
// Days per year in the motion of a non-planet, and per month of a perihelion epoch.
constexpr long double kDaysPerYear = kDaysPerJulianYear;
constexpr long double kDaysPerEpochMonth = 30.0L;

// Subtracting 360 from a double is exact below 2^56, where the doubles are spaced
// 8 or closer; from 2^62 on, where they are 1024 or more apart, it no longer
// changes the double.
constexpr double kExactReductionLimit = 72057594037927936.0;  // 2^56
constexpr double kReductionLimit = 4611686018427387904.0;     // 2^62
constexpr std::uint64_t kFullTurnSteps = 360;                 // a full turn, degrees

// Orbits whose vertex directions are kept between redraws (the catalogue has 36).
constexpr std::size_t kDirectionMemoLimit = 64;
// Empty-focus bodies whose per-chart constants are kept between frames.
constexpr std::size_t kEmptyFocusMemoLimit = 256;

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

// Marker point of an empty-focus body: the point at angle θ reflected through
// the centre of the orbit ellipse, which is midway between perihelion and aphelion.
// What an empty-focus marker needs besides the day: the ellipse's centre on the
// screen and the perihelion day number.
struct EmptyFocusConstants {
    std::int64_t CenterX = 0;
    std::int64_t CenterY = 0;
    double PerihelionDay = 0;
};

// The same apart from the Sun's pixel: the perihelion and aphelion points of a
// chart with its Sun at (0, 0), and the perihelion day number.
struct EmptyFocusApsides {
    PixelPoint Perihelion;
    PixelPoint Aphelion;
    double PerihelionDay = 0;
};

// The inputs the apsides depend on.
struct EmptyFocusKey {
    double PerihelionLongitude;
    double Eccentricity;
    double P;
    double Epoch;
    double Scale;
    friend bool operator==(const EmptyFocusKey&, const EmptyFocusKey&) = default;
};

struct EmptyFocusKeyHash {
    std::size_t operator()(const EmptyFocusKey& k) const
    {
        std::uint64_t h = 0;
        for (const double d : {k.PerihelionLongitude, k.Eccentricity, k.P, k.Epoch, k.Scale})
            h = (h ^ std::bit_cast<std::uint64_t>(d)) * 0x100000001B3u;
        return static_cast<std::size_t>(h);
    }
};

// A point's offset from the Sun is rounded alone and held within the coordinate
// range, so the point on a chart is the Sun's pixel plus the offset, held.
EmptyFocusApsides ComputeEmptyFocusApsides(double scale, const BodyRecord& body, double p)
{
    const ChartGeometry sunAtZero{0, 0, scale};
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    const double opposite = static_cast<double>(w + kHalfTurn);
    return {ScreenPoint(sunAtZero, w, OrbitRadius(scale, p, e, 0)),
            ScreenPoint(sunAtZero, opposite, OrbitRadius(scale, p, e, kHalfTurn)),
            PerihelionDayNumber(body.PerihelionEpoch)};
}

// The constants of an empty-focus body on a chart. Its apsides do not change
// from one frame of a simulation to the next, nor when the chart moves (a
// followed body), so each thread keeps them, as it keeps the orbits' vertex
// directions; the centre is then worked out from the Sun's pixel as a fresh
// computation does, halving toward zero, so the values are the very ones it
// gives (a NaN input is never found again and is recomputed).
EmptyFocusConstants EmptyFocusConstantsOf(const ChartGeometry& chart, const BodyRecord& body,
                                          double p)
{
    thread_local std::unordered_map<EmptyFocusKey, EmptyFocusApsides, EmptyFocusKeyHash> memo;
    const EmptyFocusKey key{body.PerihelionLongitude, body.Eccentricity, p, body.PerihelionEpoch,
                            chart.Scale};
    auto found = memo.find(key);
    if (found == memo.end()) {
        if (memo.size() >= kEmptyFocusMemoLimit) memo.clear();
        found = memo.emplace(key, ComputeEmptyFocusApsides(chart.Scale, body, p)).first;
    }
    const EmptyFocusApsides& a = found->second;
    const std::int64_t perihelionX = ShiftCoordinate(chart.CenterX, a.Perihelion.X);
    const std::int64_t perihelionY = ShiftCoordinate(chart.CenterY, a.Perihelion.Y);
    const std::int64_t aphelionX = ShiftCoordinate(chart.CenterX, a.Aphelion.X);
    const std::int64_t aphelionY = ShiftCoordinate(chart.CenterY, a.Aphelion.Y);
    return {(perihelionX + aphelionX) / 2, (perihelionY + aphelionY) / 2, a.PerihelionDay};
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

Direction DirectionOf(double longitudeDeg)
{
    Direction d;
    sincosl(longitudeDeg * kPi / kHalfTurn, &d.Sin, &d.Cos);
    return d;
}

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
    return MarkerPointOn(chart, DistanceScale::Linear, name, body, dayNumber);
}

// A planet and Pluto take their linear radius through the mapping, which keeps
// it as it is on the linear scale. An empty-focus body's point on the linear
// chart is reflected through the ellipse's centre on the screen; the compressed
// chart has no such ellipse, so its point is the model position mapped.
PixelPoint MarkerPointOn(const ChartGeometry& chart, DistanceScale distance,
                         const std::string& name, const BodyRecord& body, double dayNumber)
{
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    const double scale = chart.Scale;
    switch (PlacementOf(name)) {
    case Placement::Planet: {
        const double L = HeliocentricLongitude(name, dayNumber);
        return ScreenPoint(chart, L, MappedRadius(distance, scale, OrbitRadius(scale, p, e, L - w)));
    }
    case Placement::Pluto: {
        const double T = PerihelionDayNumber(body.PerihelionEpoch);
        const double theta = NonPlanetAngle(dayNumber, T, body.Period, w);
        return ScreenPoint(chart, theta,
                           MappedRadius(distance, scale, OrbitRadius(scale, p, e, theta - w)));
    }
    case Placement::EmptyFocus:
        break;
    }
    if (distance == DistanceScale::Linear) return EmptyFocusPoint(chart, body, p, dayNumber);
    const ModelPosition at = MarkerPosition(name, body, dayNumber);
    const auto linear =
        static_cast<double>(static_cast<long double>(scale) * at.DistanceAu);
    return ScreenPoint(chart, at.LongitudeDeg, MappedRadius(distance, scale, linear));
}

// A planet's, Pluto's and (on the compressed scale) an empty-focus body's point
// is the Sun's pixel plus an offset worked out apart from it, held: when the
// point was not held, the moved one is the same offset from the moved Sun, held.
// On the linear scale an empty-focus body's point is its place on the orbit
// reflected through the ellipse's centre, held; that place is such an offset
// from the Sun, and each chart's centre is found again from the kept apsides.
std::optional<PixelPoint> MovedMarkerPoint(const ChartGeometry& chart, PixelPoint sun,
                                           DistanceScale distance, const std::string& name,
                                           const BodyRecord& body, PixelPoint at)
{
    const auto inside = [](std::int64_t v) { return v > -kCoordinateLimit && v < kCoordinateLimit; };
    if (!inside(at.X) || !inside(at.Y)) return std::nullopt;
    const std::int64_t dx = std::int64_t{sun.X} - chart.CenterX;
    const std::int64_t dy = std::int64_t{sun.Y} - chart.CenterY;
    if (PlacementOf(name) != Placement::EmptyFocus || distance != DistanceScale::Linear)
        return PixelPoint{HoldCoordinate(at.X + dx), HoldCoordinate(at.Y + dy)};
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const EmptyFocusConstants from = EmptyFocusConstantsOf(chart, body, p);
    const EmptyFocusConstants to =
        EmptyFocusConstantsOf(ChartGeometry{sun.X, sun.Y, chart.Scale}, body, p);
    // The place on the orbit before the move, which was not held either.
    const std::int64_t orbitX = 2 * from.CenterX - at.X;
    const std::int64_t orbitY = 2 * from.CenterY - at.Y;
    if (!inside(orbitX) || !inside(orbitY)) return std::nullopt;
    return PixelPoint{HoldCoordinate(2 * to.CenterX - HoldCoordinate(orbitX + dx)),
                      HoldCoordinate(2 * to.CenterY - HoldCoordinate(orbitY + dy))};
}

double MappedRadius(DistanceScale distance, double scale, double linearPixels)
{
    if (distance == DistanceScale::Linear || !(scale > 0) || !(linearPixels > scale))
        return linearPixels;
    const long double au = static_cast<long double>(linearPixels) / scale;
    return static_cast<double>(scale * (1.0L + std::log(au)));
}

// The empty-focus point is reflected through the ellipse's centre, which lies
// a·e from the Sun away from the perihelion: (q − Q)/2 along ϖ.
ModelPosition MarkerPosition(const std::string& name, const BodyRecord& body, double dayNumber)
{
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const double w = body.PerihelionLongitude;
    const double e = body.Eccentricity;
    double angle = 0;
    switch (PlacementOf(name)) {
    case Placement::Planet:
        angle = HeliocentricLongitude(name, dayNumber);
        break;
    case Placement::Pluto:
        angle = NonPlanetAngle(dayNumber, PerihelionDayNumber(body.PerihelionEpoch), body.Period, w);
        break;
    case Placement::EmptyFocus:
        angle = NonPlanetAngle(dayNumber, PerihelionDayNumber(body.PerihelionEpoch), body.Period,
                               static_cast<double>(w + kHalfTurn));
        break;
    }
    const long double r = OrbitRadius(1, p, e, angle - w);
    const Direction d = DirectionOf(angle);
    long double x = r * d.Cos;
    long double y = r * d.Sin;
    if (PlacementOf(name) == Placement::EmptyFocus) {
        const long double shift = static_cast<long double>(OrbitRadius(1, p, e, 0)) -
                                  OrbitRadius(1, p, e, kHalfTurn);
        const Direction perihelion = DirectionOf(w);
        x = shift * perihelion.Cos - x;
        y = shift * perihelion.Sin - y;
    }
    long double longitude = std::atan2(y, x) / kRadiansPerDegree;
    if (longitude < 0) longitude += 360.0L;
    if (longitude >= 360.0L) longitude -= 360.0L;
    return {static_cast<double>(longitude), static_cast<double>(std::hypot(x, y))};
}

void CollectSelectedBodies(const std::vector<bool>& checked, std::vector<std::int32_t>& selected)
{
    selected.assign(checked.size() + 1, 0);
    std::int32_t count = 0;
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (checked[i]) selected[static_cast<std::size_t>(++count)] = static_cast<std::int32_t>(i);
    selected[0] = count;
}
