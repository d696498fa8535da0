// Where a drawn body stands in the scene's positions model.
#include "core/shown_position.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/sky_orbit_day.h"
#include "ephemeris/small_bodies.h"

int ErrorRingRadius(const Projection& projection, const SkyPosition& sky, PixelPoint at)
{
    if (!(sky.ErrorAu > 0)) return 0;
    const double r = std::hypot(sky.X, sky.Y);
    double pixels = sky.ErrorAu * projection.Geometry().Scale;
    if (projection.Distance() != DistanceScale::Linear && r > 0) {
        const double stretch = (r + sky.ErrorAu) / r;
        const PixelPoint out = projection.Pixel(sky.X * stretch, sky.Y * stretch, sky.Z * stretch);
        pixels = std::hypot(static_cast<double>(out.X) - at.X, static_cast<double>(out.Y) - at.Y);
    }
    if (!(pixels >= 1)) return 0;
    return static_cast<int>(std::nearbyint(std::min(pixels, static_cast<double>(kCoordinateLimit))));
}

SkyPosition SceneSkyPosition(const Scene& scene, std::size_t index, double dayNumber)
{
    if (const AddedElements* added = AddedElementsOf(scene, index))
        return SkyPositionOf(*added, dayNumber);
    return SkyPositionOf(scene.Names[index], dayNumber);
}

bool SceneSkyPlaces(const Scene& scene, std::size_t index, double dayNumber)
{
    if (const AddedElements* added = AddedElementsOf(scene, index))
        return SkyModelPlaces(*added, dayNumber);
    return SkyModelPlaces(scene.Names[index], dayNumber);
}

double SceneSkyOrbitDay(const Scene& scene, std::size_t index, double dayNumber)
{
    if (const AddedElements* added = AddedElementsOf(scene, index))
        return SkyOrbitDay(*added, dayNumber);
    return SkyOrbitDay(scene.Names[index], dayNumber, scene.Scale);
}

std::vector<SkyOrbitPoint> SceneSkyOrbit(const Scene& scene, std::size_t index,
                                         double dayNumber, int points)
{
    if (const AddedElements* added = AddedElementsOf(scene, index))
        return SkyOrbitOf(*added, dayNumber, points);
    return SkyOrbitOf(scene.Names[index], dayNumber, points);
}

MarkerPlace ShownMarkerPlace(const Scene& scene, std::size_t index)
{
    return ShownMarkerPlace(scene, Projection(scene), index);
}

MarkerPlace ShownMarkerPlace(const Scene& scene, const Projection& projection, std::size_t index)
{
    const std::string& name = scene.Names[index];
    if (scene.View.Positions == PositionsModel::Sky) {
        const SkyPosition sky = SceneSkyPosition(scene, index, scene.DayNumber);
        if (sky.Available) {
            const PixelPoint at = projection.Pixel(sky.X, sky.Y, sky.Z);
            return {at, false, ErrorRingRadius(projection, sky, at)};
        }
        return {projection.CatalogueMarker(name, scene.Bodies[index], scene.DayNumber), true, 0};
    }
    return {projection.CatalogueMarker(name, scene.Bodies[index], scene.DayNumber), false, 0};
}

ShownPosition ShownPositionOf(const Scene& scene, std::size_t index)
{
    const Projection projection(scene);
    const std::string& name = scene.Names[index];
    const BodyRecord& body = scene.Bodies[index];
    ShownPosition shown;
    if (scene.View.Positions == PositionsModel::Sky) {
        shown.Sky = SceneSkyPosition(scene, index, scene.DayNumber);
        if (shown.Sky.Available) {
            shown.Model = PositionsModel::Sky;
            shown.LongitudeDeg = shown.Sky.LongitudeDeg;
            shown.LatitudeDeg = shown.Sky.LatitudeDeg;
            shown.DistanceAu = shown.Sky.DistanceAu;
            shown.At = projection.Pixel(shown.Sky.X, shown.Sky.Y, shown.Sky.Z);
            return shown;
        }
        shown.FellBack = true;
    }
    const ModelPosition where = MarkerPosition(name, body, scene.DayNumber);
    shown.LongitudeDeg = where.LongitudeDeg;
    shown.DistanceAu = where.DistanceAu;
    shown.At = projection.CatalogueMarker(name, body, scene.DayNumber);
    return shown;
}

SkyOrbitPath SkyOrbitPathOf(const Scene& scene, std::size_t index)
{
    SkyOrbitPath path;
    if (!SceneSkyPlaces(scene, index, scene.DayNumber)) return path;
    const std::vector<SkyOrbitPoint> orbit = SceneSkyOrbit(
        scene, index, SceneSkyOrbitDay(scene, index, scene.DayNumber), kSkyOrbitPoints);
    if (orbit.empty()) return path;
    const Projection projection(scene);
    path.Points.reserve(orbit.size());
    for (const SkyOrbitPoint& p : orbit)
        path.Points.push_back(projection.Pixel(p.X, p.Y, p.Z));
    // The planets' osculating ellipses are closed; a small body's orbit is open
    // (an arc) when its eccentricity is 1 or more.
    const AddedElements* added = AddedElementsOf(scene, index);
    const SmallBodyEntry* small = added ? nullptr : SmallBodyOf(scene.Names[index]);
    const double e = added ? added->Elements.Eccentricity
                           : small ? small->Elements.Eccentricity : 0;
    path.Closed = e < 1;
    return path;
}
