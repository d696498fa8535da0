#pragma once
// What the chart says in words: the figures of a body's place as its tooltip
// quotes them, and the whole chart as a screen reader reads it.
#include <QString>
#include <cstddef>

#include "core/scene.h"

// The figures of a drawn body on the scene's day in the scene's positions model
// (ShownPositionOf), as texts: the
// heliocentric ecliptic longitude (degrees, without the sign) and the distance
// from the Sun (AU), to as many decimals as the body's model can be trusted
// (a planet's to 0.01° and 0.001 AU, the others' to 0.1° and 0.01 AU).
struct PlaceFigures {
    QString LongitudeDeg;
    QString LatitudeDeg;   // the same decimals as the longitude; 0 in the catalogue model
    QString DistanceAu;
};
PlaceFigures FiguresOf(const Scene& scene, std::size_t index);

// The view in words, each part a sentence after a space: the positions model,
// the followed body, or the body centred on, or how far the Sun was moved, and
// in the sky model the bodies that fell back to their catalogue places (hollow
// rings).
QString ViewInWords(const Scene& scene);

// The chart in words: the date shown (year-month-day as typed), the scale
// (pixels per AU, and on the compressed scale what it means beyond 1 AU), the
// view (ViewInWords) and, for every drawn body in catalogue order, its name,
// longitude and distance, e.g.
//   "2026-12-16, 60 pixels per AU. Catalogue positions. Earth: longitude 84.48°,
//   0.984 AU from the Sun."
// Without drawn bodies it says so.
QString ChartDescription(const Scene& scene, int year, int month, int day);
