// The scene a chart is drawn from.
#include "core/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shown_position.h"
#include "ephemeris/sky_orbit_day.h"

namespace {

// Corrections CentringOffset tries after its first guess.
constexpr int kCentringCorrections = 3;

// A length of chart pixels in device pixels, rounded up, held within the int range.
int DeviceSize(int pixels, double pixelRatio)
{
    const long double device = std::ceil(static_cast<long double>(pixels) * pixelRatio);
    return static_cast<int>(std::clamp<long double>(device, 0, std::numeric_limits<int>::max()));
}

// A length of device pixels in chart pixels, ties to even, held within the
// coordinate range; at ratio 1 the length itself.
int ChartLength(std::int64_t device, double pixelRatio)
{
    if (pixelRatio == 1) return HoldCoordinate(device);
    return RoundCoordinate(static_cast<long double>(device) / pixelRatio);
}

}  // namespace

ChartGeometry Scene::Geometry() const
{
    const auto hold = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    const std::int64_t x = std::int64_t{Width / 2} + View.SunOffset.X;
    const std::int64_t y = std::int64_t{Height / 2} + View.SunOffset.Y;
    if (View.PixelRatio == 1) {
        return ChartGeometry{hold(x), hold(y), Scale};
    }
    // The sums are below 2^33 and the ratio a few units: exact in extended
    // precision and far inside the int64 range once held to the int range.
    const long double ratio = View.PixelRatio;
    const auto device = [&](std::int64_t v) {
        const long double limit = std::numeric_limits<int>::max();
        return static_cast<int>(std::lrint(std::clamp(v * ratio, -limit - 1, limit)));
    };
    return ChartGeometry{device(x), device(y),
                         static_cast<double>(static_cast<long double>(Scale) * ratio)};
}

int Scene::DeviceWidth() const { return DeviceSize(Width, View.PixelRatio); }

int Scene::DeviceHeight() const { return DeviceSize(Height, View.PixelRatio); }

std::vector<std::size_t> DrawnBodies(const std::vector<std::int32_t>& selected,
                                     std::size_t bodyCount)
{
    std::vector<std::size_t> drawn;
    if (selected.empty() || selected[0] <= 0) return drawn;
    const std::size_t count = std::min(static_cast<std::size_t>(selected[0]), selected.size() - 1);
    drawn.reserve(count);
    for (std::size_t k = 1; k <= count; ++k) {
        const std::int32_t index = selected[k];
        if (index >= 0 && static_cast<std::size_t>(index) < bodyCount)
            drawn.push_back(static_cast<std::size_t>(index));
    }
    return drawn;
}

Scene CatalogueScene(LoadedCatalogue catalogue)
{
    Scene scene;
    scene.Names = std::move(catalogue.Names);
    scene.Bodies = std::move(catalogue.Bodies);
    for (std::size_t k = 0; k < scene.Bodies.size(); ++k)
        scene.Bodies[k].Color = OrbitColors[k % OrbitColors.size()];
    DrawChecked(scene, catalogue.Checked);
    return scene;
}

void DrawChecked(Scene& scene, const std::vector<bool>& checked)
{
    std::vector<std::int32_t> selected;
    CollectSelectedBodies(checked, selected);
    scene.Drawn = DrawnBodies(selected, std::min(scene.Names.size(), scene.Bodies.size()));
}

bool SkyOrbitsMove(const Scene& scene, double dayNumber)
{
    if (scene.View.Positions != PositionsModel::Sky || dayNumber == scene.DayNumber) return false;
    for (const std::size_t index : scene.Drawn) {
        const std::string& name = scene.Names[index];
        const bool placed = SkyModelPlaces(name, scene.DayNumber);
        // A body the sky model does not place keeps its catalogue orbit.
        if (placed != SkyModelPlaces(name, dayNumber)) return true;
        if (placed && SkyOrbitDay(name, scene.DayNumber, scene.Scale) !=
                          SkyOrbitDay(name, dayNumber, scene.Scale))
            return true;
    }
    return false;
}

bool SameLayer(const Scene& a, const Scene& b)
{
    return a.View.SunOffset == b.View.SunOffset && SameLayerBesidesOffset(a, b);
}

bool SameLayerBesidesOffset(const Scene& a, const Scene& b)
{
    ChartView view = a.View;
    view.SunOffset = b.View.SunOffset;
    return a.Scale == b.Scale && a.Width == b.Width && a.Height == b.Height &&
           a.Belts == b.Belts && view == b.View && a.Drawn == b.Drawn &&
           a.Names == b.Names && a.Bodies == b.Bodies && !SkyOrbitsMove(a, b.DayNumber);
}

PixelPoint SceneMarkerPoint(const Scene& scene, std::size_t index)
{
    return ShownMarkerPlace(scene, index).At;
}

PixelPoint CentringOffset(const Scene& scene, std::size_t index)
{
    Scene probe = scene;
    probe.View.SunOffset = {};
    // The middle pixel, in device pixels: where the Sun stands without an offset.
    const ChartGeometry sunInMiddle = probe.Geometry();
    const PixelPoint middle{sunInMiddle.CenterX, sunInMiddle.CenterY};
    const double ratio = scene.View.PixelRatio;
    for (int k = 0; k <= kCentringCorrections; ++k) {
        const PixelPoint at = SceneMarkerPoint(probe, index);
        if (at == middle) break;
        probe.View.SunOffset = {
            ShiftCoordinate(probe.View.SunOffset.X, ChartLength(std::int64_t{middle.X} - at.X, ratio)),
            ShiftCoordinate(probe.View.SunOffset.Y, ChartLength(std::int64_t{middle.Y} - at.Y, ratio))};
    }
    return probe.View.SunOffset;
}

bool FollowBody(Scene& scene)
{
    if (!scene.View.Followed) return false;
    const PixelPoint offset = CentringOffset(scene, *scene.View.Followed);
    if (offset == scene.View.SunOffset) return false;
    scene.View.SunOffset = offset;
    return true;
}

PixelPoint ZoomedOffset(PixelPoint offset, double fromScale, double toScale)
{
    if (!(fromScale > 0) || !std::isfinite(toScale)) return offset;
    const long double ratio = static_cast<long double>(toScale) / fromScale;
    return {RoundCoordinate(offset.X * ratio), RoundCoordinate(offset.Y * ratio)};
}
