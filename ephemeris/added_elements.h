#pragma once
// The elements of a body added from an orbit file, as the sky model reads them.
// A scene carries them beside the body's name and record (Scene::Added), so
// that every scene has its own added bodies; the core keeps no table of them.
#include <memory>
#include <string>

#include "ephemeris/small_bodies.h"

// One added body's elements and the texts of its entry.
struct AddedElements {
    std::string Name;           // the body's name in its scene
    std::string Designation;    // its designation and name as the orbit file gives them
    OrbitalElements Elements;   // osculating elements, ecliptic and equinox of J2000.0
    double EpochJd = 0;         // osculation epoch, Julian date (TT); 0 when the file gives none
    std::string Source;         // where they come from, for the tooltip ("orbit file NAME, …")

    // The entry the sky model reads (SmallBodyPosition and its kin); its texts
    // point into this value and live as long as it does.
    SmallBodyEntry Entry() const;

    friend bool operator==(const AddedElements&, const AddedElements&) = default;
};

// Scenes share an added body's elements, which never change once made: a scene
// copied for every tick copies a pointer, not the texts.
using SharedAddedElements = std::shared_ptr<const AddedElements>;
