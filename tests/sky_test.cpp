// Tests of the sky positions model: the planets against JPL's DE431 on both
// sides of the seams of their two theories and plan94 against VSOP87 over
// 1000–3000, the years outside the model, the small bodies
// against JPL's published figures, and the orbits' shape and sense of motion.
#include "ephemeris/sky.h"

#include <erfa.h>
#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "ephemeris/kepler_orbit.h"
#include "ephemeris/small_bodies.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerYear = 365.25;
constexpr double kDegreesPerRadian = 57.295779513082320877;

// Difference of two angles brought into [−180, 180] (degrees).
double AngleDiff(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// The two-body place of a small body's published elements (the table the
// sky model's integration starts from), as SkyPositionOf gives its places.
SkyPosition ElementsPlace(const char* name, double jd)
{
    SkyPosition p;
    const SmallBodyEntry* body = SmallBodyOf(name);
    if (body == nullptr || !body->HasElements) return p;
    const EclipticVector r = KeplerPosition(body->Elements, jd);
    p.Available = true;
    p.X = r.X;
    p.Y = r.Y;
    p.Z = r.Z;
    p.DistanceAu = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z);
    p.LongitudeDeg = std::atan2(r.Y, r.X) * 180 / 3.14159265358979323846;
    if (p.LongitudeDeg < 0) p.LongitudeDeg += 360;
    p.LatitudeDeg = std::atan2(r.Z, std::hypot(r.X, r.Y)) * 180 / 3.14159265358979323846;
    return p;
}

struct PlanetRoutine {
    const char* name;
    void (*helio)(double, ln_helio_posn*);
};

const PlanetRoutine kPlanets[] = {
    {"Mercury", ln_get_mercury_helio_coords}, {"Venus", ln_get_venus_helio_coords},
    {"Earth", ln_get_earth_helio_coords},     {"Mars", ln_get_mars_helio_coords},
    {"Jupiter", ln_get_jupiter_helio_coords}, {"Saturn", ln_get_saturn_helio_coords},
    {"Uranus", ln_get_uranus_helio_coords},   {"Neptune", ln_get_neptune_helio_coords},
};

// ---------------------------------------------------------------- planets

// The theory the model takes a planet's position from on a day.
enum Theory { kPlan94, kVsop87 };

// How far a theory's planet strays from JPL's DE431 at most: longitude and
// latitude in degrees, distance as a fraction of itself.
struct Bounds {
    double longitudeDeg;
    double latitudeDeg;
    double distance;
};

struct PlanetBounds {
    const char* name;
    Bounds plan94;
    Bounds vsop87;
};

// The model's largest differences from DE431 (the rows' source, below),
// measured every 20 days over each theory's years and rounded up: plan94 over
// 1000–3000, VSOP87 over the rest of each planet's years (4000 years either side
// of 2000 for Mercury to Mars, 2000 for Jupiter and Saturn, 6000 for Uranus and
// Neptune) up to 5400, where the DE431 files end.
const PlanetBounds kBounds[] = {
    {"Mercury", {0.0018, 0.00025, 1.1e-5}, {0.0012, 0.00016, 3.8e-6}},
    {"Venus", {0.0022, 0.00031, 1.3e-5}, {0.00073, 0.000046, 7e-7}},
    {"Earth", {0.0033, 0.00021, 1.2e-5}, {0.00047, 0.000044, 2e-6}},
    {"Mars", {0.012, 0.00046, 4.3e-5}, {0.0036, 0.000084, 6e-6}},
    {"Jupiter", {0.022, 0.0017, 1.3e-4}, {0.00078, 0.000085, 1.4e-6}},
    {"Saturn", {0.037, 0.0044, 2.7e-4}, {0.0036, 0.00019, 4.4e-6}},
    {"Uranus", {0.031, 0.0025, 3.0e-4}, {0.023, 0.00057, 4.9e-5}},
    {"Neptune", {0.0098, 0.00097, 6.8e-5}, {0.029, 0.0012, 1.4e-5}},
};

