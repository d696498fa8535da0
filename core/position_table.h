#pragma once
// The positions shown, as a table: one row per drawn body and date, written as
// CSV or JSON with numbers that read back to the same doubles.
#include <string>
#include <vector>

#include "core/scene.h"

// One body on one date, as the chart of the same scene places it.
struct PositionRow {
    std::string Date;          // the date as kestrova-render's --date takes it, Y-MM-DD
    std::string Body;          // the full catalogue name
    std::string Model;         // "catalogue" or "sky": the model that placed the body,
                               // after any fallback
    double LongitudeDeg = 0;   // heliocentric ecliptic longitude, J2000.0, [0, 360)
    double LatitudeDeg = 0;    // heliocentric ecliptic latitude, degrees (0 in the
                               // catalogue model)
    double DistanceAu = 0;     // from the Sun, AU
    int X = 0;                 // the marker's pixel in the chart, x to the right,
    int Y = 0;                 //   y downwards
    double ErrorAu = -1;       // the sky model's error estimate of a small body, AU;
                               // negative where there is none (the catalogue model,
                               // a planet)
};

// The rows of a scene's drawn bodies on its day, in catalogue order.
//
// Given:  scene  what the chart shows (its day, positions model, geometry)
//         date   the date text of every row
// Returns one row per drawn body, from ShownPositionOf.
std::vector<PositionRow> PositionRows(const Scene& scene, const std::string& date);

// The date text of a row: astronomical year, then month and day with two digits
// each ("1986-02-09", "-500-03-01"), as --date reads it back.
std::string PositionDate(long long year, int month, int day);

// The pieces of a table written a row at a time, as PositionsCsv and
// PositionsJson join them: the CSV's header line and one row's line; the JSON's
// opening, one row's piece (the line break, after a comma unless first, and
// the object) and its closing (after rows, or after none).
std::string PositionsCsvHeader();
std::string PositionCsvLine(const PositionRow& row);
inline constexpr const char* kPositionsJsonOpening = "[";
std::string PositionJsonPiece(const PositionRow& row, bool first);
std::string PositionsJsonClosing(bool anyRows);

// The rows as CSV (RFC 4180): a header row of the keys date, body, model,
// longitude_deg, latitude_deg, distance_au, x, y, error_au, then one line per
// row, lines ending in "\n"; error_au is empty where the row has none. A text
// with a comma, quote or line break is quoted.
// Numbers are the shortest text that reads back to the same double.
std::string PositionsCsv(const std::vector<PositionRow>& rows);

// The rows as a JSON array of objects with the keys of the CSV header, one object
// a line. Numbers as in the CSV; a number that is not finite, and an error_au
// the row has none of, is written null.
std::string PositionsJson(const std::vector<PositionRow>& rows);
