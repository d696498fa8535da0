// Tests of the planetary ephemeris: mean elements, outer-planet corrections,
// the Kepler solver and the heliocentric longitude.
#include "ephemeris/XAstro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Elements {
    double e, i, node, perihelion, meanAnomaly;
};

Elements ElementsAt(const std::string& name, double T, Elements start = {})
{
    PlanetElements(name, T, start.e, start.i, start.node, start.perihelion, start.meanAnomaly);
    return start;
}

// ---------------------------------------------------------------- PlanetElements

// Expected values: constant + rate·T of each cell, added in decimal, and the
// mean anomaly reduced by hand to [0, 360).
TEST(PlanetElements, TableAtZeroAndOneCentury)
{
    struct Row {
        const char* name;
        double T;
        Elements expected;
    };
    const Row rows[] = {
        {"Mercury", 0, {0.205632, 7.004986, 48.330893, 77.456119, 174.7948}},
        {"Venus", 0, {0.00677188, 3.394662, 76.67992, 131.563707, 50.4161}},
        {"Earth", 0, {0.01670862, 0, 0, 102.937348, 357.5291}},
        {"Mars", 0, {0.09340062, 1.849726, 49.558093, 336.060234, 19.373}},
        {"Jupiter", 0, {0.048495, 1.3033, 100.464, 14.3313, 20.0202}},
        {"Saturn", 0, {0.055509, 2.4889, 113.666, 93.0568, 317.0207}},
        {"Uranus", 0, {0.046296, 0.7732, 74.006, 173.0052, 141.0499}},
        {"Neptune", 0, {0.008988, 1.77, 131.784, 48.1237, 256.225}},

        {"Mercury", 1, {0.205652406, 7.0068075, 49.517082, 79.0125965, 247.3105}},
        {"Venus", 1, {0.006724114, 3.3956657, 77.581039, 132.9659258, 248.2269}},
        {"Earth", 1, {0.016666583, 0, 0, 104.6568749, 356.5794}},
        {"Mars", 1, {0.093491103, 1.849125, 50.3301853, 337.9012671, 79.2284}},
        {"Jupiter", 1, {0.048658, 1.2978, 101.485, 15.9439, 174.71035}},
        {"Saturn", 1, {0.055162, 2.4852, 114.543, 95.0206, 98.56795}},
        {"Uranus", 1, {0.046269, 0.7740, 74.527, 174.4916, 209.42758}},
        {"Neptune", 1, {0.008994, 1.7607, 132.886, 49.5500, 114.68204}},

        // Earth: -35641.5212 = -99·360 - 1.5212, raised by one turn.
        {"Earth", -1, {0.016750657, 0, 0, 101.2178211, 358.4788}},
        {"Mercury", -1, {0.205611594, 7.0031645, 47.144704, 75.8996415, 102.2791}},
        {"Neptune", -1, {0.008982, 1.7793, 130.682, 46.6974, 37.76796}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " at T = " << r.T);
        const Elements got = ElementsAt(r.name, r.T);
        // The mean anomaly is reduced from values up to 1.5e5, so it keeps
        // only about 1e-11 of its decimal value.
        EXPECT_NEAR(got.e, r.expected.e, 1e-15);
        EXPECT_NEAR(got.i, r.expected.i, 1e-12);
        EXPECT_NEAR(got.node, r.expected.node, 1e-12);
        EXPECT_NEAR(got.perihelion, r.expected.perihelion, 1e-12);
        EXPECT_NEAR(got.meanAnomaly, r.expected.meanAnomaly, 1e-9);
    }
}

TEST(PlanetElements, EarthOrbitLiesInTheEcliptic)
{
    for (double T : {-30.0, -1.0, 0.0, 0.5, 1.0, 30.0}) {
        const Elements got = ElementsAt("Earth", T, {9, 9, 9, 9, 9});
        EXPECT_EQ(got.i, 0.0) << T;
        EXPECT_EQ(got.node, 0.0) << T;
    }
}

