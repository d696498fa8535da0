// The reference day of a body's drawn orbit in the sky model.
#include "ephemeris/sky_orbit_day.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "ephemeris/sky.h"
#include "ephemeris/small_bodies.h"
#include "ephemeris/small_body_path.h"
#include "ephemeris/vsop87_planets.h"

namespace {

// Julian date of J2000.0 and days in a Julian year.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerYear = 365.25;

// How far a planet's marker may lie from its drawn orbit, pixels.
constexpr double kOrbitPixelTolerance = 1.0;

// The spans a planet's reference day is kept over, days (powers of two, so that
// the spans' edges and middles are exact).
constexpr std::size_t kSpans = 8;
constexpr std::array<double, kSpans> kSpanLadderDays = {32,   128,  512,  1024,
                                                        2048, 4096, 8192, 16384};

// For each planet and span of the ladder: the largest distance (AU), projected on
// the ecliptic, of the planet's position from the osculating ellipse of a
// reference day, within half the span (or half a shorter span) of it. Measured
// with the sky model's own positions and orbits (plan94 over 1000–3000, VSOP87
// beyond) at reference days 29.3 years apart over 1000–3000 and 29.3 years
// apart over 0–4000, the positions at eighths of the half span either side,
// the distance to a 3600-point ellipse; each bound is the largest of its own
// and the shorter spans' figures and of an earlier measurement with VSOP87
// alone, rounded up. The inner planets keep within 0.0021 AU (Earth's from the
// Moon's pull, whatever the span); the giants drift from an ellipse as their
// mutual perturbations build up.
struct PlanetDrift {
    const char* Name;
    std::array<double, kSpans> BoundAu;
};
constexpr std::array<PlanetDrift, 8> kDrift = {{
    {"Mercury", {0.00032, 0.0006, 0.0006, 0.0006, 0.00084, 0.00084, 0.00097, 0.00097}},
    {"Venus", {0.00002, 0.00008, 0.00008, 0.00012, 0.00015, 0.00015, 0.00015, 0.00016}},
    {"Earth", {0.00016, 0.00065, 0.002, 0.002, 0.002, 0.0021, 0.0021, 0.0021}},
    {"Mars", {0.00001, 0.00005, 0.00043, 0.00054, 0.00057, 0.00057, 0.00063, 0.00063}},
    {"Jupiter", {0.00001, 0.00004, 0.00043, 0.0017, 0.0059, 0.0143, 0.0148, 0.0158}},
    {"Saturn", {0.00001, 0.00007, 0.00098, 0.0037, 0.0145, 0.046, 0.0968, 0.0993}},
    {"Uranus", {0.00002, 0.00004, 0.00049, 0.0019, 0.0070, 0.0238, 0.0603, 0.1658}},
    {"Neptune", {0.00001, 0.00004, 0.00044, 0.0018, 0.0064, 0.0208, 0.0451, 0.1124}},
}};

const PlanetDrift* DriftOf(const std::string& name)
{
    for (const PlanetDrift& p : kDrift) {
        if (name == p.Name) {
            return &p;
        }
    }
    return nullptr;
}

// The longest span of the ladder within the pixel tolerance at the scale; the
// shortest when none is.
double SpanDays(const PlanetDrift& planet, double pixelsPerAu)
{
    double span = kSpanLadderDays[0];
    for (std::size_t k = 0; k < kSpans; ++k) {
        if (planet.BoundAu[k] * pixelsPerAu <= kOrbitPixelTolerance) {
            span = kSpanLadderDays[k];
        }
    }
    return span;
}

}  // namespace

double SkyOrbitDay(const std::string& catalogueName, double dayNumber, double pixelsPerAu)
{
    if (const PlanetDrift* planet = DriftOf(catalogueName)) {
        const double span = SpanDays(*planet, pixelsPerAu);
        const double middle = (std::floor(dayNumber / span) + 0.5) * span;
        // The middle of the span at an edge of the planet's years may lie beyond
        // them; the orbit of the edge day is drawn instead.
        const double reach = Vsop87SpanYears(catalogueName) * kDaysPerYear;
        if (middle > kJ2000 + reach) return kJ2000 + reach;
        if (middle < kJ2000 - reach) return kJ2000 - reach;
        return middle;
    }
    if (const SmallBodyPath* path = SmallBodyPathOf(catalogueName)) {
        const double orbitDay = OrbitDayAt(*path, dayNumber);
        if (SkyModelPlaces(catalogueName, orbitDay)) return orbitDay;
        return dayNumber;
    }
    // A body without a path keeps its elements' ellipse whatever the day: the
    // day they are best on stands for every day.
    const SmallBodyEntry* small = SmallBodyOf(catalogueName);
    if (small != nullptr && small->HasElements && small->Elements.Eccentricity < 1) {
        return ElementsReferenceJd(*small);
    }
    return dayNumber;
}

double SkyOrbitDay(const AddedElements& added, double dayNumber)
{
    if (added.Elements.Eccentricity < 1) return ElementsReferenceJd(added.Entry());
    return dayNumber;
}