const Bounds& BoundsOf(const std::string& name, Theory theory)
{
    for (const PlanetBounds& b : kBounds)
        if (name == b.name) return theory == kPlan94 ? b.plan94 : b.vsop87;
    ADD_FAILURE() << "no bounds for " << name;
    return kBounds[0].plan94;
}

// The planets against an ephemeris independent of both theories the model
// uses: JPL's DE431 as compressed in the Swiss Ephemeris files (Debian's
// swe-standard-data), by `swetest -bj<day> -p<planet> -hel -j2000 -true -fJlbr`:
// heliocentric, geometric, ecliptic and equinox of J2000.0, the day number as a
// Julian date in TT. Each planet on days of both theories, on both sides of both
// seams (plan94 for 1000 Julian years either side of J2000.0, VSOP87 beyond),
// within that theory's bounds, and the giants where plan94 parts most from
// DE431; the rectangular position within the same bounds of the row's point.
TEST(SkyPlanets, AgreeWithJplDe431WithinTheirTheorysErrors)
{
    struct Row {
        const char* name;
        double day;
        Theory theory;
        double longitudeDeg;
        double latitudeDeg;
        double distanceAu;
    };
    const Row rows[] = {
        // 1986-02-09 0h TT
        {"Mercury", 2446470.5, kPlan94, 342.2032485, -6.4124743, 0.378034584},
        {"Venus", 2446470.5, kPlan94, 331.6727712, -3.2786170, 0.727956987},
        {"Earth", 2446470.5, kPlan94, 140.1376147, 0.0012016, 0.986612488},
        {"Mars", 2446470.5, kPlan94, 207.5091633, 0.6962561, 1.603618729},
        {"Jupiter", 2446470.5, kPlan94, 328.8257307, -0.9751062, 5.025222785},
        {"Saturn", 2446470.5, kPlan94, 243.3048414, 1.9150991, 9.977164254},
        {"Uranus", 2446470.5, kPlan94, 259.1211339, -0.0684096, 19.125163682},
        {"Neptune", 2446470.5, kPlan94, 273.8057052, 1.0893272, 30.247918940},
        // 2000-01-01 0h TT
        {"Mercury", 2451544.5, kPlan94, 252.4100404, -2.8700037, 0.466259014},
        {"Venus", 2451544.5, kPlan94, 181.7936253, 3.2774140, 0.720160349},
        {"Earth", 2451544.5, kPlan94, 99.8681393, -0.0002295, 0.983331911},
        {"Mars", 2451544.5, kPlan94, 359.1342725, -1.4261322, 1.390950646},
        {"Jupiter", 2451544.5, kPlan94, 36.2490274, -1.1750405, 4.965315869},
        {"Saturn", 2451544.5, kPlan94, 45.7041631, -2.3034893, 9.183955214},
        {"Uranus", 2451544.5, kPlan94, 316.4132015, -0.6848181, 19.923976770},
        {"Neptune", 2451544.5, kPlan94, 303.9258822, 0.2420864, 30.120596800},
        // 999-12-19 12h TT (Julian calendar), J2000.0 - 1000 Julian years: plan94's first day
        {"Mercury", 2086295, kPlan94, 248.7420849, -2.3297474, 0.465727554},
        {"Venus", 2086295, kPlan94, 3.1909580, -3.3029692, 0.726533535},
        {"Earth", 2086295, kPlan94, 106.9854601, 0.1237692, 0.982975448},
        {"Mars", 2086295, kPlan94, 118.5414011, 1.7635011, 1.637499660},
        {"Jupiter", 2086295, kPlan94, 280.1567934, -0.0323294, 5.200583937},
        {"Saturn", 2086295, kPlan94, 66.1159138, -1.8877440, 9.019049118},
        {"Uranus", 2086295, kPlan94, 349.0401239, -0.7866670, 20.053937814},
        {"Neptune", 2086295, kPlan94, 279.0627236, 0.9572505, 30.229378319},
        // 3000-01-09 12h TT, J2000.0 + 1000 Julian years: plan94's last day
        {"Mercury", 2816795, kPlan94, 258.8232389, -3.6684386, 0.466775345},
        {"Venus", 2816795, kPlan94, 359.6266609, -3.2562735, 0.726334877},
        {"Earth", 2816795, kPlan94, 93.8011087, -0.1270611, 0.984077389},
        {"Mars", 2816795, kPlan94, 228.1335961, -0.0492819, 1.566391074},
        {"Jupiter", 2816795, kPlan94, 147.7108698, 0.9162914, 5.366903763},
        {"Saturn", 2816795, kPlan94, 25.8926779, -2.4992327, 9.362310549},
        {"Uranus", 2816795, kPlan94, 284.3726738, -0.3739704, 19.450690978},
        {"Neptune", 2816795, kPlan94, 327.8827759, -0.4929206, 30.012975020},
        // half a day before plan94's first day: VSOP87
        {"Mercury", 2086294.5, kVsop87, 247.3659284, -2.1682472, 0.465339626},
        {"Venus", 2086294.5, kVsop87, 2.3957740, -3.3138385, 0.726590846},
        {"Earth", 2086294.5, kVsop87, 106.4755382, 0.1241776, 0.982960849},
        {"Mars", 2086294.5, kVsop87, 118.3153739, 1.7604055, 1.637145566},
        {"Jupiter", 2086294.5, kVsop87, 280.1152695, -0.0313677, 5.200759520},
        {"Saturn", 2086294.5, kVsop87, 66.0972429, -1.8882572, 9.019107547},
        {"Uranus", 2086294.5, kVsop87, 349.0347513, -0.7866744, 20.053933525},
        {"Neptune", 2086294.5, kVsop87, 279.0597595, 0.9573273, 30.229389279},
        // half a day after plan94's last day: VSOP87
        {"Mercury", 2816795.5, kVsop87, 260.1961420, -3.8089810, 0.466741986},
        {"Venus", 2816795.5, kVsop87, 0.4223228, -3.2432415, 0.726287362},
        {"Earth", 2816795.5, kVsop87, 94.3097914, -0.1268111, 0.984045172},
        {"Mars", 2816795.5, kVsop87, 228.3803868, -0.0568874, 1.565779632},
        {"Jupiter", 2816795.5, kVsop87, 147.7498634, 0.9169066, 5.367044581},
        {"Saturn", 2816795.5, kVsop87, 25.9100365, -2.4991690, 9.362172644},
        {"Uranus", 2816795.5, kVsop87, 284.3783673, -0.3740358, 19.450781993},
        {"Neptune", 2816795.5, kVsop87, 327.8857710, -0.4930097, 30.012959470},
        // 0001-03-01 0h TT (Julian calendar)
        {"Mercury", 1721482.5, kVsop87, 237.1709098, -0.7940663, 0.461299134},
        {"Venus", 1721482.5, kVsop87, 167.1125274, 3.3854306, 0.718791217},
        {"Earth", 1721482.5, kVsop87, 186.2145021, -0.0296973, 0.999586022},
        {"Mars", 1721482.5, kVsop87, 105.9796653, 1.5525222, 1.622785596},
        {"Jupiter", 1721482.5, kVsop87, 210.9619966, 1.2418846, 5.423566210},
        {"Saturn", 1721482.5, kVsop87, 104.2701670, -0.6061540, 8.998921846},
        {"Uranus", 1721482.5, kVsop87, 27.4367146, -0.5734535, 19.892084755},
        {"Neptune", 1721482.5, kVsop87, 256.3835592, 1.4555297, 30.303511116},
        // 3999-12-31 0h TT
        {"Mercury", 3182028.5, kVsop87, 216.6558159, 1.0978981, 0.435112340},
        {"Venus", 3182028.5, kVsop87, 152.0816329, 3.3234524, 0.719365149},
        {"Earth", 3182028.5, kVsop87, 70.5314426, -0.2537052, 0.987546020},
        {"Mars", 3182028.5, kVsop87, 120.7821447, 1.6371241, 1.620575292},
        {"Jupiter", 3182028.5, kVsop87, 246.4917623, 0.7838391, 5.376101679},
        {"Saturn", 3182028.5, kVsop87, 6.9457526, -2.4712820, 9.555623919},
        {"Uranus", 3182028.5, kVsop87, 248.9053315, 0.0874453, 18.893575636},
        {"Neptune", 3182028.5, kVsop87, 352.4825994, -1.1612205, 29.923004679},
        // The giants where plan94 parts most from DE431.
        {"Saturn", 2271287.5, kPlan94, 144.3335513, 1.2178233, 9.198679312},    // 1506
        {"Jupiter", 2408507.5, kPlan94, 62.6074280, -0.7983086, 5.025348349},   // 1882
        {"Uranus", 2259287.5, kPlan94, 221.8895721, 0.4121237, 18.625932234},   // 1473
        {"Uranus", 2094527.5, kPlan94, 80.3582110, 0.0972683, 19.148502593},    // 1022
        {"Neptune", 2102987.5, kPlan94, 19.1765689, -1.6311714, 29.833961167},  // 1045
        {"Neptune", 2086307.5, kPlan94, 279.1368251, 0.9553294, 30.229103536},  // 1000
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " at day number " << row.day);
        const Bounds& bounds = BoundsOf(row.name, row.theory);
        const SkyPosition got = SkyPositionOf(row.name, row.day);
        ASSERT_TRUE(got.Available) << got.Why;
        EXPECT_NE(got.Why.find(row.theory == kPlan94 ? "plan94 (ERFA)" : "VSOP87 (libnova)"),
                  std::string::npos)
            << got.Why;
        EXPECT_NEAR(AngleDiff(got.LongitudeDeg, row.longitudeDeg), 0, bounds.longitudeDeg);
        EXPECT_NEAR(got.LatitudeDeg, row.latitudeDeg, bounds.latitudeDeg);
        EXPECT_NEAR(got.DistanceAu, row.distanceAu, bounds.distance * row.distanceAu);
        // The row's point: the model's is no further from it than the arcs of the
        // angle bounds and the distance bound together.
        const double l = row.longitudeDeg / kDegreesPerRadian;
        const double b = row.latitudeDeg / kDegreesPerRadian;
        const double x = row.distanceAu * std::cos(b) * std::cos(l);
        const double y = row.distanceAu * std::cos(b) * std::sin(l);
        const double z = row.distanceAu * std::sin(b);
        const double reach =
            row.distanceAu * ((bounds.longitudeDeg + bounds.latitudeDeg) / kDegreesPerRadian +
                              bounds.distance);
        EXPECT_LE(std::hypot(got.X - x, got.Y - y, got.Z - z), reach);
    }
}

