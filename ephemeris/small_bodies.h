#pragma once
// The program's table of osculating elements for the catalogue's dwarf planets,
// comets and asteroids, each with its real designation, its source and its epoch.
#include <string>

#include "ephemeris/kepler_orbit.h"

// A comet's non-gravitational acceleration in the standard model of Marsden,
// Sekanina and Yeomans (1973): A1 g(r) along the radius vector, A2 g(r) along
// the motion in the orbit's plane, A3 g(r) along the orbit's normal, with
// g(r) = 0.1112620426 (r/2.808)^-2.15 (1 + (r/2.808)^5.093)^-4.6142, r in AU,
// taken at the time t − DelayDays.
struct NonGravitational {
    double A1 = 0;          // AU/day²
    double A2 = 0;          // AU/day²
    double A3 = 0;          // AU/day²
    double DelayDays = 0;   // DT, days
};

// One catalogue body's entry in the table.
struct SmallBodyEntry {
    const char* CatalogueName;  // the name as the catalogue gives it
    const char* Designation;    // the real body, e.g. "1P/Halley"; "" when none is known
    bool HasElements;           // false: no published elements in the table
    OrbitalElements Elements;   // ecliptic and equinox of J2000.0 (when HasElements)
    double EpochJd;             // osculation epoch, Julian date (TDB)
    const char* Source;         // where the elements come from, or why there are none
    NonGravitational NonGrav{}; // the solution's own parameters (zero: none published)
    double DataFromJd = 0;      // the span of the observations the solution was
    double DataToJd = 0;        // fitted to, Julian dates; both 0 when the source
                                // does not say (the epoch stands for it)
};

// The entry of a catalogue name (exact comparison), or nullptr when the name is
// not a dwarf planet, comet or asteroid of the catalogue. (A body added from an
// orbit file is no part of this table: its scene carries its elements,
// ephemeris/added_elements.h.)
const SmallBodyEntry* SmallBodyOf(const std::string& catalogueName);

// The day a body's elements are best on: their epoch, or the time of
// perihelion where the source gives no epoch (EpochJd 0).
double ElementsReferenceJd(const SmallBodyEntry& body);

// The error estimate of two-body motion from a body's elements on a date (AU),
// for a body without an integrated path (one added from an orbit file):
// 2e-4 AU plus 0.02 AU times the square of the Julian years from
// ElementsReferenceJd. It bounds how far two-body motion from the catalogue's
// own elements strays from their integrated paths (measured: 0.003 AU a year
// from the epoch, 0.04 AU at three years, 0.35 AU at five, 67P passing Jupiter),
// so that such a body falls back after five years or so either side.
double TwoBodyErrorAu(const SmallBodyEntry& body, double jd);
