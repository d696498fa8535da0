#pragma once
// A file of the shape of the Minor Planet Center's MPCORB.DAT: its header, then
// one line per minor planet in the MPCORB layout (about 200 bytes each), with
// elements spread over the main belt and beyond, made without any download.
#include <cstdint>
#include <cstdio>
#include <string>

// The header of the generated file, up to its line of dashes.
std::string GeneratedMpcorbHeader();

// Line `index` (0-based) of the generated orbits, without "\n". The same index
// gives the same line; every line reads as a valid body.
std::string GeneratedMpcorbLine(std::int64_t index);

// Writes the header and `lines` orbit lines to a file; false when a write failed.
bool WriteGeneratedMpcorb(std::FILE* file, std::int64_t lines);