// Over 1000–3000 the model (plan94) agrees with the wider theory, libnova's
// VSOP87, whose figures are in the ecliptic and equinox of J2000.0 already: were
// they of the equinox of date, the longitudes would part by the precession, 14°
// at 1000 and 3000.
//
// Bounds, degrees, in longitude: the two theories' errors added. plan94 states
// its largest errors over 1000–3000 as 1.5 times those of 1800–2050 (4″ … 86″),
// but against JPL's DE431 (the test above) it reaches 0.0216° for Jupiter,
// 0.0360° for Saturn (in 1506), 0.0301° for Uranus and 0.0097° for Neptune;
// VSOP87 keeps within 0.0003°, 0.0008°, 0.0052° and 0.0039° of DE431 there
// (docs/accuracy.md, "The sky model"). So the two differ by up to 0.036° for
// Saturn, which is the step a marker takes at the seams of 1000 and 3000.
TEST(SkyPlanets, AgreeWithVsop87From1000To3000)
{
    const double boundDeg[] = {0.003, 0.003, 0.006, 0.013, 0.023, 0.037, 0.036, 0.014};
    const double first = JulianDay(1000, 1, 1);
    // plan94 is used to J2000.0 + 1000 Julian years, 9 January 3000.
    const double last = JulianDay(3000, 1, 1);
    // About 1900 dates, a step that walks through every planet's phases.
    constexpr double kStepDays = 383.17;
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(kPlanets[p].name);
        double largest = 0;
        for (double day = first; day <= last; day += kStepDays) {
            ln_helio_posn vsop87{};
            kPlanets[p].helio(day, &vsop87);
            const SkyPosition got = SkyPositionOf(kPlanets[p].name, day);
            ASSERT_TRUE(got.Available);
            largest = std::max(largest, std::fabs(AngleDiff(got.LongitudeDeg, vsop87.L)));
            EXPECT_NEAR(got.LatitudeDeg, vsop87.B, 0.005) << "day number " << day;
            EXPECT_NEAR(got.DistanceAu, vsop87.R, 3e-4 * got.DistanceAu) << "day number " << day;
        }
        EXPECT_LE(largest, boundDeg[p]);
    }
}

