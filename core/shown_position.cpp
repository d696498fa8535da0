// Where a drawn body stands in the scene's positions model.
#include "core/shown_position.h"

#include <cmath>

#include "ephemeris/sky_orbit_day.h"
#include "ephemeris/small_bodies.h"

PixelPoint SkyPixel(const ChartGeometry& chart, DistanceScale distance, double xAu, double yAu)
{
    long double scale = chart.Scale;
    if (distance != DistanceScale::Linear) {
        // The mapped distance over the linear one, applied to both coordinates
        // (the distance is worked out only here: an orbit of the linear scale
        // has thousands of points).
        const long double au =
            std::hypot(static_cast<long double>(xAu), static_cast<long double>(yAu));
        if (au > 0) {
            const auto linear = static_cast<double>(scale * au);
            scale = MappedRadius(distance, chart.Scale, linear) / au;
        }
    }
    const int dx = RoundCoordinate(static_cast<long double>(xAu) * scale);
    const int dy = RoundCoordinate(static_cast<long double>(yAu) * scale);
    return {HoldCoordinate(std::int64_t{chart.CenterX} + dx),
            HoldCoordinate(std::int64_t{chart.CenterY} - dy)};
}

int ErrorRingRadius(const ChartGeometry& chart, DistanceScale distance, const SkyPosition& sky,
                    PixelPoint at)
{
    if (!(sky.ErrorAu > 0)) return 0;
    const double r = std::hypot(sky.X, sky.Y);
    double pixels = sky.ErrorAu * chart.Scale;
    if (distance != DistanceScale::Linear && r > 0) {
        const double stretch = (r + sky.ErrorAu) / r;
        const PixelPoint out = SkyPixel(chart, distance, sky.X * stretch, sky.Y * stretch);
        pixels = std::hypot(static_cast<double>(out.X) - at.X, static_cast<double>(out.Y) - at.Y);
    }
    if (!(pixels >= 1)) return 0;
    return static_cast<int>(std::nearbyint(std::min(pixels, static_cast<double>(kCoordinateLimit))));
}

MarkerPlace ShownMarkerPlace(const Scene& scene, std::size_t index)
{
    const ChartGeometry chart = scene.Geometry();
    const std::string& name = scene.Names[index];
    if (scene.View.Positions == PositionsModel::Sky) {
        const SkyPosition sky = SkyPositionOf(name, scene.DayNumber);
        if (sky.Available) {
            const PixelPoint at = SkyPixel(chart, scene.View.Distance, sky.X, sky.Y);
            return {at, false, ErrorRingRadius(chart, scene.View.Distance, sky, at)};
        }
        return {MarkerPointOn(chart, scene.View.Distance, name, scene.Bodies[index],
                              scene.DayNumber),
                true, 0};
    }
    return {MarkerPointOn(chart, scene.View.Distance, name, scene.Bodies[index], scene.DayNumber),
            false, 0};
}

ShownPosition ShownPositionOf(const Scene& scene, std::size_t index)
{
    const ChartGeometry chart = scene.Geometry();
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
            shown.At = SkyPixel(chart, scene.View.Distance, shown.Sky.X, shown.Sky.Y);
            return shown;
        }
        shown.FellBack = true;
    }
    const ModelPosition where = MarkerPosition(name, body, scene.DayNumber);
    shown.LongitudeDeg = where.LongitudeDeg;
    shown.DistanceAu = where.DistanceAu;
    shown.At = MarkerPointOn(chart, scene.View.Distance, name, body, scene.DayNumber);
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
    const ChartGeometry chart = scene.Geometry();
    path.Points.reserve(orbit.size());
    for (const SkyOrbitPoint& p : orbit)
        path.Points.push_back(SkyPixel(chart, scene.View.Distance, p.X, p.Y));
    // The planets' osculating ellipses are closed; a small body's orbit is open
    // (an arc) when its eccentricity is 1 or more.
    const SmallBodyEntry* small = SmallBodyOf(name);
    path.Closed = small == nullptr || small->Elements.Eccentricity < 1;
    return path;
}
