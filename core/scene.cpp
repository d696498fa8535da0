// The scene a chart is drawn from.
#include "core/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/projection.h"
#include "core/shown_position.h"
#include "ephemeris/sky_orbit_day.h"

namespace {

// Corrections CentringOffset tries after its first guess.
constexpr int kCentringCorrections = 3;

}  // namespace

ChartGeometry Scene::Geometry() const { return Projection(*this).Geometry(); }

int Scene::DeviceWidth() const { return DeviceSize(Width, DeviceRatio(View.PixelRatio)); }

int Scene::DeviceHeight() const { return DeviceSize(Height, DeviceRatio(View.PixelRatio)); }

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

const AddedElements* AddedElementsOf(const Scene& scene, std::size_t index)
{
    return index < scene.Added.size() ? scene.Added[index].get() : nullptr;
}

bool SkyOrbitsMove(const Scene& scene, double dayNumber)
{
    if (scene.View.Positions != PositionsModel::Sky || dayNumber == scene.DayNumber) return false;
    for (const std::size_t index : scene.Drawn) {
        const bool placed = SceneSkyPlaces(scene, index, scene.DayNumber);
        // A body the sky model does not place keeps its catalogue orbit.
        if (placed != SceneSkyPlaces(scene, index, dayNumber)) return true;
        if (placed && SceneSkyOrbitDay(scene, index, scene.DayNumber) !=
                          SceneSkyOrbitDay(scene, index, dayNumber))
            return true;
    }
    return false;
}

namespace {

// True when two scenes' added bodies have the same elements (shared or equal).
bool SameAddedElements(const Scene& a, const Scene& b)
{
    const std::size_t count = std::max(a.Added.size(), b.Added.size());
    for (std::size_t k = 0; k < count; ++k) {
        const AddedElements* x = AddedElementsOf(a, k);
        const AddedElements* y = AddedElementsOf(b, k);
        if (x != y && (x == nullptr || y == nullptr || !(*x == *y))) return false;
    }
    return true;
}

}  // namespace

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
           a.Names == b.Names && a.Bodies == b.Bodies && SameAddedElements(a, b) &&
           !SkyOrbitsMove(a, b.DayNumber);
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
    const Projection sunInMiddle(probe);
    const PixelPoint middle = sunInMiddle.SunPixel();
    for (int k = 0; k <= kCentringCorrections; ++k) {
        const PixelPoint at = SceneMarkerPoint(probe, index);
        if (at == middle) break;
        probe.View.SunOffset = {
            ShiftCoordinate(probe.View.SunOffset.X,
                            sunInMiddle.ChartLength(std::int64_t{middle.X} - at.X)),
            ShiftCoordinate(probe.View.SunOffset.Y,
                            sunInMiddle.ChartLength(std::int64_t{middle.Y} - at.Y))};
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