// Outside VSOP87's years the planet is not placed and the caller keeps the
// catalogue model; the edges in Julian years of 365.25 days from J2000.0.
TEST(SkyPlanets, OutsideTheirYearsAreNotAvailable)
{
    struct Row {
        const char* name;
        double spanYears;
    };
    const Row rows[] = {{"Mercury", 4000}, {"Earth", 4000},   {"Mars", 4000},
                        {"Jupiter", 2000}, {"Saturn", 2000}, {"Uranus", 6000},
                        {"Neptune", 6000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const double sign : {-1.0, 1.0}) {
            const double inside = kJ2000 + sign * (row.spanYears * kDaysPerYear - 1);
            const double outside = kJ2000 + sign * (row.spanYears * kDaysPerYear + 1);
            EXPECT_TRUE(SkyPositionOf(row.name, inside).Available);
            const SkyPosition out = SkyPositionOf(row.name, outside);
            EXPECT_FALSE(out.Available);
            EXPECT_NE(out.Why.find("outside the years"), std::string::npos) << out.Why;
            EXPECT_TRUE(SkyOrbitOf(row.name, outside, 10).empty());
        }
    }
}

// ---------------------------------------------------------------- small bodies

// The first test holds the table of published elements (ElementsPlace),
// from which the sky model integrates each body (tests/small_body_*_test.cpp).