// Times T (exact doubles) at which the unreduced mean anomaly, constant + rate·T
// rounded to double, is exactly the value in the row; the precondition is
// checked against the table's constants.
TEST(PlanetElements, MeanAnomalyReduction)
{
    struct Row {
        const char* name;
        long double constant, rate;
        double T;
        double unreduced, expected;
    };
    const Row rows[] = {
        {"Earth", 357.5291L, 35999.0503L, 0x1.49f011d3ea97p-7, 720, 0},
        {"Earth", 357.5291L, 35999.0503L, 0x1.1fe368494547bp-14, 360, 0},
        {"Mars", 19.373L, 19139.8554L, -0x1.924cb1032771dp-10, -10, 350},
        {"Earth", 357.5291L, 35999.0503L, -0x1.ea688d1cbacd6p-6, -720, 0},
        {"Mercury", 174.7948L, 149472.5157L, -0x1.ddba9abbd67bp-9, -370, 350},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(static_cast<double>(r.constant + r.rate * r.T), r.unreduced) << r.name;
        EXPECT_EQ(ElementsAt(r.name, r.T).meanAnomaly, r.expected)
            << r.name << ": unreduced " << r.unreduced;
    }
}

TEST(PlanetElements, OtherNamesWriteOnlyAZeroMeanAnomaly)
{
    for (const char* name : {"Pluto", "earth", "Earth ", " Earth", "", "Sun", "MARS"}) {
        const Elements got = ElementsAt(name, 0.7, {1, 2, 3, 4, 5});
        EXPECT_EQ(got.e, 1.0) << '"' << name << '"';
        EXPECT_EQ(got.i, 2.0) << '"' << name << '"';
        EXPECT_EQ(got.node, 3.0) << '"' << name << '"';
        EXPECT_EQ(got.perihelion, 4.0) << '"' << name << '"';
        EXPECT_EQ(got.meanAnomaly, 0.0) << '"' << name << '"';
    }
}

// ---------------------------------------------------------------- OuterPlanetCorrections

double CorrectionAt(const std::string& name, double dayNumber)
{
    double correction = -999.0;
    OuterPlanetCorrections(name, dayNumber, correction);
    return correction;
}

