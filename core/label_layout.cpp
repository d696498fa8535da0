// Labels that keep clear of the markers and of each other.
#include "core/label_layout.h"

#include <array>
#include <cstdint>

#include "core/placement.h"

namespace {

// Pixels between a marker and a label put beside or above it.
constexpr int kBesideGap = 2;
// Farther places: steps outwards from the classic place, pixels, and how many.
constexpr int kRingStep = 8;
constexpr int kRings = 5;
// The eight directions of the farther places, x to the right and y downwards;
// below first, as the classic place is.
constexpr std::array<std::array<int, 2>, 8> kDirections = {
    {{0, 1}, {1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {0, -1}}};

PixelBox Shifted(const PixelBox& box, int dx, int dy)
{
    return {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
}

bool Inside(const PixelBox& box, const PixelBox& chart)
{
    return box.Left >= chart.Left && box.Top >= chart.Top && box.Right <= chart.Right &&
           box.Bottom <= chart.Bottom;
}

// The shifts tried for one label, in order of preference; the gap and the steps
// are times the pixel ratio.
std::vector<std::array<int, 2>> Candidates(const LabelRequest& r, DeviceRatio ratio)
{
    const int gap = DeviceLength(kBesideGap, ratio);
    const int step = DeviceLength(kRingStep, ratio);
    const int width = r.Label.Right - r.Label.Left;
    const int height = r.Label.Bottom - r.Label.Top;
    const int middleY = r.Marker.Top + (r.Marker.Bottom - r.Marker.Top) / 2 - height / 2;
    std::vector<std::array<int, 2>> shifts = {
        {0, 0},
        {r.Marker.Right + gap - r.Label.Left, middleY - r.Label.Top},
        {r.Marker.Left - gap - width - r.Label.Left, middleY - r.Label.Top},
        {0, r.Marker.Top - gap - height - r.Label.Top},
    };
    for (int ring = 1; ring <= kRings; ++ring)
        for (const auto& d : kDirections)
            shifts.push_back({d[0] * ring * step, d[1] * ring * step});
    return shifts;
}

}  // namespace

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom &&
           a.Left < a.Right && a.Top < a.Bottom && b.Left < b.Right && b.Top < b.Bottom;
}

std::vector<LabelSpot> KeepLabelsClear(const std::vector<LabelRequest>& requests,
                                       const PixelBox& chart, DeviceRatio ratio)
{
    std::vector<LabelSpot> spots(requests.size());
    std::vector<PixelBox> placed;
    placed.reserve(requests.size());
    const auto free = [&](const PixelBox& box) {
        if (!Inside(box, chart)) return false;
        for (const LabelRequest& other : requests)
            if (Overlap(box, other.Marker)) return false;
        for (const PixelBox& label : placed)
            if (Overlap(box, label)) return false;
        return true;
    };
    const auto tryShift = [&](std::size_t k, int dx, int dy) {
        const PixelBox box = Shifted(requests[k].Label, dx, dy);
        if (!free(box)) return false;
        spots[k] = {true, dx, dy};
        placed.push_back(box);
        return true;
    };
    std::vector<bool> kept(requests.size(), false);
    for (const bool planets : {true, false})
        for (std::size_t k = 0; k < requests.size(); ++k)
            if (requests[k].Planet == planets && requests[k].Before)
                kept[k] = tryShift(k, requests[k].Before->first, requests[k].Before->second);
    const auto place = [&](std::size_t k) {
        for (const auto& shift : Candidates(requests[k], ratio))
            if (tryShift(k, shift[0], shift[1])) return;
    };
    for (const bool planets : {true, false})
        for (std::size_t k = 0; k < requests.size(); ++k)
            if (requests[k].Planet == planets && !kept[k]) place(k);
    return spots;
}
