// A frame mended from one day to the next where its markers moved.
#include "chart/frame_mender.h"

#include <algorithm>
#include <cstdlib>

#include "chart/frame.h"
#include "chart/trail_pass.h"
#include "core/shown_position.h"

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

void FrameMender::Compose(Canvas& frame, const Canvas& orbitLayer, const Scene& scene,
                          PixelPoint layerOrigin, PixelPoint frameOrigin)
{
    composed_ = false;
    trailsKept_ = false;
    frameOrigin_ = frameOrigin;
    frame_ = &frame;
    orbitLayer_ = &orbitLayer;
    frameWidth_ = frame.Image().width();
    frameHeight_ = frame.Image().height();
    scene_ = scene;
    pass_ = MarkerPass(scene_);

    // The frame's drawn area, from the layer under it: the chart's top-left pixel
    // lies at frameOrigin in the frame and at layerOrigin in the layer.
    const bool larger = frameWidth_ > scene.DeviceWidth() || frameHeight_ > scene.DeviceHeight();
    area_ = larger ? Rect{0, 0, frameWidth_, frameHeight_}
                   : Rect{0, 0, scene.DeviceWidth(), scene.DeviceHeight()};
    const Rect source = Moved(area_, LayerShift(layerOrigin));
    const TrailFigure& trails = trails_.Figure(scene_);
    if (TrailsOnLayer(scene_)) {
        if (!trailLayer_ || trailLayer_->Width() != frameWidth_ ||
            trailLayer_->Height() != frameHeight_)
            trailLayer_ = std::make_unique<Bitmap>(frameWidth_, frameHeight_);
        Canvas& layered = trailLayer_->GetCanvas();
        layered.CopyRect(area_, orbitLayer, source);
        DrawTrails(layered, trails, frameOrigin_);
        frame.CopyRect(area_, layered, area_);
        trailPixels_.Forget();
    } else {
        // A followed body's trails stay put in the frame while the orbit layer
        // moves under them: their pixels are kept, and only a new day's segments
        // drawn, over the sight lines, which move.
        trailLayer_.reset();
        frame.CopyRect(area_, orbitLayer, source);
        DrawSightLines(frame, trails, frameOrigin_);
        if (trails.Segments.empty()) {
            trailPixels_.Forget();
        } else if (trailPixels_.Bring(trails, scene.DeviceWidth(), scene.DeviceHeight())) {
            trailPixels_.Put(frame, frameOrigin_);
            trailsKept_ = KeepsTrailPixels(scene_);
        } else {
            DrawTrails(frame, trails, frameOrigin_);
        }
    }
    shown_.clear();
    if (scene.View.Labels != LabelLayout::AsPlaced) {
        // Labels laid out together move with each other: every frame is whole.
        shown_ = pass_.Spots(scene_);
        DrawMarkerSpots(frame, scene_, pass_, shown_);
        composed_ = true;
        return;
    }
    const Projection projection(scene_);
    for (std::size_t k = 0; k < pass_.Size(); ++k) {
        const MarkerSpot spot = Place(k, projection);
        DrawMarkerSpot(frame, spot, scene_.Bodies[spot.Index].Color, pass_.Text(k));
        shown_.push_back(spot);
    }
    next_.resize(shown_.size());
    changed_.reserve(2 * shown_.size());
    composed_ = true;
}