// Expected values: the series summed with the table's coefficients in decimal.
// At a = 0 only the constant and the cosines count; at a = π/2 each harmonic
// contributes one sign; the other two days have every term non-zero.
TEST(OuterPlanetCorrections, SeriesValues)
{
    struct Row {
        double dayNumber;
        double jupiter, saturn, uranus, neptune;
        const char* source;
    };
    const Row rows[] = {
        {2438000.5, 0.9, -11.4, -48.9, 34.2, "a = 0"},
        {2442800.5, 8.4, -22.4, -39.5, 30.1, "a = pi/2"},
        {2440000.5, 5.584850446399, -12.611948971187, -42.62753029544, 30.000932812275,
         "a = 2000 pi / 9600"},
        {2451545.0, -4.520834133483, 11.392678081538, -49.523817576441, 34.328038481037,
         "J2000.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        EXPECT_NEAR(CorrectionAt("Jupiter", r.dayNumber), r.jupiter, 1e-11);
        EXPECT_NEAR(CorrectionAt("Saturn", r.dayNumber), r.saturn, 1e-11);
        EXPECT_NEAR(CorrectionAt("Uranus", r.dayNumber), r.uranus, 1e-11);
        EXPECT_NEAR(CorrectionAt("Neptune", r.dayNumber), r.neptune, 1e-11);
    }
}

TEST(OuterPlanetCorrections, RepeatsEvery19200Days)
{
    for (const char* name : {"Jupiter", "Saturn", "Uranus", "Neptune"}) {
        for (double dayNumber : {2400000.5, 2440123.25, 2451545.0, 2460000.5}) {
            EXPECT_NEAR(CorrectionAt(name, dayNumber + 19200), CorrectionAt(name, dayNumber),
                        1e-9)
                << name << ' ' << dayNumber;
        }
    }
}

TEST(OuterPlanetCorrections, OtherNamesLeaveTheOutput)
{
    for (const char* name : {"Mercury", "Venus", "Earth", "Mars", "Pluto", "jupiter", ""}) {
        EXPECT_EQ(CorrectionAt(name, 2451545.0), -999.0) << '"' << name << '"';
    }
}

// ---------------------------------------------------------------- SolveKepler

TEST(SolveKepler, CircularOrbitAndZeroAnomaly)
{
    for (double M : {0.0, 0.1, 1.0, 3.0, -2.5, 6.2}) {
        EXPECT_EQ(SolveKepler(M, 0.0), M) << M;
    }
    for (double e : {0.0, 0.5, 0.99}) {
        EXPECT_EQ(SolveKepler(0.0, e), 0.0) << e;
    }
}

TEST(SolveKepler, ConvergedResultSatisfiesKeplersEquation)
{
    for (double e : {0.0167, 0.0934, 0.2056}) {
        for (double M : {0.3, 1.0, 2.0, 3.1, 5.0}) {
            const double E = SolveKepler(M, e);
            EXPECT_NEAR(E - e * std::sin(E), M, 1e-8) << "e " << e << " M " << M;
        }
    }
}

// e = 0.99, M = 0.1 converges slowly: the iterates E38 = 0.83165934, E39 =
// 0.83165970, E40 = 0.83165994 are more than 1e-7 apart, and the fixed point
// is 0.83166042. The 39th is returned.
TEST(SolveKepler, StopsAtTheThirtyNinthIterate)
{
    EXPECT_NEAR(SolveKepler(0.1, 0.99), 0.8316597009, 1e-9);
}

// ---------------------------------------------------------------- HeliocentricLongitude

constexpr double kJ2000 = 2451545.0;

TEST(HeliocentricLongitude, ValuesAtJ2000)
{
    struct Row {
        const char* name;
        double expected;
    };
    // To the printed digits: within half a unit of the fourth decimal.
    const Row rows[] = {
        {"Earth", 100.3821}, {"Venus", 182.6076},   {"Mars", 359.4319},
        {"Jupiter", 36.2986}, {"Neptune", 303.9272},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(HeliocentricLongitude(r.name, kJ2000), r.expected, 5e-5) << r.name;
    }
}

// T = 0.3: cos u < 0 adds 180 and the sum stays above 360; the precession
// term (-0.4188°) and the correction (+29.92') are added to that.
TEST(HeliocentricLongitude, NeptuneIsNotReducedBelow360)
{
    EXPECT_NEAR(HeliocentricLongitude("Neptune", 2462502.5), 369.738, 5e-4);
}

TEST(HeliocentricLongitude, OtherNamesAreReadAsVenus)
{
    for (double dayNumber : {2400000.5, kJ2000, 2460123.4583333335}) {
        const double venus = HeliocentricLongitude("Venus", dayNumber);
        for (const char* name : {"venus", "", "Ceres", "Venus ", "Sun", "Halley"}) {
            EXPECT_EQ(HeliocentricLongitude(name, dayNumber), venus)
                << '"' << name << "\" at " << dayNumber;
        }
    }
}

// "Pluto" has no elements: everything is 0 and the precession term is left,
// 0.01396° per Julian year from J2000.0 back to the day: 0 at J2000.0, −0.4188°
// thirty years later, 0.01396° one Julian year before, and
// 51544.5/365.25 · 0.01396° = 1.9700512525667351...° at day number 2400000.5.
TEST(HeliocentricLongitude, PlutoGivesThePrecessionTermAlone)
{
    struct Row {
        double dayNumber;
        double expected;
    };
    const Row rows[] = {
        {kJ2000, 0.0},
        {2462502.5, -0.4188},
        {kJ2000 - 365.25, 0.01396},
        {2400000.5, 1.9700512525667351},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(HeliocentricLongitude("Pluto", r.dayNumber), r.expected, 1e-15)
            << r.dayNumber;
    }
    EXPECT_EQ(HeliocentricLongitude("Pluto", kJ2000), 0.0);
}

} // namespace
