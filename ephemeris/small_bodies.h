#pragma once
// The program's table of osculating elements for the catalogue's dwarf planets,
// comets and asteroids, each with its real designation, its source and its epoch.
#include <string>

#include "ephemeris/kepler_orbit.h"

// One catalogue body's entry in the table.
struct SmallBodyEntry {
    const char* CatalogueName;  // the name as the catalogue gives it
    const char* Designation;    // the real body, e.g. "1P/Halley"; "" when none is known
    bool HasElements;           // false: no published elements in the table
    OrbitalElements Elements;   // ecliptic and equinox of J2000.0 (when HasElements)
    double EpochJd;             // osculation epoch, Julian date (TDB)
    const char* Source;         // where the elements come from, or why there are none
};

// The entry of a catalogue name (exact comparison), or nullptr when the name is
// not a dwarf planet, comet or asteroid of the catalogue nor a body added from an
// orbit file (ephemeris/added_elements.h).
const SmallBodyEntry* SmallBodyOf(const std::string& catalogueName);
