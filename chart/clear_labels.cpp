// Labels that keep clear of each other and of the markers.
#include "chart/clear_labels.h"

#include <algorithm>

#include "core/label_layout.h"

namespace {

Rect Shifted(const Rect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The point of a box nearest to a point.
PixelPoint NearestPoint(const Rect& box, PixelPoint at)
{
    return {std::clamp(at.X, box.Left, box.Right - 1), std::clamp(at.Y, box.Top, box.Bottom - 1)};
}

}  // namespace

void KeepSpotLabelsClear(std::vector<MarkerSpot>& spots, const Projection& projection,
                         const std::vector<LabelSpot>& before)
{
    std::vector<LabelRequest> requests;
    requests.reserve(spots.size());
    for (const MarkerSpot& spot : spots) {
        LabelRequest request{spot.Marker, spot.Label, spot.Where == Placement::Planet, {}};
        if (spot.Index < before.size() && before[spot.Index].Shown)
            request.Before = {before[spot.Index].DX, before[spot.Index].DY};
        requests.push_back(request);
    }
    const std::vector<LabelSpot> placed = KeepLabelsClear(
        requests, Rect{0, 0, projection.DeviceWidth(), projection.DeviceHeight()},
        projection.Ratio());
    for (std::size_t k = 0; k < spots.size(); ++k) {
        MarkerSpot& spot = spots[k];
        spot.Shift = placed[k];
        spot.Shown = placed[k].Shown;
        spot.Moved = placed[k].Moved();
        spot.Corner = {spot.Corner.X + placed[k].DX, spot.Corner.Y + placed[k].DY};
        spot.Label = Shifted(spot.Label, placed[k].DX, placed[k].DY);
        spot.LeaderEnd = spot.Moved ? NearestPoint(spot.Label, spot.At) : spot.At;
    }
}

std::vector<MarkerSpot> ClearLabels(const Scene& scene)
{
    if (scene.View.Labels == LabelLayout::KeepClear) return MarkerPass(scene).Spots(scene);
    Scene clear = scene;
    clear.View.Labels = LabelLayout::KeepClear;
    return MarkerPass(clear).Spots(clear);
}

std::vector<LabelSpot> LabelSpotsByIndex(const std::vector<MarkerSpot>& spots,
                                         std::size_t bodyCount)
{
    std::vector<LabelSpot> byIndex(bodyCount);
    for (const MarkerSpot& spot : spots)
        if (spot.Index < byIndex.size()) byIndex[spot.Index] = spot.Shift;
    return byIndex;
}

std::vector<LabelSpot> ClearLabelSpots(const Scene& scene)
{
    return LabelSpotsByIndex(ClearLabels(scene), scene.Bodies.size());
}