const std::vector<Rect>& FrameMender::Mend(Canvas& frame, const Canvas& orbitLayer,
                                           const Scene& scene, PixelPoint layerOrigin,
                                           PixelPoint frameOrigin)
{
    changed_.clear();
    // The scene last shown is compared whole but for the Sun's offset.
    const PixelPoint shownOffset = scene_.View.SunOffset;
    const bool sameLayer = SameLayerBesidesOffset(scene, scene_);
    // The frame moves when the Sun moves in it: by the offset's move, less the
    // move of the chart's window in the frame.
    const std::int64_t sunX = std::int64_t{scene.View.SunOffset.X} + frameOrigin.X;
    const std::int64_t sunY = std::int64_t{scene.View.SunOffset.Y} + frameOrigin.Y;
    const std::int64_t dx = sunX - (std::int64_t{shownOffset.X} + frameOrigin_.X);
    const std::int64_t dy = sunY - (std::int64_t{shownOffset.Y} + frameOrigin_.Y);
    const bool moved = dx != 0 || dy != 0;
    // Trails are mended on their layer, with the Sun where it was; a followed
    // body's from their kept pixels, with the Sun where it was in the frame.
    const bool layered = TrailsOnLayer(scene);
    const bool keptPixels = !layered && KeepsTrailPixels(scene);
    const bool trailsKept = layered       ? TrailsOnLayer(scene_) && trailLayer_ && !moved
                            : keptPixels ? trailsKept_ && KeepsTrailPixels(scene_) && !moved
                                         : !HasTrails(scene) && !HasTrails(scene_);
    const bool mendable = composed_ && &frame == frame_ && &orbitLayer == orbitLayer_ &&
                          frame.Image().width() == frameWidth_ &&
                          frame.Image().height() == frameHeight_ && sameLayer &&
                          scene.View.Labels == LabelLayout::AsPlaced && trailsKept;
    if (!mendable || (moved && !FollowOffset(frame, dx, dy))) {
        Compose(frame, orbitLayer, scene, layerOrigin, frameOrigin);
        changed_.assign(1, area_);
        return changed_;
    }
    if (layered) {
        const TrailFigure& trails = trails_.Figure(scene);
        trailPixels_.Forget();
        if (trails.Whole) {
            Compose(frame, orbitLayer, scene, layerOrigin, frameOrigin);
            changed_.assign(1, area_);
            return changed_;
        }
        // What the day added goes on the trail layer, and is mended from there.
        trailBoxes_.clear();
        DrawTrailSegments(trailLayer_->GetCanvas(), trails, trails.Kept, frameOrigin, trailBoxes_);
        for (const Rect& box : trailBoxes_) AddChanged(box);
    }
    if (keptPixels) {
        const TrailFigure& trails = trails_.Figure(scene);
        if (!trailPixels_.Grows(trails)) {
            Compose(frame, orbitLayer, scene, layerOrigin, frameOrigin);
            changed_.assign(1, area_);
            return changed_;
        }
        // The trails move with the chart's window in the frame: where they were
        // the layer comes back, and they go where the window is now, with a new
        // day's segments, once the markers' boxes are mended (below).
        const PixelPoint toLayer{layerOrigin.X - frameOrigin.X, layerOrigin.Y - frameOrigin.Y};
        trailPixels_.Erase(frame, frameOrigin_, orbitLayer, toLayer);
        trailPixels_.Bring(trails, scene.DeviceWidth(), scene.DeviceHeight());
    }

    scene_.View.SunOffset = scene.View.SunOffset;
    frameOrigin_ = frameOrigin;
    scene_.DayNumber = scene.DayNumber;
    scene_.Trail = scene.Trail;
    const Projection projection(scene_);
    for (std::size_t k = 0; k < pass_.Size(); ++k) {
        next_[k] = Place(k, projection);
        if (!keptPixels && next_[k].At == shown_[k].At && next_[k].Fill == shown_[k].Fill &&
            next_[k].ErrorRadius == shown_[k].ErrorRadius)
            continue;
        // A body that moved a little changes one box round both places.
        if (Intersect(shown_[k].Cover, next_[k].Cover)) {
            AddChanged(Bounds(shown_[k].Cover, next_[k].Cover));
        } else {
            AddChanged(shown_[k].Cover);
            AddChanged(next_[k].Cover);
        }
    }
    JoinNearbyRectangles();

    // Each changed rectangle is composed afresh on its own, so where two overlap
    // the pixels are simply composed twice, to the same result.
    const Canvas& under = layered ? trailLayer_->GetCanvas() : orbitLayer;
    const PixelPoint shift = layered ? PixelPoint{} : LayerShift(layerOrigin);
    if (keptPixels) {
        // Every marker's box, where it was and where it is, gets the layer back;
        // then the trails go over it and every marker over them, in order, as a
        // whole composition draws them.
        for (const Rect& area : changed_) frame.CopyRect(area, under, Moved(area, shift));
        trailPixels_.Put(frame, frameOrigin_);
        for (std::size_t k = 0; k < pass_.Size(); ++k)
            DrawMarkerSpot(frame, next_[k], scene_.Bodies[next_[k].Index].Color, pass_.Text(k));
        shown_.swap(next_);
        changed_.assign(1, area_);
        return changed_;
    }
    for (const Rect& area : changed_) {
        frame.CopyRect(area, under, Moved(area, shift));
        frame.SetClip(area);
        for (std::size_t k = 0; k < pass_.Size(); ++k) {
            if (Intersect(next_[k].Cover, area))
                DrawMarkerSpot(frame, next_[k], scene_.Bodies[next_[k].Index].Color,
                               pass_.Text(k));
        }
        frame.ClearClip();
    }
    shown_.swap(next_);
    // A moved frame changed everywhere.
    if (moved) changed_.assign(1, area_);
    return changed_;
}

bool FrameMender::TrailsOnLayer(const Scene& scene)
{
    return HasTrails(scene) && !scene.View.Followed;
}

bool FrameMender::KeepsTrailPixels(const Scene& scene)
{
    return scene.Trail.Days > 0 && scene.View.Followed && !scene.Trail.SightLines;
}

PixelPoint FrameMender::LayerShift(PixelPoint layerOrigin) const
{
    return {layerOrigin.X - frameOrigin_.X, layerOrigin.Y - frameOrigin_.Y};
}

bool FrameMender::FollowOffset(Canvas& frame, std::int64_t dx, std::int64_t dy)
{
    const int width = area_.Right;
    const int height = area_.Bottom;
    // Above one device pixel to a chart pixel the Sun's device pixel is rounded
    // from the offset, so a move is not a whole-pixel shift: such a frame is
    // composed whole.
    if (scene_.View.PixelRatio != 1) return false;
    if (std::abs(dx) >= width || std::abs(dy) >= height) return false;
    const PixelPoint by{static_cast<int>(dx), static_cast<int>(dy)};
    frame.Scroll(by.X, by.Y);
    for (MarkerSpot& shown : shown_) {
        shown.At = {shown.At.X + by.X, shown.At.Y + by.Y};
        shown.Cover = Moved(shown.Cover, by);
    }
    // The strips the move uncovered: whole columns, then whole rows.
    if (by.X > 0) AddChanged(Rect{0, 0, by.X, height});
    if (by.X < 0) AddChanged(Rect{width + by.X, 0, width, height});
    if (by.Y > 0) AddChanged(Rect{0, 0, width, by.Y});
    if (by.Y < 0) AddChanged(Rect{0, height + by.Y, width, height});
    return true;
}

MarkerSpot FrameMender::Place(std::size_t k, const Projection& projection) const
{
    // The trails found the place already, Sun-centred, for most placements as it
    // stands in any chart.
    if (const std::optional<MarkerPlace> place =
            trails_.ShownPlace(pass_.IndexOf(k), scene_.DayNumber))
        return pass_.Spot(k, *place, frameOrigin_);
    return pass_.Spot(k, scene_, projection, frameOrigin_);
}

void FrameMender::AddChanged(const Rect& box)
{
    const Rect area = Intersection(box, area_);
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
