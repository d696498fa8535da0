// The sky positions model: plan94 and VSOP87 for the planets, two-body motion
// for the rest.
#include "ephemeris/sky.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/kepler_orbit.h"
#include "ephemeris/plan94_planets.h"
#include "ephemeris/small_bodies.h"
#include "ephemeris/small_body_path.h"
#include "ephemeris/vsop87_planets.h"

namespace {

// Julian date of J2000.0 (days) and days in a Julian year.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerYear = 365.25;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The step of the forward difference that gives a planet's velocity (days): short
// enough that the difference's error (about half the step times the mean motion,
// relative: 4e-5 for Mercury) moves the ellipse by far less than a pixel, long
// enough that the positions' rounding (1e-16 AU) stays below 1e-13 AU/day.
constexpr double kVelocityStepDays = 1.0 / 1024;

// Fills the spherical coordinates of a position from its rectangular ones.
void SetSpherical(SkyPosition& p)
{
    p.DistanceAu = std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z);
    p.LongitudeDeg = std::atan2(p.Y, p.X) / kRadiansPerDegree;
    if (p.LongitudeDeg < 0) {
        p.LongitudeDeg += 360;
    }
    p.LatitudeDeg = std::atan2(p.Z, std::hypot(p.X, p.Y)) / kRadiansPerDegree;
}

// Where a planet's position comes from, for its tooltip: plan94 within its own
// years, VSOP87 beyond them up to the planet's span.
std::string PlanetSource(double spanYears, bool plan94)
{
    if (plan94) {
        return "plan94 (ERFA), used for the years 1000 to 3000";
    }
    char text[128];
    std::snprintf(text, sizeof text,
                  "VSOP87 (libnova), used for the years %.0f to 1000 and 3000 to %.0f",
                  2000 - spanYears, 2000 + spanYears);
    return text;
}

bool WithinPlanetYears(const std::string& planet, double jd)
{
    return std::fabs(jd - kJ2000) <= Vsop87SpanYears(planet) * kDaysPerYear;
}

bool WithinPlan94Years(double jd)
{
    return std::fabs(jd - kJ2000) <= kPlan94ReachDays;
}

// The rectangular vector of spherical coordinates (degrees, AU).
EclipticVector VectorOfSpherical(double longitudeDeg, double latitudeDeg, double distanceAu)
{
    const double l = longitudeDeg * kRadiansPerDegree;
    const double b = latitudeDeg * kRadiansPerDegree;
    return {distanceAu * std::cos(b) * std::cos(l), distanceAu * std::cos(b) * std::sin(l),
            distanceAu * std::sin(b)};
}

// A planet's VSOP87 position as a vector, without the check of its years.
EclipticVector PlanetVector(const std::string& planet, double jd)
{
    double longitudeDeg = 0;
    double latitudeDeg = 0;
    double distanceAu = 0;
    Vsop87Position(planet, jd, longitudeDeg, latitudeDeg, distanceAu);
    return VectorOfSpherical(longitudeDeg, latitudeDeg, distanceAu);
}

SkyPosition PlanetPosition(const std::string& planet, double jd)
{
    SkyPosition p;
    const double span = Vsop87SpanYears(planet);
    if (!WithinPlanetYears(planet, jd)) {
        p.Why = "outside the years of the sky model: plan94 (ERFA) for 1000 to 3000, " +
                PlanetSource(span, false);
        return p;
    }
    EclipticVector position;
    if (Plan94Position(planet, jd, position)) {
        p.X = position.X;
        p.Y = position.Y;
        p.Z = position.Z;
        SetSpherical(p);
        p.Why = PlanetSource(span, true);
    } else {
        // libnova's spherical figures are kept as they are; the vector is made
        // from them.
        Vsop87Position(planet, jd, p.LongitudeDeg, p.LatitudeDeg, p.DistanceAu);
        const EclipticVector v = VectorOfSpherical(p.LongitudeDeg, p.LatitudeDeg, p.DistanceAu);
        p.X = v.X;
        p.Y = v.Y;
        p.Z = v.Z;
        p.Why = PlanetSource(span, false);
    }
    p.Available = true;
    return p;
}

// Where the sky model places a small body on a date: the ellipse of its path's
// segment there (path: the body's integrated path), or for a body without a path
// (nullptr: one added from an orbit file) that of its own elements, with the
// error estimate; Elements is nullptr where the model does not place it.
struct SmallBodyPlace {
    const OrbitalElements* Elements = nullptr;
    double ErrorAu = 0;
    bool Integrated = false;
};

SmallBodyPlace PlaceOf(const SmallBodyEntry& body, const SmallBodyPath* path, double jd)
{
    SmallBodyPlace place;
    if (!body.HasElements) return place;
    if (path != nullptr) {
        const SmallBodySegment* segment = SegmentAt(*path, jd);
        if (segment == nullptr || !(segment->ErrorAu <= kSmallBodyErrorLimitAu)) return place;
        place.Elements = &segment->Elements;
        place.ErrorAu = segment->ErrorAu;
        place.Integrated = true;
        return place;
    }
    const double error = TwoBodyErrorAu(body, jd);
    if (!(error <= kSmallBodyErrorLimitAu)) return place;
    place.Elements = &body.Elements;
    place.ErrorAu = error;
    return place;
}

