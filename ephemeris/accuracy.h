#pragma once
// How exact HeliocentricLongitude is: its measured error, per planet and per
// century, from the generated table ephemeris/accuracy_table.h.
#include <cstdint>
#include <span>
#include <string>

// The error of one planet's longitude over one century.
struct LongitudeErrorRow {
    const char* Planet;      // "Mercury" … "Neptune"
    int FirstYear;           // first year of the century (1000, 1100 … 2900)
    double TypicalDeg;       // median of |difference|, degrees
    double MaxDeg;           // largest |difference|, degrees
    double TypicalPixels;    // median of the difference as an arc at scale 60, pixels
    double MaxPixels;        // largest such arc at scale 60, pixels
};

// First and last year of the measurement; the last century holds its last year
// too (2900–3000).
inline constexpr int kMeasuredFirstYear = 1000;
inline constexpr int kMeasuredLastYear = 3000;
// Scale at which the pixel figures hold (pixels per AU); they grow in proportion.
inline constexpr double kMeasuredScale = 60;

// Every row of the table, planets in catalogue order, centuries ascending.
std::span<const LongitudeErrorRow> MeasuredLongitudeErrors();

// The row of a planet for the century that holds a year (astronomical);
// nullptr for another name or a year outside kMeasuredFirstYear–kMeasuredLastYear.
const LongitudeErrorRow* MeasuredLongitudeError(const std::string& planet, std::int64_t year);
