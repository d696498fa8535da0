#pragma once
// Two-body (Kepler) motion about the Sun in three dimensions: positions and
// orbit outlines from osculating elements, and the osculating orbit of a
// position and velocity. Pure functions; no Qt.
#include <vector>

// A heliocentric vector in the ecliptic and equinox of J2000.0 (AU, or AU/day
// for a velocity): x towards the equinox, z towards the north ecliptic pole.
struct EclipticVector {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// Osculating heliocentric elements, referred to the ecliptic and equinox of J2000.0.
struct OrbitalElements {
    double PerihelionDistance = 0;  // q, AU (> 0)
    double Eccentricity = 0;        // e, >= 0; 1 parabolic, above 1 hyperbolic
    double InclinationDeg = 0;      // i, degrees; above 90 the motion is retrograde
    double NodeDeg = 0;             // longitude of the ascending node Ω, degrees
    double PerihelionArgDeg = 0;    // argument of perihelion ω, degrees
    double PerihelionJd = 0;        // time of perihelion passage T, Julian date (TDB)
    friend bool operator==(const OrbitalElements&, const OrbitalElements&) = default;
};

// Heliocentric position of a body in two-body motion.
//
// Given:  elements  osculating elements (ecliptic J2000.0)
//         jd        Julian date (TDB; days)
// Returns the position (AU, ecliptic J2000.0).
//
// Notes:
//  1. The Sun's gravitational parameter is the Gaussian constant squared,
//     k² = 0.01720209895² AU³/day²; the body's own mass is left out.
//  2. Elliptic orbits (e < 1) by Kepler's equation, solved by Newton's method to
//     the last bits; parabolic (e = 1) by Barker's equation in closed form;
//     hyperbolic (e > 1) by the hyperbolic Kepler equation, Newton's method.
EclipticVector KeplerPosition(const OrbitalElements& elements, double jd);

// The orbit of a body in two-body motion, as points in the order of motion.
//
// Given:  elements  osculating elements (ecliptic J2000.0)
//         jd        Julian date (TDB; days) of the first point
//         points    number of points (at least 2)
// Returns points, the first at the body's position at jd. A closed orbit (e < 1)
// is gone round once, in equal steps of eccentric anomaly, and its last point
// comes just before the first; an open one runs from the body's position to the
// mirror point on the way out, or from the mirror point in to the position when
// the body is already on its way out, the arc reaching at least 4 q from the Sun.
std::vector<EclipticVector> KeplerOrbit(const OrbitalElements& elements, double jd, int points);

// Osculating elements of a heliocentric position and velocity.
//
// Given:  position  AU (ecliptic J2000.0); velocity  AU/day (same frame)
//         jd        Julian date of the state (days)
// Returns the two-body elements (Sun's k² as in KeplerPosition) whose position
// at jd is the given one. The velocity must not be parallel to the position.
OrbitalElements ElementsOfState(const EclipticVector& position,
                                const EclipticVector& velocity, double jd);
