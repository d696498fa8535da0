#pragma once
// Perturbed motion of a small body about the Sun: the Sun, the eight planets
// (positions from the sky model's own planet theory) and the comet's published
// non-gravitational acceleration, integrated by Boost.Odeint's Dormand-Prince
// 5(4) stepper with dense output (the grid's dates are interpolated, not stepped
// to). Used by the tool that writes the program's table
// of small-body paths and by the tests that hold that table to a fresh integration.
#include <vector>

#include "ephemeris/kepler_orbit.h"
#include "ephemeris/small_bodies.h"

// A heliocentric state (ecliptic and equinox of J2000.0).
struct BodyState {
    double Jd = 0;          // Julian date (TDB), days
    EclipticVector R;       // AU
    EclipticVector V;       // AU/day
};

// The state of two-body motion from osculating elements at a date.
//
// Given:  elements  osculating elements (ecliptic J2000.0); jd  Julian date (TDB)
// Returns the position of KeplerPosition and its velocity by a central
// difference over ±1e-3 day (relative error below 1e-8 for the catalogue's orbits).
BodyState StateOfElements(const OrbitalElements& elements, double jd);

// The states of a small body on a grid of dates, by numerical integration.
//
// Given:  start     the state the integration starts from (its Jd need not lie on
//                   the grid)
//         nonGrav   the comet's non-gravitational parameters (zero: none)
//         fromJd, toJd, stepDays  the grid: fromJd, fromJd + stepDays, … up to toJd
// Returns the states on the grid in ascending order of date.
//
// Notes:
//  1. Accelerations: the Sun (k² of the Gaussian constant), the eight planets as
//     point masses (the inverse masses of the IAU 1976 system; the Earth with the
//     Moon's mass at the Earth's place) by Plan94Position, with the indirect terms
//     of a heliocentric frame; the non-gravitational terms as NonGravitational
//     says, the delayed distance r(t − DT) taken from the osculating orbit of the
//     moment.
//  2. Absolute and relative tolerance 1e-12 per step (AU, AU/day); the result
//     holds to about 1e-8 AU over a century for the catalogue's bodies (measured
//     by halving the tolerance).
//  3. The planets are needed at every date, so the grid must lie within
//     kPlan94ReachDays of J2000.0.
std::vector<BodyState> IntegrateSmallBody(const BodyState& start,
                                          const NonGravitational& nonGrav, double fromJd,
                                          double toJd, double stepDays);

// The years of libnova's theory of Pluto (Meeus, Astronomical Algorithms, ch. 37:
// Chapront and Francou's series fitted to a JPL integration).
constexpr int kPlutoTheoryFromYear = 1885;
constexpr int kPlutoTheoryToYear = 2099;

// libnova's heliocentric place of Pluto (ecliptic and equinox of J2000.0), AU.
EclipticVector LibnovasPluto(double jd);

// The state at guess.Jd whose integration (the Sun and the planets) keeps
// nearest to libnova's Pluto over fromJd to toJd, every 50 days, in the least-
// squares sense: four Gauss-Newton steps from guess, with numerical derivatives.
//
// Given:  guess           the first state (its Jd is kept)
//         fromJd, toJd    the dates fitted, within the theory's years
// Returned: largestMissAu the largest distance of the fitted integration from
//                         the theory in any coordinate on those dates (may be null)
// Notes:
//  1. Pluto's published elements are those of Pluto's own centre, whose velocity
//     carries its 6.4-day motion about the Pluto-Charon barycentre (1.4e-5 AU/day);
//     the chart follows the barycentre, which the theory gives.
//  2. About 35 integrations: some 15 CPU seconds for the theory's 215 years.
BodyState FitToLibnovasPluto(const BodyState& guess, double fromJd, double toJd,
                             double* largestMissAu = nullptr);