// The table of published elements against its sources, one row per printed
// figure, the tolerance each source's printing leaves:
//  - a JPL Horizons record (the solution cited in ephemeris/small_bodies.cpp):
//    at the time of perihelion TP the body is at distance QR, in the direction
//    the record prints as L (ecliptic longitude of perihelion, J2000.0) and B
//    (latitude), printed to 1e-7° and QR to 1e-15 AU; TP is the elements' own
//    time, so the tolerance is the printing's;
//  - JPL's table of comet elements (ELEMENTS.COMET): at the time of perihelion
//    it prints as a calendar date (TDB, turned into a Julian date by ERFA's
//    eraCal2jd, not by the program) the comet is at the printed q; near
//    perihelion the distance changes with the square of the time, so the 1e-5
//    day of the printing leaves only the rounding of the sum;
//  - a line of the Minor Planet Center's orbit file, which gives the mean
//    anomaly M at the epoch, the daily motion n and a instead of q and T: at
//    epoch + t the distance is a (1 − e cos E), E from Kepler's equation for
//    M + n t, solved by libnova. The table's motion comes from a by Gauss's
//    constant and differs from the printed n by up to 6e-8 of itself, at most
//    2e-7 AU in the distance over 100 days; a time of perihelion on the wrong
//    side of the epoch would be off by a good part of an AU.
TEST(SkySmallBodies, ElementsAsTheirSourcesPrintThem)
{
    constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();
    // The Julian date of a calendar date with a fraction of a day, by ERFA.
    auto jd = [](int year, int month, double day) {
        double mjd0 = 0;
        double mjd = 0;
        EXPECT_EQ(eraCal2jd(year, month, 1, &mjd0, &mjd), 0);
        return mjd0 + mjd + day - 1;
    };
    // An orbit line's distance t days after its epoch.
    auto lineDistance = [](double mDeg, double nDegPerDay, double aAu, double e, double t) {
        return ln_get_ell_radius_vector(aAu, e, ln_solve_kepler(e, mDeg + nDegPerDay * t));
    };
    struct Row {
        const char* name;
        double jd;
        double distanceAu;
        double toleranceAu;
        double lDeg;  // kNotPrinted where the source gives no direction
        double bDeg;
        const char* source;
    };
    const Row rows[] = {
        {"Comet Halley", 2446469.6983372075, 0.575157544193894, 1e-12, 305.8576622, 16.4442985,
         "JPL#74, 2024-Apr-16: TP 1986-Feb-08.198"},
        {"Dwarfplanet Ceres", 2458240.1791309435, 2.556401146697176, 1e-12, 153.8445988,
         10.1666388, "JPL#48, 2021-Apr-13: TP 2018-May-01.679"},
        {"Asteroid Pallas", 2458320.726491679, 2.133412766192127, 1e-12, 128.7190393, -25.9536438,
         "JPL#67, 2024-Dec-12: TP 2018-Jul-21.226"},
        {"Comet Biela", jd(1832, 11, 26.61520), 0.87907300, 1e-9, kNotPrinted, kNotPrinted,
         "ELEMENTS.COMET, IAUCAT03"},
        {"Comet Herschel-Rigollet", jd(1939, 8, 9.46400), 0.74849000, 1e-9, kNotPrinted,
         kNotPrinted, "ELEMENTS.COMET, SAO/1939"},
        {"Comet Kohoutek", jd(1994, 6, 29.89848), 1.78465694, 1e-9, kNotPrinted, kNotPrinted,
         "ELEMENTS.COMET, JPL J873/16"},
        {"Comet Schwassmann-Wachmann", jd(2004, 7, 21.53248), 5.72443970, 1e-9, kNotPrinted,
         kNotPrinted, "ELEMENTS.COMET, JPL K192/23"},
        {"Asteroid Vesta", jd(2024, 3, 31),
         lineDistance(223.65556, 0.27168892, 2.3609571, 0.0898971, 0), 1e-6, kNotPrinted,
         kNotPrinted, "MPCORB K243V, MPEC 2024-DA5, at the epoch"},
        {"Asteroid Vesta", jd(2024, 3, 31) + 100,
         lineDistance(223.65556, 0.27168892, 2.3609571, 0.0898971, 100), 1e-6, kNotPrinted,
         kNotPrinted, "MPCORB K243V, MPEC 2024-DA5, 100 days on"},
        {"Asteroid Icarus", jd(2025, 11, 21),
         lineDistance(153.07893, 0.88054806, 1.0780378, 0.8270057, 0), 1e-6, kNotPrinted,
         kNotPrinted, "MPCORB K25BL, MPO 950970, at the epoch"},
        {"Asteroid Icarus", jd(2025, 11, 21) + 100,
         lineDistance(153.07893, 0.88054806, 1.0780378, 0.8270057, 100), 1e-6, kNotPrinted,
         kNotPrinted, "MPCORB K25BL, MPO 950970, 100 days on"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ", " + row.source);
        const SkyPosition got = ElementsPlace(row.name, row.jd);
        ASSERT_TRUE(got.Available) << got.Why;
        EXPECT_NEAR(got.DistanceAu, row.distanceAu, row.toleranceAu);
        if (!std::isnan(row.lDeg)) {
            EXPECT_NEAR(got.LongitudeDeg, row.lDeg, 1e-6);
            EXPECT_NEAR(got.LatitudeDeg, row.bDeg, 1e-6);
        }
    }
}

