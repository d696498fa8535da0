#pragma once
// Where a drawn body stands in the scene's positions model, and where its marker
// goes: the catalogue model's place (MarkerPoint, MarkerPosition), or the sky
// model's projected position, with the catalogue place kept for a body the sky
// model cannot place.
#include <cstddef>
#include <vector>

#include "core/placement.h"
#include "core/projection.h"
#include "core/scene.h"
#include "ephemeris/sky.h"

// The sky model's answers for the body of catalogue index `index` of a scene: a
// catalogue body's by its name (SkyPositionOf, SkyModelPlaces, SkyOrbitDay and
// SkyOrbitOf of ephemeris/), a body added from an orbit file's by the elements
// the scene carries for it (Scene::Added).
SkyPosition SceneSkyPosition(const Scene& scene, std::size_t index, double dayNumber);
bool SceneSkyPlaces(const Scene& scene, std::size_t index, double dayNumber);
// The reference day of the drawn orbit on a day, at the scene's scale.
double SceneSkyOrbitDay(const Scene& scene, std::size_t index, double dayNumber);
std::vector<SkyOrbitPoint> SceneSkyOrbit(const Scene& scene, std::size_t index,
                                         double dayNumber, int points);

// Where a drawn body's marker is drawn.
struct MarkerPlace {
    PixelPoint At;           // the marker point, device pixels
    bool FellBack = false;   // the scene asks for the sky model, which cannot place
                             // the body: it stands at its catalogue place, and its
                             // marker is drawn hollow
    int ErrorRadius = 0;     // device pixels: the sky model's error estimate of a
                             // small body at the chart's scale, when at least a
                             // pixel (ErrorRingRadius); 0 otherwise
};

// The radius of the ring that shows a sky position's error estimate.
//
// Given:  projection  the scene's projection
//         sky         an available sky position
//         at          its pixel (the projection's Pixel of it)
// Returns the distance in device pixels, rounded half to even, between `at` and
// the pixel of the point sky.ErrorAu farther from the Sun in the same
// direction (on the linear scale ErrorAu times the scale), or 0 when that is
// below one pixel or the position carries no estimate.
int ErrorRingRadius(const Projection& projection, const SkyPosition& sky, PixelPoint at);

// The marker place of the body of catalogue index `index` on the scene's day.
//
// Notes:
//  1. In the catalogue model the point is the projection's CatalogueMarker
//     (MarkerPointOn for the scene's distance scale; on the linear scale
//     MarkerPoint's, exactly).
//  2. In the sky model it is the projection's Pixel of the sky position, within
//     a pixel (before rounding) of the drawn orbit, that of SkyOrbitDay
//     (SkyOrbitPathOf).
MarkerPlace ShownMarkerPlace(const Scene& scene, std::size_t index);
// The same through the scene's projection, made once for many bodies.
MarkerPlace ShownMarkerPlace(const Scene& scene, const Projection& projection,
                             std::size_t index);

// A drawn body's position in the scene's positions model, as the table and the
// tooltip give it.
struct ShownPosition {
    PositionsModel Model = PositionsModel::Catalogue;  // the model that placed it,
                                                       // after any fallback
    bool FellBack = false;       // as MarkerPlace::FellBack
    double LongitudeDeg = 0;     // heliocentric ecliptic longitude, J2000.0, [0, 360)
    double LatitudeDeg = 0;      // heliocentric ecliptic latitude, degrees; 0 in the
                                 // catalogue model, whose orbits lie in the ecliptic
    double DistanceAu = 0;       // from the Sun, AU; in the catalogue model the
                                 // catalogue orbit's radius at the marker's place
    PixelPoint At;               // the marker point, device pixels
    SkyPosition Sky;             // the sky model's answer when the scene asks for
                                 // it (its Why says the source or the reason)
};

// The position of the body of catalogue index `index` on the scene's day.
ShownPosition ShownPositionOf(const Scene& scene, std::size_t index);

// A body's orbit in the sky model as the chart draws it: a polyline of device pixels.
struct SkyOrbitPath {
    std::vector<PixelPoint> Points;  // the projection's Pixel of each point of SkyOrbitOf for the
                                     // orbit's reference day, the first the body's
                                     // place on that day; empty when the sky model
                                     // cannot place the body on the scene's day
    bool Closed = false;             // an ellipse: the last point joins the first
};

// Points of an orbit in the sky model.
inline constexpr int kSkyOrbitPoints = 360;

// The sky-model orbit of the body of catalogue index `index` as the chart draws
// it on the scene's day (whatever the scene's positions model): the orbit of
// SkyOrbitDay(name, day, scale), which stays the same over a span of days and
// keeps within a pixel of the body's place on every day of it.
SkyOrbitPath SkyOrbitPathOf(const Scene& scene, std::size_t index);