// Why the sky model does not place a small body on a date.
std::string NotPlacedWhy(const SmallBodyEntry& body, const SmallBodyPath* path, double jd)
{
    if (!body.HasElements) return std::string("no sky position: ") + body.Source;
    char text[200];
    if (path == nullptr) {
        std::snprintf(text, sizeof text,
                      "no sky position: the estimated error of two-body motion, %.2g AU, is "
                      "too large this far from the epoch of its elements (",
                      TwoBodyErrorAu(body, jd));
        return text + std::string(body.Source) + ")";
    }
    const SmallBodySegment* segment = SegmentAt(*path, jd);
    if (segment == nullptr) {
        return "no sky position: outside the years 1700 to 2300 of its integrated path";
    }
    std::snprintf(text, sizeof text,
                  "no sky position: its estimated error, %.2g AU, is too large this far "
                  "from the observations of its solution (",
                  segment->ErrorAu);
    return text + std::string(body.Source) + ")";
}

SkyPosition SmallBodyPosition(const SmallBodyEntry& body, const SmallBodyPath* path, double jd)
{
    SkyPosition p;
    const SmallBodyPlace place = PlaceOf(body, path, jd);
    if (place.Elements == nullptr) {
        p.Why = NotPlacedWhy(body, path, jd);
        return p;
    }
    const EclipticVector r = KeplerPosition(*place.Elements, jd);
    p.X = r.X;
    p.Y = r.Y;
    p.Z = r.Z;
    SetSpherical(p);
    p.YearsFromEpoch = (jd - ElementsReferenceJd(body)) / kDaysPerYear;
    p.ErrorAu = place.ErrorAu;
    p.Available = true;
    if (!place.Integrated) {
        p.Why = std::string(body.Designation) + ", two-body motion from elements of " + body.Source;
        return p;
    }
    const bool nonGrav = body.NonGrav.A1 != 0 || body.NonGrav.A2 != 0 || body.NonGrav.A3 != 0;
    p.Why = std::string(body.Designation) + ", integrated under the Sun and the planets" +
            (nonGrav ? " with its non-gravitational forces" : "") + " from elements of " +
            body.Source;
    return p;
}

EclipticVector Vector(const SkyPosition& p)
{
    return {p.X, p.Y, p.Z};
}

// The osculating elements of a planet on a day, from its position and a
// velocity by the difference to its position kVelocityStepDays away, one series
// evaluation besides the position's. Both positions come from the theory of the
// day: forward by VSOP87, and by plan94 forward, or backward at the end of its
// years, so that a day near a seam does not difference two theories. (plan94's
// own velocity is not the derivative of its positions closely enough; see
// Plan94Position.)
OrbitalElements PlanetOsculatingElements(const std::string& planet, const SkyPosition& now,
                                         double jd)
{
    double step = kVelocityStepDays;
    EclipticVector other;
    if (WithinPlan94Years(jd)) {
        if (!Plan94Position(planet, jd + step, other)) {
            step = -step;
            Plan94Position(planet, jd + step, other);
        }
    } else {
        other = PlanetVector(planet, jd + step);
    }
    const EclipticVector velocity = {(other.X - now.X) / step, (other.Y - now.Y) / step,
                                     (other.Z - now.Z) / step};
    return ElementsOfState(Vector(now), velocity, jd);
}

// The points of the two-body orbit of a body's elements on a day, the first
// the body's position there, exactly.
std::vector<SkyOrbitPoint> OrbitPoints(const OrbitalElements& elements, const SkyPosition& now,
                                       double dayNumber, int points)
{
    const std::vector<EclipticVector> orbit = KeplerOrbit(elements, dayNumber, points);
    std::vector<SkyOrbitPoint> path;
    path.reserve(orbit.size());
    for (const EclipticVector& v : orbit) {
        path.push_back({v.X, v.Y, v.Z});
    }
    path.front() = {now.X, now.Y, now.Z};
    return path;
}

}  // namespace

SkyPosition SkyPositionOf(const std::string& catalogueName, double dayNumber)
{
    if (IsVsop87Planet(catalogueName)) {
        return PlanetPosition(catalogueName, dayNumber);
    }
    if (const SmallBodyEntry* body = SmallBodyOf(catalogueName)) {
        return SmallBodyPosition(*body, SmallBodyPathOf(catalogueName), dayNumber);
    }
    SkyPosition p;
    p.Why = "not a body of the catalogue";
    return p;
}

bool SkyModelPlaces(const std::string& catalogueName, double dayNumber)
{
    if (IsVsop87Planet(catalogueName)) {
        return WithinPlanetYears(catalogueName, dayNumber);
    }
    const SmallBodyEntry* body = SmallBodyOf(catalogueName);
    return body != nullptr &&
           PlaceOf(*body, SmallBodyPathOf(catalogueName), dayNumber).Elements != nullptr;
}

std::vector<SkyOrbitPoint> SkyOrbitOf(const std::string& catalogueName, double dayNumber,
                                      int points)
{
    const SkyPosition now = SkyPositionOf(catalogueName, dayNumber);
    if (!now.Available) {
        return {};
    }
    const OrbitalElements elements =
        IsVsop87Planet(catalogueName)
            ? PlanetOsculatingElements(catalogueName, now, dayNumber)
            : *PlaceOf(*SmallBodyOf(catalogueName), SmallBodyPathOf(catalogueName), dayNumber)
                   .Elements;
    return OrbitPoints(elements, now, dayNumber, points);
}

SkyPosition SkyPositionOf(const AddedElements& added, double dayNumber)
{
    return SmallBodyPosition(added.Entry(), nullptr, dayNumber);
}

bool SkyModelPlaces(const AddedElements& added, double dayNumber)
{
    return PlaceOf(added.Entry(), nullptr, dayNumber).Elements != nullptr;
}

std::vector<SkyOrbitPoint> SkyOrbitOf(const AddedElements& added, double dayNumber, int points)
{
    const SkyPosition now = SkyPositionOf(added, dayNumber);
    if (!now.Available) {
        return {};
    }
    return OrbitPoints(added.Elements, now, dayNumber, points);
}