// From February 1979 to February 1999 Pluto was nearer the Sun than Neptune.
// Pluto's elements (JPL Horizons, epoch 2013) against Neptune from VSOP87.
TEST(SkySmallBodies, PlutoWithinNeptunesDistanceOnlyAroundItsPerihelion)
{
    struct Row {
        int year;
        bool nearer;
    };
    for (const Row row : {Row{1989, true}, Row{2015, false}}) {
        SCOPED_TRACE(row.year);
        const double day = JulianDay(row.year, 1, 1);
        const SkyPosition pluto = SkyPositionOf("Dwarfplanet Pluto", day);
        const SkyPosition neptune = SkyPositionOf("Neptune", day);
        ASSERT_TRUE(pluto.Available) << pluto.Why;
        ASSERT_TRUE(neptune.Available);
        EXPECT_EQ(pluto.DistanceAu < neptune.DistanceAu, row.nearer);
    }
}

// On 9 February 1986 Halley's Comet, at perihelion, was on the far side
// of the Sun from the Earth (it was lost in the Sun's glare from late January to
// late February 1986). The catalogue model drew it beside the Earth.
TEST(SkySmallBodies, HalleyBehindTheSunAtItsPerihelion)
{
    const double day = JulianDay(1986, 2, 9);
    const SkyPosition halley = SkyPositionOf("Comet Halley", day);
    const SkyPosition earth = SkyPositionOf("Earth", day);
    ASSERT_TRUE(halley.Available);
    ASSERT_TRUE(earth.Available);
    EXPECT_GT(std::fabs(AngleDiff(halley.LongitudeDeg, earth.LongitudeDeg)), 120);
    // Its perihelion distance: 0.5871 AU (1986 Feb 9.458; kometarium.com, 1P).
    EXPECT_NEAR(halley.DistanceAu, 0.5871, 0.001);
    EXPECT_NEAR(halley.YearsFromEpoch, (day - 2439907.5) / kDaysPerYear, 1e-12);
}

