#pragma once
// The "sky" positions model: where the catalogue's bodies really are, as
// heliocentric positions in the ecliptic and equinox of J2000.0. Planets by
// plan94 (ERFA) for 1000 to 3000 and VSOP87 (libnova) beyond, the dwarf
// planets, comets and asteroids on their perturbed paths (ephemeris/small_body_path.h),
// integrated from published osculating elements. A body the model cannot place says why,
// and the caller keeps the catalogue model for it.
#include <string>
#include <vector>

#include "ephemeris/added_elements.h"

// A body's place in the sky model.
struct SkyPosition {
    bool Available = false;     // false: the caller falls back to the catalogue model
    std::string Why;            // for the tooltip: the source of the position, or
                                // why it is not available
    double LongitudeDeg = 0;    // heliocentric ecliptic longitude, J2000.0, [0, 360)
    double LatitudeDeg = 0;     // heliocentric ecliptic latitude, J2000.0, degrees
    double DistanceAu = 0;      // distance from the Sun, AU
    double X = 0;               // heliocentric ecliptic J2000.0 rectangular, AU:
    double Y = 0;               //   x towards the equinox, y 90° ahead on the ecliptic,
    double Z = 0;               //   z towards the north ecliptic pole
    double YearsFromEpoch = 0;  // date minus the elements' epoch, Julian years
                                // (planets: 0, their theory has no epoch)
    double ErrorAu = 0;         // a small body's error estimate, AU (planets: 0,
                                // see docs/accuracy.md for their errors)
};

// A point of an orbit, heliocentric ecliptic J2000.0 rectangular (AU; axes as
// SkyPosition). The chart's projection decides how it is seen.
struct SkyOrbitPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// Position of a catalogue body in the sky model.
//
// Given:  catalogueName  the body's name as the catalogue gives it ("Earth",
//                        "Comet Halley", "Asteroid Pallas" …), exact comparison
//         dayNumber      the program's day number (days), taken as the Julian
//                        date in TT
// Returns the position; Available is false, with Why, for
//   a planet outside the years VSOP87 is used for: 4000 years either side of
//   2000 for Mercury to Mars, 2000 for Jupiter and Saturn, 6000 for Uranus and
//   Neptune (see Vsop87SpanYears); a small body without published elements in
//   the table, outside the years of its integrated path (1700 to 2300), or where
//   its error estimate exceeds kSmallBodyErrorLimitAu (for a body added from an
//   orbit file, TwoBodyErrorAu: some five years from its epoch); a name that is
//   not in the catalogue (an added body is asked for by its elements, below).
//
// Notes:
//  1. The day number is JD of 0h UT minus 1/24; the model reads it as TT (for
//     plan94 and VSOP87) and TDB (for the elements), leaving out ΔT: about a
//     minute today, half an hour around 1000, hours in antiquity; an hour moves
//     Mercury 0.11° to 0.26° (its daily motion, 2.6° to 6.3°, over 24) and a
//     comet at perihelion a few hundredths of a degree.
//  2. Planets: within kPlan94ReachDays of J2000.0 (the years 1000 to 3000) the
//     position of Plan94Position, which costs half a microsecond; beyond,
//     libnova's VSOP87 figure unchanged (see Vsop87Position), which costs about
//     a hundred times more but keeps to 1″ over the wider years. At the seams a
//     planet steps by the two theories' difference there, at most 0.013° (Saturn
//     at 3000). Small bodies: the ellipse of the path's segment that holds the
//     date (within 1e-4 AU of the integration), with the segment's ErrorAu;
//     a body added from an orbit file, which has no path: two-body motion from
//     its elements, with TwoBodyErrorAu.
//  3. Safe to call from several threads.
SkyPosition SkyPositionOf(const std::string& catalogueName, double dayNumber);

// True when SkyPositionOf(catalogueName, dayNumber) is available; it evaluates
// no theory, so it is cheap.
bool SkyModelPlaces(const std::string& catalogueName, double dayNumber);

// Orbit of a catalogue body in the sky model, in space (x, y and z).
//
// Given:  catalogueName, dayNumber  as SkyPositionOf
//         points                    number of points (at least 2)
// Returns the points in the order of motion, the first at the body's position
// on the day: the inclined ellipse osculating on the day (small bodies, the
// ellipse of the path's segment, or of the elements of a body added from an
// orbit file; for a retrograde orbit it turns clockwise seen from the north), or
// the osculating ellipse of the day (planets: the two-body ellipse through the
// position with a velocity by the difference over 1/1024 day of the day's own
// theory).
// An open orbit (e >= 1) gives an arc; see KeplerOrbit.
// The chart draws the orbit of SkyOrbitDay (ephemeris/sky_orbit_day.h), not
// always that of the shown day.
// Empty when SkyPositionOf is not available for the body and day.
std::vector<SkyOrbitPoint> SkyOrbitOf(const std::string& catalogueName, double dayNumber,
                                      int points);

// The same three for a body added from an orbit file, which the sky model knows
// only by the elements its scene carries (Scene::Added): two-body motion from
// them, with TwoBodyErrorAu, as SkyPositionOf says of such a body; the orbit is
// the elements' own ellipse (an arc for e >= 1).
SkyPosition SkyPositionOf(const AddedElements& added, double dayNumber);
bool SkyModelPlaces(const AddedElements& added, double dayNumber);
std::vector<SkyOrbitPoint> SkyOrbitOf(const AddedElements& added, double dayNumber, int points);
