#pragma once
// Measures HeliocentricLongitude against ERFA's eraPlan94, planet by planet and
// century by century, and writes the results as the generated C++ table and as
// docs/accuracy.md. Used by tools/measure_accuracy and by the tests; the program
// itself never links ERFA.
#include <string>
#include <vector>

#include "ephemeris/accuracy.h"

// Measured error of one planet over one span of days.
struct MeasuredError {
    std::string Planet;
    int FirstYear = 0;          // first year of the span
    int LastYear = 0;           // last year of the span (inclusive)
    double TypicalDeg = 0;      // median of |difference|, degrees
    double MaxDeg = 0;          // largest |difference|, degrees
    double MaxDayNumber = 0;    // day number of the largest difference
    double TypicalPixels = 0;   // median arc at kMeasuredScale, pixels
    double MaxPixels = 0;       // largest arc at kMeasuredScale, pixels
};

struct AccuracyMeasurement {
    std::vector<MeasuredError> Centuries;   // planets in catalogue order, centuries ascending
    std::vector<MeasuredError> Whole;       // one per planet, 1000–3000
    long Days = 0;                          // days compared per planet
};

// Compares every day from 1 January kMeasuredFirstYear to 31 December
// kMeasuredLastYear (day numbers one apart, JulianDay's calendar).
//
// Notes:
//  1. Reference: eraPlan94 at the day number taken as its TDB Julian date, its
//     heliocentric J2000.0 equatorial position rotated about the x axis by the
//     J2000.0 obliquity (eraObl06) into the mean ecliptic and equinox of J2000.0,
//     the frame that HeliocentricLongitude returns. For the Earth plan94 gives
//     the Earth-Moon barycentre.
//  2. Difference: HeliocentricLongitude minus the reference longitude, brought
//     into [−180, 180] degrees; pixels: the arc 60·r·|difference| (radians) at
//     the reference distance r (AU).
AccuracyMeasurement MeasureLongitudeAccuracy();

// The text of ephemeris/accuracy_table.h for a measurement.
std::string AccuracyTableSource(const AccuracyMeasurement& measurement);

// The text of docs/accuracy.md for a measurement.
std::string AccuracyReport(const AccuracyMeasurement& measurement);

// The figures as the table and the report print them: degrees to 4 decimals,
// pixels to 2.
std::string FormatDegrees(double degrees);
std::string FormatPixels(double pixels);