TEST(SkySmallBodies, WithoutElementsOrUnknownKeepTheCatalogueModel)
{
    const double day = JulianDay(2026, 1, 1);
    const SkyPosition morvane = SkyPositionOf("Asteroid Morvane", day);
    EXPECT_FALSE(morvane.Available);
    EXPECT_NE(morvane.Why.find("matches no"), std::string::npos) << morvane.Why;
    EXPECT_FALSE(SkyPositionOf("Comet Nobody", day).Available);
    EXPECT_FALSE(SkyPositionOf("", day).Available);
    EXPECT_TRUE(SkyOrbitOf("Asteroid Morvane", day, 10).empty());
}

// ---------------------------------------------------------------- two-body motion

// Elements back from a position and velocity: ellipse, parabola and hyperbola,
// prograde and retrograde. The velocity is a central difference of positions,
// so the round trip checks KeplerPosition and ElementsOfState against each other
// through the laws of motion alone.
TEST(KeplerOrbit, ElementsOfStateGiveTheElementsBack)
{
    const OrbitalElements rows[] = {
        {1.2, 0.3, 12.0, 80.0, 73.0, 2451000.0},
        {0.5749, 0.9673, 162.2, 58.4, 111.3, 2446470.5},
        {1.0, 1.0, 45.0, 200.0, 30.0, 2460000.0},
        {2.0, 1.6, 120.0, 10.0, 300.0, 2460000.0},
    };
    const double h = 1e-3;  // days
    for (const OrbitalElements& el : rows) {
        SCOPED_TRACE(testing::Message() << "e = " << el.Eccentricity);
        for (const double dt : {-150.0, -3.0, 40.0}) {
            const double jd = el.PerihelionJd + dt;
            const EclipticVector r = KeplerPosition(el, jd);
            const EclipticVector a = KeplerPosition(el, jd - h);
            const EclipticVector b = KeplerPosition(el, jd + h);
            const EclipticVector v = {(b.X - a.X) / (2 * h), (b.Y - a.Y) / (2 * h),
                                      (b.Z - a.Z) / (2 * h)};
            const OrbitalElements got = ElementsOfState(r, v, jd);
            EXPECT_NEAR(got.PerihelionDistance, el.PerihelionDistance, 1e-6);
            EXPECT_NEAR(got.Eccentricity, el.Eccentricity, 1e-6);
            EXPECT_NEAR(got.InclinationDeg, el.InclinationDeg, 1e-6);
            EXPECT_NEAR(AngleDiff(got.NodeDeg, el.NodeDeg), 0, 1e-6);
            EXPECT_NEAR(AngleDiff(got.PerihelionArgDeg, el.PerihelionArgDeg), 0, 1e-4);
            EXPECT_NEAR(got.PerihelionJd, el.PerihelionJd, 1e-3);
        }
    }
}

// ---------------------------------------------------------------- orbits

