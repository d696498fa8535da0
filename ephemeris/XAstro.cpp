// Planetary ephemeris: heliocentric ecliptic longitudes of the eight planets.
#include "ephemeris/XAstro.h"

#include <cmath>

#include "ephemeris/constants.h"

namespace {

constexpr long double kFullTurn = kFullTurnDeg;
constexpr long double kHalfTurn = kHalfTurnDeg;

// Day number of J2000.0, and days per Julian century and Julian year (days).
constexpr long double kJ2000 = 2451545.0L;
constexpr long double kDaysPerCentury = 36525.0L;
constexpr long double kDaysPerYear = kDaysPerJulianYear;

// General precession in longitude (degrees per Julian year).
constexpr long double kPrecessionPerYear = 0.01396L;

// Correction series: day number where the angle is 0 (days), and half its period
// (days): the angle turns once every 19200 days.
constexpr long double kSeriesEpoch = 2438000.5L;
constexpr long double kSeriesHalfPeriod = 9600.0L;

// Arcminutes per degree.
constexpr long double kArcminutesPerDegree = 60.0L;

// Kepler iteration: convergence limit (radians) and the most iterates computed.
constexpr long double kKeplerTolerance = 1e-7L;
constexpr int kKeplerMaxIterates = 39;

// One element as constant + rate per Julian century.
struct Linear {
    long double constant;
    long double rate;
};

// Mean elements of one planet, referred to the mean equinox of date:
// eccentricity, inclination, node, perihelion and mean anomaly (degrees).
struct ElementRow {
    const char* name;
    Linear e, i, node, perihelion, meanAnomaly;
};

constexpr ElementRow kElements[] = {
    {"Mercury", {0.205632L, 0.000020406L}, {7.004986L, 0.0018215L},
     {48.330893L, 1.186189L}, {77.456119L, 1.5564775L}, {174.7948L, 149472.5157L}},
    {"Venus", {0.00677188L, -0.000047766L}, {3.394662L, 0.0010037L},
     {76.67992L, 0.901119L}, {131.563707L, 1.4022188L}, {50.4161L, 58517.8108L}},
    {"Earth", {0.01670862L, -0.000042037L}, {0.0L, 0.0L},
     {0.0L, 0.0L}, {102.937348L, 1.7195269L}, {357.5291L, 35999.0503L}},
    {"Mars", {0.09340062L, 0.000090483L}, {1.849726L, -0.000601L},
     {49.558093L, 0.7720923L}, {336.060234L, 1.8410331L}, {19.373L, 19139.8554L}},
    {"Jupiter", {0.048495L, 0.000163L}, {1.3033L, -0.0055L},
     {100.464L, 1.021L}, {14.3313L, 1.6126L}, {20.0202L, 3034.69015L}},
    {"Saturn", {0.055509L, -0.000347L}, {2.4889L, -0.0037L},
     {113.666L, 0.877L}, {93.0568L, 1.9638L}, {317.0207L, 1221.54725L}},
    {"Uranus", {0.046296L, -0.000027L}, {0.7732L, 0.0008L},
     {74.006L, 0.521L}, {173.0052L, 1.4864L}, {141.0499L, 428.37768L}},
    {"Neptune", {0.008988L, 0.000006L}, {1.77L, -0.0093L},
     {131.784L, 1.102L}, {48.1237L, 1.4263L}, {256.225L, 218.45704L}},
};

// Number of harmonics of the correction series.
constexpr int kHarmonics = 10;

// Longitude correction series of one outer planet (arcminutes): the constant,
// then the coefficients of sin k·a and cos k·a for k = 1 … 10.
struct CorrectionSeries {
    const char* name;
    long double constant;
    long double sine[kHarmonics];
    long double cosine[kHarmonics];
};

constexpr CorrectionSeries kCorrections[] = {
    {"Jupiter", 3.0L,
     {5.3L, 1.2L, -1.0L, 0.0L, -1.9L, 0.4L, 0.0L, 0.0L, -0.2L, 0.2L},
     {-0.3L, -1.5L, 0.0L, -1.8L, 3.0L, -1.3L, -0.4L, 0.2L, 0.0L, 0.0L}},
    {"Saturn", -8.4L,
     {-14.0L, 6.2L, 0.8L, -0.2L, 0.0L, -0.2L, 0.0L, 0.0L, 0.0L, 0.0L},
     {-2.5L, -1.2L, 0.4L, 0.0L, -0.3L, 0.4L, 0.2L, 0.0L, 0.0L, 0.0L}},
    {"Uranus", -46.5L,
     {6.7L, 1.9L, 0.9L, -0.6L, -0.2L, -0.2L, -0.2L, -0.2L, 0.0L, 0.0L},
     {-3.1L, -0.8L, -0.3L, 0.4L, 0.3L, 0.3L, 0.3L, 0.3L, 0.2L, 0.0L}},
    {"Neptune", 32.4L,
     {-2.4L, -0.6L, -0.2L, -0.4L, 0.0L, -0.2L, 0.0L, -0.2L, 0.0L, 0.0L},
     {0.5L, 0.3L, 0.2L, 0.4L, 0.2L, 0.2L, 0.0L, 0.0L, 0.0L, 0.0L}},
};

// The name that HeliocentricLongitude computes for: the eight planets and
// "Pluto" pass unchanged, anything else is read as "Venus".
std::string AcceptedName(const std::string& name)
{
    static const char* const kAccepted[] = {"Mercury", "Earth",  "Venus",   "Mars", "Jupiter",
                                            "Saturn",  "Uranus", "Neptune", "Pluto"};
    for (const char* accepted : kAccepted) {
        if (name == accepted) {
            return name;
        }
    }
    return "Venus";
}

bool HasCorrection(const std::string& name)
{
    return name == "Jupiter" || name == "Saturn" || name == "Uranus" || name == "Neptune";
}

double Evaluate(const Linear& element, double T)
{
    return static_cast<double>(element.constant + element.rate * T);
}

// Mean anomaly reduced to [0, 360) degrees: the remainder of the division by
// 360 toward zero, brought up by one turn when negative.
double ReduceMeanAnomaly(double M)
{
    double reduced = static_cast<double>(M - kFullTurn * std::trunc(M / kFullTurn));
    if (reduced < 0) {
        reduced = static_cast<double>(reduced + kFullTurn);
    }
    return reduced;
}

} // namespace

