#pragma once
// The day whose orbit the chart draws for a body in the sky model: a planet's
// osculating ellipse is drawn for a reference day that stays the same over a
// span of days, short enough that the planet's true position keeps within a
// pixel of that ellipse, so that a running simulation need not draw the orbits
// afresh on every tick.
#include <string>

#include "ephemeris/added_elements.h"

// The reference day of a body's drawn orbit in the sky model.
//
// Given:  catalogueName  the body's name as the catalogue gives it
//         dayNumber      the shown day (day number, read as in SkyPositionOf)
//         pixelsPerAu    the chart's scale (pixels per AU, > 0)
// Returns the day (day number) whose orbit SkyOrbitOf gives for the chart:
//   - a planet: the middle of the span of kSpanLadderDays[k] days (spans laid
//     end to end from day number 0) that holds dayNumber, k the largest for
//     which the planet keeps within kOrbitPixelTolerance pixels of the
//     osculating ellipse of the middle day anywhere in the span at this scale;
//     held within the years the sky model places the planet;
//   - a small body with a perturbed path: the path's orbit day for dayNumber
//     (OrbitDayAt: the nearest time of perihelion, or a day between two at
//     most 20 years apart), when the sky model places the body on it, so the drawn orbit is
//     the ellipse osculating at that perihelion and changes once a revolution;
//   - any other body: dayNumber itself.
//
// Notes:
//  1. The same day for every day of a span: the orbit layer of the sky model
//     changes only when the span of a drawn planet changes (SameLayer).
//  2. The bounds behind the spans were measured, not derived: the largest
//     distance, projected on the ecliptic, of the sky model's position from
//     the osculating ellipse of a day within half a span (and half of each
//     shorter span), over 0–4000 (see the table in the .cpp). On the
//     compressed distance scale distances beyond 1 AU shrink, so the bound
//     holds there too.
double SkyOrbitDay(const std::string& catalogueName, double dayNumber, double pixelsPerAu);

// The reference day of the drawn orbit of a body added from an orbit file (see
// ephemeris/added_elements.h): as for any body without a path above, the day
// its elements are best on (ElementsReferenceJd) for a closed orbit, dayNumber
// itself for an open one.
double SkyOrbitDay(const AddedElements& added, double dayNumber);
