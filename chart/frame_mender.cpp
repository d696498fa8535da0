// A frame mended from one day to the next where its markers moved.
#include "chart/frame_mender.h"

#include <algorithm>

#include "chart/frame.h"

namespace {

// Pixels that joining two changed rectangles into their bounding box may add:
// every rectangle costs a request to the window system and a round of clipping
// there, about as much as copying this many pixels more.
constexpr std::int64_t kJoinSlack = 64 * 64;

bool Empty(const Rect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

std::int64_t Area(const Rect& r)
{
    return (std::int64_t{r.Right} - r.Left) * (std::int64_t{r.Bottom} - r.Top);
}

bool Intersect(const Rect& a, const Rect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

Rect Intersection(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
}

Rect Bounds(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
}

// A box moved by (dx, dy) pixels. Label corners are held within ±2^30 and labels
// are a few thousand pixels at most, so the sums fit an int.
Rect Moved(const Rect& r, PixelPoint by)
{
    return Rect{r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

}  // namespace

// The selected list is read as DrawBodyMarkers reads it: element 0 is the count,
// bounded by the list's length, and indexes without a body or a name are passed over.
void FrameMender::Compose(Canvas& frame, const Canvas& orbitLayer, const Rect& paintRect,
                          const ChartGeometry& chart, const std::vector<std::string>& names,
                          const std::vector<BodyRecord>& bodies,
                          const std::vector<std::int32_t>& selected, double dayNumber)
{
    composed_ = false;
    frame_ = &frame;
    orbitLayer_ = &orbitLayer;
    frameWidth_ = frame.Image().width();
    frameHeight_ = frame.Image().height();
    paintRect_ = paintRect;
    chart_ = chart;
    selected_ = selected;
    bodies_.clear();
    const std::size_t count =
        selected.empty() || selected[0] <= 0
            ? 0
            : std::min(static_cast<std::size_t>(selected[0]), selected.size() - 1);
    for (std::size_t k = 1; k <= count; ++k) {
        const std::int32_t index = selected[k];
        if (index < 0 || static_cast<std::size_t>(index) >= bodies.size() ||
            static_cast<std::size_t>(index) >= names.size())
            continue;
        Body body;
        body.Index = static_cast<std::size_t>(index);
        body.Name = names[body.Index];
        body.Where = PlacementOf(body.Name);
        body.Color = bodies[body.Index].Color;
        body.Label = QString::fromStdString(BodyLabel(body.Name));
        body.LabelBox = frame.TextBox(0, 0, body.Label);
        bodies_.push_back(std::move(body));
    }

    frame.CopyRect(paintRect, orbitLayer, paintRect);
    shown_.clear();
    for (const Body& body : bodies_) {
        const Shown shown = Place(body, chart, bodies[body.Index], dayNumber);
        DrawBodyMarker(frame, body.Where, body.Color, shown.At, body.Label);
        shown_.push_back(shown);
    }
    next_.resize(shown_.size());
    changed_.reserve(2 * shown_.size());
    composed_ = true;
}

const std::vector<Rect>& FrameMender::Mend(Canvas& frame, const Canvas& orbitLayer,
                                           const Rect& paintRect, const ChartGeometry& chart,
                                           const std::vector<std::string>& names,
                                           const std::vector<BodyRecord>& bodies,
                                           const std::vector<std::int32_t>& selected,
                                           double dayNumber)
{
    changed_.clear();
    if (!composed_ || !SameScene(frame, orbitLayer, paintRect, chart, names, bodies, selected)) {
        Compose(frame, orbitLayer, paintRect, chart, names, bodies, selected, dayNumber);
        changed_.push_back(paintRect);
        return changed_;
    }

    for (std::size_t k = 0; k < bodies_.size(); ++k) {
        next_[k] = Place(bodies_[k], chart, bodies[bodies_[k].Index], dayNumber);
        if (next_[k].At == shown_[k].At) continue;
        // A body that moved a little changes one box round both places.
        if (Intersect(shown_[k].Box, next_[k].Box)) {
            AddChanged(Bounds(shown_[k].Box, next_[k].Box));
        } else {
            AddChanged(shown_[k].Box);
            AddChanged(next_[k].Box);
        }
    }

    JoinNearbyRectangles();

    // Each changed rectangle is composed afresh on its own, so where two overlap
    // the pixels are simply composed twice, to the same result.
    for (const Rect& area : changed_) {
        frame.CopyRect(area, orbitLayer, area);
        frame.SetClip(area);
        for (std::size_t k = 0; k < bodies_.size(); ++k) {
            if (Intersect(next_[k].Box, area))
                DrawBodyMarker(frame, bodies_[k].Where, bodies_[k].Color, next_[k].At,
                               bodies_[k].Label);
        }
        frame.ClearClip();
    }
    shown_.swap(next_);
    return changed_;
}

bool FrameMender::SameScene(const Canvas& frame, const Canvas& orbitLayer, const Rect& paintRect,
                            const ChartGeometry& chart, const std::vector<std::string>& names,
                            const std::vector<BodyRecord>& bodies,
                            const std::vector<std::int32_t>& selected) const
{
    if (&frame != frame_ || &orbitLayer != orbitLayer_ || frame.Image().width() != frameWidth_ ||
        frame.Image().height() != frameHeight_ || paintRect != paintRect_ ||
        chart.CenterX != chart_.CenterX || chart.CenterY != chart_.CenterY ||
        chart.Scale != chart_.Scale || selected != selected_)
        return false;
    return std::all_of(bodies_.begin(), bodies_.end(), [&](const Body& body) {
        return body.Index < bodies.size() && body.Index < names.size() &&
               bodies[body.Index].Color == body.Color && names[body.Index] == body.Name;
    });
}

FrameMender::Shown FrameMender::Place(const Body& body, const ChartGeometry& chart,
                                      const BodyRecord& record, double dayNumber) const
{
    Shown shown;
    shown.At = MarkerPoint(chart, body.Name, record, dayNumber);
    shown.Box = MarkerBox(body.Where, shown.At);
    if (!Empty(body.LabelBox))
        shown.Box = Bounds(shown.Box, Moved(body.LabelBox, LabelCorner(shown.At)));
    return shown;
}

void FrameMender::AddChanged(const Rect& box)
{
    const Rect area = Intersection(box, paintRect_);
    if (!Empty(area)) changed_.push_back(area);
}

// Pairs are joined until no pair is worth joining; each join removes a rectangle,
// so this ends after at most as many joins as there are rectangles.
void FrameMender::JoinNearbyRectangles()
{
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            for (std::size_t j = i + 1; j < changed_.size();) {
                const Rect both = Bounds(changed_[i], changed_[j]);
                if (Area(both) <= Area(changed_[i]) + Area(changed_[j]) + kJoinSlack) {
                    changed_[i] = both;
                    changed_[j] = changed_.back();
                    changed_.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
}