// Mean orbital elements of a planet.
//
// Given:    name  planet name (exact comparison)
//           T     Julian centuries from J2000.0
// Returned: e, i, node, perihelion, meanAnomaly (degrees except e)
//
// Notes:
//  1. Each element is constant + rate·T in extended precision, stored as double.
//  2. For a name outside the table only meanAnomaly is written, with 0.
void PlanetElements(const std::string& name, double T, double& e, double& i,
                    double& node, double& perihelion, double& meanAnomaly)
{
    for (const ElementRow& row : kElements) {
        if (name == row.name) {
            e = Evaluate(row.e, T);
            i = Evaluate(row.i, T);
            node = Evaluate(row.node, T);
            perihelion = Evaluate(row.perihelion, T);
            meanAnomaly = ReduceMeanAnomaly(Evaluate(row.meanAnomaly, T));
            return;
        }
    }
    meanAnomaly = 0.0;
}

// Periodic longitude correction of an outer planet.
//
// Given:    name        "Jupiter", "Saturn", "Uranus" or "Neptune"
//           dayNumber   day number (days)
// Returned: correction  arcminutes
//
// Notes:
//  1. The angle a is stored as double; each term takes sin or cos of k·a.
//  2. The terms are summed in extended precision: the constant, then for
//     k = 1 … 10 the sine term and the cosine term.
//  3. For any other name nothing is written.
void OuterPlanetCorrections(const std::string& name, double dayNumber, double& correction)
{
    const double a = static_cast<double>((dayNumber - kSeriesEpoch) * kPi / kSeriesHalfPeriod);
    for (const CorrectionSeries& series : kCorrections) {
        if (name == series.name) {
            long double sum = series.constant;
            for (int k = 1; k <= kHarmonics; ++k) {
                const long double ka = k * static_cast<long double>(a);
                sum += series.sine[k - 1] * std::sin(ka);
                sum += series.cosine[k - 1] * std::cos(ka);
            }
            correction = static_cast<double>(sum);
            return;
        }
    }
}

