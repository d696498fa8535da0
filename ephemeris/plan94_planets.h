#pragma once
// The eight planets by ERFA's eraPlan94 for the years 1000 to 3000: heliocentric
// positions in the ecliptic and equinox of J2000.0.
#include <string>

#include "ephemeris/kepler_orbit.h"

// Days either side of J2000.0 within which eraPlan94 is used: 1000 Julian
// years, the span it was made for (it reports dates beyond as outside).
constexpr double kPlan94ReachDays = 365250;

// Heliocentric position of a planet by eraPlan94.
//
// Given:  planet  "Mercury" … "Neptune" (exact comparison)
//         jd      Julian date (TDB; days)
// Returned: position  AU, ecliptic and equinox of J2000.0
// Returns false (and writes nothing) for any other name and for a date more
// than kPlan94ReachDays from J2000.0.
//
// Notes:
//  1. eraPlan94 gives the J2000.0 equator; the vector is turned into the
//     ecliptic by the J2000.0 obliquity of IAU 2006 (eraObl06, 84381.406″).
//  2. The Earth is the Earth itself: plan94's Earth-Moon barycentre less the
//     Moon's share of the geocentric Moon (eraMoon98), the Moon's mass 1/81.30057
//     of the Earth's. The Moon's own error (a few arcseconds) moves the Earth by
//     metres.
//  3. plan94's velocity is left out: it is not quite the derivative of its
//     positions, and an osculating ellipse made from it strays up to 3e-4 AU
//     from the planet within a month, ten times what the positions' own
//     difference gives.
//  4. Pure and thread safe, like ERFA itself.
bool Plan94Position(const std::string& planet, double jd, EclipticVector& position);
