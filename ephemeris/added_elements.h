#pragma once
// Elements of the bodies a user has added from orbit files, held for the sky
// model beside the catalogue's own table (SmallBodyOf finds them too). This is
// the one table of the core that changes while the program runs: the window and
// kestrova-render register a body before a scene names it, and remove it after
// no scene names it any more.
#include <string>

#include "ephemeris/small_bodies.h"

// Registers or replaces the elements of an added body under its scene name.
//
// Given:  name         the body's name in the scene (exact comparison)
//         designation  its designation and name as the orbit file gives them
//         elements     osculating elements, ecliptic and equinox of J2000.0
//         epochJd      osculation epoch, Julian date (TT); 0 when the file gives none
//         source       where they come from, for the tooltip ("orbit file NAME, …")
//
// Notes:
//  1. Safe to call while other threads look bodies up; an entry once handed out
//     by AddedSmallBodyOf stays valid until the program ends, even when the body
//     is replaced or removed.
void RegisterAddedElements(const std::string& name, const std::string& designation,
                           const OrbitalElements& elements, double epochJd,
                           const std::string& source);

// Forgets an added body's elements (nothing when the name is not registered).
void RemoveAddedElements(const std::string& name);

// The entry of an added body, or nullptr. Safe to call from several threads.
const SmallBodyEntry* AddedSmallBodyOf(const std::string& name);