// Eccentric anomaly by fixed-point iteration of Kepler's equation.
//
// Given:  M  mean anomaly (radians)
//         e  eccentricity
// Returns the eccentric anomaly (radians).
//
// Notes:
//  1. E(k+1) = e·sin E(k) + M from E(0) = 0, each iterate stored as double.
//  2. Stops when two iterates differ by less than 1e-7 or after the 39th.
double SolveKepler(double M, double e)
{
    double previous = 0.0;
    double current = 0.0;
    for (int k = 1; k <= kKeplerMaxIterates; ++k) {
        current = static_cast<double>(e * std::sin(static_cast<long double>(previous)) +
                                      static_cast<long double>(M));
        if (std::fabs(static_cast<long double>(current) - previous) < kKeplerTolerance) {
            break;
        }
        previous = current;
    }
    return current;
}

// Heliocentric ecliptic longitude of a planet.
//
// Given:  name       planet name; other names are read as "Venus"
//         dayNumber  day number (days)
// Returns the longitude (degrees, equinox of J2000.0), not reduced.
//
// Notes:
//  1. The longitude in the orbit is projected onto the ecliptic with the
//     principal arctangent and put into the right half-turn by the sign of
//     cos u; a negative value is raised by one turn, once.
//  2. The precession term then takes it from the equinox of date to J2000.0,
//     and for Jupiter to Neptune the periodic correction is added.
//  3. "Pluto" has no elements: all of them are 0 and only the precession term remains.
double HeliocentricLongitude(const std::string& name, double dayNumber)
{
    const double T = static_cast<double>((dayNumber - kJ2000) / kDaysPerCentury);
    double correction = 0.0;

    const std::string planet = AcceptedName(name);
    double e = 0.0, i = 0.0, node = 0.0, perihelion = 0.0, meanAnomaly = 0.0;
    PlanetElements(planet, T, e, i, node, perihelion, meanAnomaly);

    const double M = static_cast<double>(meanAnomaly * kRadiansPerDegree);
    const double E = SolveKepler(M, e);

    // True anomaly, in (−180°, 180°) by the principal arctangent.
    const long double eccentricity = e;
    const long double half = static_cast<long double>(E) / 2;
    const double v = static_cast<double>(
        2 * std::atan(std::sqrt(std::fabs((1 + eccentricity) / (1 - eccentricity))) *
                      std::sin(half) / std::cos(half)));
    const double vDegrees = static_cast<double>(v * kDegreesPerRadian);

    // Argument of latitude, projected onto the ecliptic.
    const double u = static_cast<double>(static_cast<long double>(vDegrees) + perihelion - node);
    const double uRadians = static_cast<double>(u * kRadiansPerDegree);
    const double iRadians = static_cast<double>(i * kRadiansPerDegree);
    const long double cosU = std::cos(static_cast<long double>(uRadians));
    const double lambda = static_cast<double>(
        std::atan(std::cos(static_cast<long double>(iRadians)) *
                  std::sin(static_cast<long double>(uRadians)) / cosU) *
        kDegreesPerRadian);

    double L = static_cast<double>(static_cast<long double>(node) + lambda);
    if (cosU < 0) {
        L = static_cast<double>(L + kHalfTurn);
    }
    if (L < 0) {
        L = static_cast<double>(L + kFullTurn);
    }

    // From the equinox of date to that of J2000.0.
    L = static_cast<double>(L + (kJ2000 - dayNumber) * kPrecessionPerYear / kDaysPerYear);

    if (HasCorrection(planet)) {
        OuterPlanetCorrections(planet, dayNumber, correction);
        L = static_cast<double>(L + correction / kArcminutesPerDegree);
    }
    return L;
}
