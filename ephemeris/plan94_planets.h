#pragma once
// The eight planets by ERFA's eraPlan94 for the years 1000 to 3000: heliocentric
// position and velocity in the ecliptic and equinox of J2000.0.
#include <string>

#include "ephemeris/kepler_orbit.h"

// Days either side of J2000.0 within which eraPlan94 is used: 1000 Julian
// years, the span it was made for (it reports dates beyond as outside).
constexpr double kPlan94ReachDays = 365250;

// Heliocentric position and velocity of a planet by eraPlan94.
//
// Given:  planet  "Mercury" … "Neptune" (exact comparison)
//         jd      Julian date (TDB; days)
// Returned: position  AU, ecliptic and equinox of J2000.0
//           velocity  AU/day, same frame
// Returns false (and writes nothing) for any other name and for a date more
// than kPlan94ReachDays from J2000.0.
//
// Notes:
//  1. eraPlan94 gives the J2000.0 equator; the vectors are turned into the
//     ecliptic by the J2000.0 obliquity of IAU 2006 (eraObl06, 84381.406″).
//  2. The Earth is the Earth itself: plan94's Earth-Moon barycentre less the
//     Moon's share of the geocentric Moon (eraMoon98), the Moon's mass 1/81.30057
//     of the Earth's. The Moon's own error (a few arcseconds) moves the Earth by
//     metres.
//  3. Pure and thread safe, like ERFA itself.
bool Plan94State(const std::string& planet, double jd, EclipticVector& position,
                 EclipticVector& velocity);