// Signed area of a closed outline (shoelace, AU²): positive anticlockwise seen
// from the north ecliptic pole.
double SignedArea(const std::vector<SkyOrbitPoint>& points)
{
    double twice = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const SkyOrbitPoint& a = points[k];
        const SkyOrbitPoint& b = points[(k + 1) % points.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return twice / 2;
}

// Distance of a point from the nearest segment of a closed outline (AU).
double DistanceFromOutline(const std::vector<SkyOrbitPoint>& points, double x, double y)
{
    double best = 1e300;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const SkyOrbitPoint& a = points[k];
        const SkyOrbitPoint& b = points[(k + 1) % points.size()];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy)));
    }
    return best;
}

// The outline of the shown day starts at the marker and passes through the
// body's positions on other days: for a small body on every day (its ellipse
// does not change), for a planet on the days near by (its osculating ellipse
// drifts with the perturbations: well under 1e-3 AU in ±20 days). A planet's
// outline from a day a moment before a seam of its theories (plan94 ends at
// J2000.0 + 1000 Julian years, VSOP87 takes over below J2000.0 − 1000) is that of
// the theory of the day: the positions on the days before lie on it.
TEST(SkyOrbit, PassesThroughThePositions)
{
    struct Row {
        const char* name;
        double day;
        std::vector<double> otherDays;
        double toleranceAu;
    };
    const double d1986 = JulianDay(1986, 2, 9);
    const double d2026 = JulianDay(2026, 6, 1);
    constexpr double kEndOfPlan94 = kJ2000 + 365250;
    constexpr double kStartOfPlan94 = kJ2000 - 365250;
    constexpr double kMoment = 1.0 / 4096;
    const Row rows[] = {
        // A small body's outline is the ellipse osculating on the day; its
        // perturbed path leaves it slowly (Halley 0.01 AU 9000 days on, Ceres
        // 0.004 AU 700 days on), so the days lie near.
        {"Comet Halley", d1986, {d1986 + 30, d1986 + 200}, 2e-3},
        {"Dwarfplanet Ceres", d2026, {d2026 + 100, d2026 + 300}, 2e-3},
        {"Asteroid Pallas", d2026, {d2026 - 400, d2026 + 900}, 2e-3},
        {"Earth", d2026, {d2026 - 20, d2026 + 20}, 1e-3},
        {"Mercury", d2026, {d2026 - 10, d2026 + 10}, 1e-3},
        {"Jupiter", d1986, {d1986 - 20, d1986 + 20}, 1e-3},
        {"Neptune", d1986, {d1986 - 20, d1986 + 20}, 1e-3},
        {"Saturn", kEndOfPlan94 - kMoment, {kEndOfPlan94 - 20, kEndOfPlan94 - 10}, 1e-3},
        {"Uranus", kStartOfPlan94 - kMoment, {kStartOfPlan94 - 20, kStartOfPlan94 - 10}, 1e-3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<SkyOrbitPoint> orbit = SkyOrbitOf(row.name, row.day, 2000);
        ASSERT_EQ(orbit.size(), 2000u);
        const SkyPosition now = SkyPositionOf(row.name, row.day);
        EXPECT_EQ(orbit.front().X, now.X);
        EXPECT_EQ(orbit.front().Y, now.Y);
        for (const double other : row.otherDays) {
            const SkyPosition p = SkyPositionOf(row.name, other);
            EXPECT_LT(DistanceFromOutline(orbit, p.X, p.Y), row.toleranceAu)
                << "day number " << other;
        }
        // The second point lies ahead in the motion: a day later the body is
        // nearer to it than to the last point.
        const SkyPosition later = SkyPositionOf(row.name, row.day + 1);
        EXPECT_LT(std::hypot(later.X - orbit[1].X, later.Y - orbit[1].Y),
                  std::hypot(later.X - orbit.back().X, later.Y - orbit.back().Y));
    }
}

// Halley's orbit is inclined 162°: seen from the north it turns clockwise.
TEST(SkyOrbit, RetrogradeTurnsClockwise)
{
    const double day = JulianDay(1986, 2, 9);
    EXPECT_LT(SignedArea(SkyOrbitOf("Comet Halley", day, 720)), 0);
    EXPECT_GT(SignedArea(SkyOrbitOf("Dwarfplanet Ceres", day, 720)), 0);
    EXPECT_GT(SignedArea(SkyOrbitOf("Earth", day, 720)), 0);
}

}  // namespace
