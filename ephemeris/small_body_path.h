#pragma once
// The perturbed paths of the catalogue's small bodies: osculating elements over
// segments of days, integrated under the Sun, the planets and the comets'
// published non-gravitational forces by tools/integrate_small_bodies, each
// segment with an error estimate. Cheap: a search and a Kepler solution.
#include <cstddef>
#include <string>

#include "ephemeris/kepler_orbit.h"

// One segment of a path: from StartJd to the next segment's StartJd (the last
// to the path's EndJd) the body moves on the ellipse of Elements, within 1e-4 AU
// of the integration.
struct SmallBodySegment {
    double StartJd;            // Julian date (TDB), days
    OrbitalElements Elements;  // osculating at the segment's middle day (ecliptic J2000.0)
    double ErrorAu;            // the error estimate over the segment, AU
};

// A body's path.
struct SmallBodyPath {
    const char* CatalogueName;
    const SmallBodySegment* Segments;  // in order of date
    std::size_t SegmentCount;
    double EndJd;                      // the end of the last segment
    const double* OrbitDays;           // ascending: the days whose osculating ellipse
    std::size_t OrbitDayCount;         // the chart draws (times of perihelion, and
                                       // days at most 20 years apart between them)
};

// Beyond this error estimate (AU) the path says nothing worth drawing.
inline constexpr double kSmallBodyErrorLimitAu = 0.5;

// The path of a catalogue name (exact comparison), or nullptr.
const SmallBodyPath* SmallBodyPathOf(const std::string& catalogueName);

// The segment of a path that holds a date, or nullptr outside the path's days.
const SmallBodySegment* SegmentAt(const SmallBodyPath& path, double jd);

// The orbit day of a path for a date: the nearest to jd (the earlier of two
// as near), so that a body at perihelion is drawn on the ellipse osculating there.
double OrbitDayAt(const SmallBodyPath& path, double jd);
