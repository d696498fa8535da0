#pragma once
// A body added from an orbit file: its name on the chart, its elements for the
// sky model and the flat record the catalogue model draws, and how it joins a
// scene. No Qt.
#include <cstddef>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/orbit_file.h"
#include "core/scene.h"

// One added body.
struct AddedBody {
    std::string Name;           // the chart's name: "Comet " or "Asteroid " and the
                                // file's designation and name (a suffix " (2)" … when
                                // that name is taken)
    std::string Designation;    // the designation and name as the file gives them
    OrbitalElements Elements;   // ecliptic and equinox of J2000.0, elliptic (e < 1)
    double EpochJd = 0;         // osculation epoch, Julian date (TT); 0 when none
    std::string SourceFile;     // the file's name (without its folder)
    friend bool operator==(const AddedBody&, const AddedBody&) = default;
};

// The added body of a record read from a file.
//
// Given:  record      a body of OrbitFile
//         sourceFile  the file's name, for the tooltip
// Returns false with why (one phrase) for an orbit the chart cannot draw: a
//         parabolic or hyperbolic one (e >= 1), which has no period for the
//         catalogue model and no closed outline.
bool AddedBodyOf(const OrbitRecord& record, const std::string& sourceFile, AddedBody& body,
                 std::string& why);

// The catalogue model's flat record of elliptic elements: a = q / (1 − e), e, the
// longitude of perihelion Ω + ω (Ω − ω for a retrograde orbit, i > 90°) reduced
// to [0, 360), the period a^1.5 · 360 / k (k the Gaussian constant in degrees a
// day) in Julian years, and the decimal-year perihelion epoch whose
// PerihelionDayNumber is the day nearest to T. The inclination is left out: the
// catalogue model draws every orbit flat in the ecliptic.
BodyRecord CatalogueRecordOf(const OrbitalElements& elements);

// True when two added bodies are one body read twice: the same designation and
// name from the file, the same elements and epoch (whichever file they came
// from and whatever name they are shown by). Adding a body again is then
// nothing to do; a different orbit under a taken name gets a suffix (FreeName).
bool SameBody(const AddedBody& a, const AddedBody& b);

// The name a body takes among names already taken: wanted itself when it is
// free, else wanted with " (2)", " (3)" … the first that is free.
std::string FreeName(const std::string& wanted, const std::vector<std::string>& taken);

// The tooltip's source of an added body: the file's name, the designation and
// the epoch ("orbit file CometEls.txt (1P/Halley), epoch 2024-Aug-04.0 TT").
std::string AddedBodySource(const AddedBody& body);

// Adds a body to a scene after its catalogue bodies: its name and catalogue
// record at the end of Names and Bodies (in the orbit colour of its index), its
// elements for the sky model at the same index of Added, drawn when `drawn`.
// Returns its index.
std::size_t AddToScene(Scene& scene, const AddedBody& body, bool drawn);

// Takes the body of index `index` (at or after the catalogue's 36) out of a
// scene: the later bodies move down by one (each taking the orbit colour of its
// new index), Drawn and a followed body are
// renumbered (a followed body that is removed is no longer followed), and its
// elements leave Added with it.
void RemoveFromScene(Scene& scene, std::size_t index);
