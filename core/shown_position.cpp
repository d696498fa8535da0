// Where a drawn body stands in the scene's positions model.
#include "core/shown_position.h"

#include <cmath>

#include "ephemeris/sky_orbit_day.h"
#include "ephemeris/small_bodies.h"

MarkerPlace ShownMarkerPlace(const Scene& scene, std::size_t index)
{
    return ShownMarkerPlace(scene, Projection(scene), index);
}

MarkerPlace ShownMarkerPlace(const Scene& scene, const Projection& projection, std::size_t index)
{
    const std::string& name = scene.Names[index];
    if (scene.View.Positions == PositionsModel::Sky) {
        const SkyPosition sky = SkyPositionOf(name, scene.DayNumber);
        if (sky.Available) return {projection.Pixel(sky.X, sky.Y, sky.Z), false};
        return {projection.CatalogueMarker(name, scene.Bodies[index], scene.DayNumber), true};
    }
    return {projection.CatalogueMarker(name, scene.Bodies[index], scene.DayNumber), false};
}

ShownPosition ShownPositionOf(const Scene& scene, std::size_t index)
{
    const Projection projection(scene);
    const std::string& name = scene.Names[index];
    const BodyRecord& body = scene.Bodies[index];
    ShownPosition shown;
    if (scene.View.Positions == PositionsModel::Sky) {
        shown.Sky = SkyPositionOf(name, scene.DayNumber);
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
    const std::string& name = scene.Names[index];
    SkyOrbitPath path;
    if (!SkyModelPlaces(name, scene.DayNumber)) return path;
    const std::vector<SkyOrbitPoint> orbit =
        SkyOrbitOf(name, SkyOrbitDay(name, scene.DayNumber, scene.Scale), kSkyOrbitPoints);
    if (orbit.empty()) return path;
    const Projection projection(scene);
    path.Points.reserve(orbit.size());
    for (const SkyOrbitPoint& p : orbit)
        path.Points.push_back(projection.Pixel(p.X, p.Y, p.Z));
    // The planets' osculating ellipses are closed; a small body's orbit is open
    // (an arc) when its eccentricity is 1 or more.
    const SmallBodyEntry* small = SmallBodyOf(name);
    path.Closed = small == nullptr || small->Elements.Eccentricity < 1;
    return path;
}
