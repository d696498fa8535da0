#pragma once
// Planetary ephemeris: heliocentric ecliptic longitudes of the eight planets
// from mean elements linear in time, a Kepler solver, a precession term and
// periodic corrections of the outer planets.
#include <string>

// Mean orbital elements of a planet, referred to the mean ecliptic and equinox of date.
//
// Given:    name   "Mercury" … "Neptune", compared exactly (case-sensitive, whole string)
//           T      Julian centuries of 36525 days from J2000.0
// Returned: e            eccentricity
//           i            inclination (degrees)
//           node         longitude of the ascending node (degrees)
//           perihelion   longitude of the perihelion (degrees)
//           meanAnomaly  mean anomaly (degrees, reduced to [0, 360))
//
// Notes:
//  1. For any other name only meanAnomaly is written, with 0; the other four
//     outputs keep the values they held before the call.
void PlanetElements(const std::string& name, double T, double& e, double& i,
                    double& node, double& perihelion, double& meanAnomaly);

// Periodic longitude correction of Jupiter, Saturn, Uranus or Neptune.
//
// Given:    name        "Jupiter", "Saturn", "Uranus" or "Neptune" (exact comparison)
//           dayNumber   day number (days)
// Returned: correction  longitude correction (arcminutes)
//
// Notes:
//  1. The series angle turns once every 19200 days, starting at day number 2438000.5.
//  2. For any other name nothing is written.
void OuterPlanetCorrections(const std::string& name, double dayNumber, double& correction);

// Eccentric anomaly by fixed-point iteration of Kepler's equation E = M + e·sin E.
//
// Given:  M  mean anomaly (radians)
//         e  eccentricity
// Returns the eccentric anomaly (radians).
//
// Notes:
//  1. Starts from 0; stops when two iterates differ by less than 1e-7, or after
//     the 39th iterate, which is then returned without any signal.
double SolveKepler(double M, double e);

// Heliocentric ecliptic longitude of a planet.
//
// Given:  name       a planet name; any name other than the eight planets and
//                    "Pluto" is read as "Venus"
//         dayNumber  day number (days)
// Returns the longitude in degrees, referred to the equinox of J2000.0.
//
// Notes:
//  1. The result is not reduced to [0, 360): it can exceed 360 by up to about
//     Ω + 270 degrees and can be slightly negative. Use it through sin and cos.
//  2. "Pluto" passes the name check but has no elements here: its elements are
//     taken as all 0 (e, i, node, perihelion and mean anomaly), so the result is
//     the precession term alone, (2451545 − dayNumber)·0.01396/365.25 degrees.
//     The chart never asks for it; the value is defined so that nothing reads
//     an unset variable.
double HeliocentricLongitude(const std::string& name, double dayNumber);
