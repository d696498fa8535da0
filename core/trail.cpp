// Trails and sight lines of a scene.
#include "core/trail.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/shown_position.h"

namespace {

// Halvings of a day between two places at most: about six minutes.
constexpr int kRefineDepth = 8;
// Two places this many device pixels apart or fewer need nothing between them:
// a chord this short strays a pixel from its arc only where the path bends
// round a radius of a few pixels.
constexpr int kShortChord = 8;
// A place between two others this far (device pixels) from their chord's middle
// or nearer is left out: the chord shows the path within a pixel.
constexpr double kBendPixels = 1;
// A trail's next vertex is at least this many device pixels across or down from
// the one before: the places between stay within a pixel and a half of it.
constexpr std::int64_t kVertexPixels = 2;
// Trail points are held within the coordinate range of marker points.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;
// A sky-model marker place is moved with the Sun when it lies this near the
// chart's corner on both charts, its error ring (on the compressed scale) below
// kRingLimit pixels.
constexpr std::int64_t kShiftLimit = std::int64_t{1} << 28;
constexpr int kRingLimit = 1 << 27;

int Held(std::int64_t v)
{
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

PixelPoint Sum(PixelPoint a, PixelPoint b, PixelPoint c, int signB)
{
    return {Held(std::int64_t{a.X} + signB * std::int64_t{b.X} + c.X),
            Held(std::int64_t{a.Y} + signB * std::int64_t{b.Y} + c.Y)};
}

}  // namespace

bool HasTrails(const Scene& scene)
{
    return scene.Trail.Days > 0 || (scene.Trail.SightLines && scene.View.Followed.has_value());
}

bool TrailSampler::Key(const Scene& scene)
{
    const bool same = projection_ && reference_.Width == scene.Width &&
                      reference_.Height == scene.Height && reference_.Scale == scene.Scale &&
                      reference_.View.Positions == scene.View.Positions &&
                      reference_.View.Distance == scene.View.Distance &&
                      reference_.View.PixelRatio == scene.View.PixelRatio &&
                      reference_.Names == scene.Names && reference_.Bodies == scene.Bodies &&
                      reference_.Added == scene.Added;
    if (same) return false;
    reference_ = Scene{};
    reference_.Names = scene.Names;
    reference_.Bodies = scene.Bodies;
    reference_.Added = scene.Added;
    reference_.Scale = scene.Scale;
    reference_.Width = scene.Width;
    reference_.Height = scene.Height;
    reference_.View.Positions = scene.View.Positions;
    reference_.View.Distance = scene.View.Distance;
    reference_.View.PixelRatio = scene.View.PixelRatio;
    projection_.emplace(reference_);
    paths_.assign(scene.Bodies.size(), Path{});
    return true;
}

PixelPoint TrailSampler::Place(std::size_t index, double day)
{
    reference_.DayNumber = day;
    const MarkerPlace place = ShownMarkerPlace(reference_, *projection_, index);
    if (day == last_) {
        paths_[index].Shown = place;
        paths_[index].ShownDay = day;
    }
    return place.At;
}

std::optional<MarkerPlace> TrailSampler::ShownPlace(std::size_t index, double dayNumber) const
{
    if (!shownValid_ || dayNumber != last_ || index >= paths_.size()) return std::nullopt;
    const Path& path = paths_[index];
    if (!path.Shown || path.ShownDay != last_) return std::nullopt;
    MarkerPlace place = *path.Shown;
    if (sceneSun_ == referenceSun_) return place;
    const ChartGeometry& chart = projection_->Geometry();
    if (reference_.View.Positions == PositionsModel::Sky && !place.FellBack) {
        // A sky position's pixel is the Sun's plus an offset of its own, held;
        // so is the point its error ring is measured to, which on the compressed
        // scale must not be held on either chart: within 2^27 pixels of a point
        // 2^28 or nearer the middle, it is not.
        const auto near = [](PixelPoint p) {
            return std::abs(std::int64_t{p.X}) <= kShiftLimit &&
                   std::abs(std::int64_t{p.Y}) <= kShiftLimit;
        };
        const PixelPoint moved{
            HoldCoordinate(std::int64_t{place.At.X} + sceneSun_.X - chart.CenterX),
            HoldCoordinate(std::int64_t{place.At.Y} + sceneSun_.Y - chart.CenterY)};
        if (!near(place.At) || !near(moved)) return std::nullopt;
        if (place.ErrorRadius >= kRingLimit && reference_.View.Distance != DistanceScale::Linear)
            return std::nullopt;
        place.At = moved;
        return place;
    }
    const std::optional<PixelPoint> moved =
        MovedMarkerPoint(chart, sceneSun_, reference_.View.Distance, reference_.Names[index],
                         reference_.Bodies[index], place.At);
    if (!moved) return std::nullopt;
    place.At = *moved;
    return place;
}

void TrailSampler::Refine(std::size_t index, const Sample& a, const Sample& b, int depth,
                          std::vector<Sample>& out)
{
    const std::int64_t dx = std::int64_t{b.At.X} - a.At.X;
    const std::int64_t dy = std::int64_t{b.At.Y} - a.At.Y;
    if (depth >= kRefineDepth || (std::abs(dx) <= kShortChord && std::abs(dy) <= kShortChord))
        return;
    const Sample m{(a.Day + b.Day) / 2, Place(index, (a.Day + b.Day) / 2)};
    const double ex = m.At.X - (static_cast<double>(a.At.X) + b.At.X) / 2;
    const double ey = m.At.Y - (static_cast<double>(a.At.Y) + b.At.Y) / 2;
    if (ex * ex + ey * ey <= kBendPixels * kBendPixels) return;
    Refine(index, a, m, depth + 1, out);
    out.push_back(m);
    Refine(index, m, b, depth + 1, out);
}

void TrailSampler::Bring(std::size_t index, double first, double last)
{
    Path& path = paths_[index];
    path.Used = true;
    std::deque<Sample>& samples = path.Samples;
    const double offset = last - path.GridDay;
    if (samples.empty() || offset != std::floor(offset) || samples.back().Day < first ||
        samples.front().Day > last) {
        samples.clear();
    }
    while (!samples.empty() && samples.front().Day < first) samples.pop_front();
    while (!samples.empty() && samples.back().Day > last) samples.pop_back();
    path.GridDay = last;

    // The whole days from `from` while below `to`, with what lies between them,
    // after the known place `before` (if any, itself left out: it is kept) and up
    // to the known place `next` (if any, itself left out).
    const auto days = [&](const Sample* before, double from, double to, const Sample* next) {
        scratch_.clear();
        grid_.clear();
        if (before) grid_.push_back(*before);
        for (double d = from; d < to; d += 1) grid_.push_back({d, Place(index, d)});
        if (next) grid_.push_back(*next);
        for (std::size_t k = 0; k < grid_.size(); ++k) {
            if (k > 0) Refine(index, grid_[k - 1], grid_[k], 0, scratch_);
            if ((!before || k > 0) && (!next || k + 1 < grid_.size()))
                scratch_.push_back(grid_[k]);
        }
    };
    if (samples.empty()) {
        days(nullptr, first, last + 1, nullptr);
        samples.assign(scratch_.begin(), scratch_.end());
        return;
    }
    if (samples.front().Day > first) {
        const Sample front = samples.front();
        days(nullptr, first, front.Day, &front);
        samples.insert(samples.begin(), scratch_.begin(), scratch_.end());
    }
    if (samples.back().Day < last) {
        // The kept last place leads the new days; it is not found nor added again.
        const Sample back = samples.back();
        days(&back, back.Day + 1, last + 1, nullptr);
        samples.insert(samples.end(), scratch_.begin(), scratch_.end());
    }
}

namespace {

// The place of a path on a day within its days: its own, or the straight line
// between its neighbours; i is the first sample not before the day.
template <typename Samples>
PixelPoint PlaceOn(const Samples& samples, std::size_t i, double day)
{
    if (i < samples.size() && samples[i].Day == day) return samples[i].At;
    const auto& a = samples[i - 1];
    const auto& b = samples[i];
    const double w = (day - a.Day) / (b.Day - a.Day);
    return {static_cast<int>(std::lround(a.At.X + w * (static_cast<double>(b.At.X) - a.At.X))),
            static_cast<int>(std::lround(a.At.Y + w * (static_cast<double>(b.At.Y) - a.At.Y)))};
}

// The first sample on or after a day.
template <typename Samples>
std::size_t FirstFrom(const Samples& samples, double day)
{
    return static_cast<std::size_t>(
        std::lower_bound(samples.begin(), samples.end(), day,
                         [](const auto& s, double d) { return s.Day < d; }) -
        samples.begin());
}

}  // namespace

void TrailSampler::AddSegments(std::size_t owner, double after)
{
    const ColorValue color = owner == kSun ? kSunTrailColor : colors_[owner];
    std::optional<PixelPoint>& vertex = vertices_[owner == kSun ? vertices_.size() - 1 : owner];
    const auto add = [&](PixelPoint at, double day) {
        if (day <= after) return;
        if (!vertex) {
            vertex = at;
            return;
        }
        // A place within a pixel of the last vertex adds nothing that shows.
        if (std::abs(std::int64_t{at.X} - vertex->X) < kVertexPixels &&
            std::abs(std::int64_t{at.Y} - vertex->Y) < kVertexPixels)
            return;
        const double part = std::floor(day / bucketDays_);
        const int shade = std::min(
            kTrailShades - 1, static_cast<int>((bucket_ - part) * kTrailShades / kTrailBuckets));
        pending_.push_back({{*vertex, at, TrailShade(color, shade)},
                            static_cast<std::int64_t>(std::ceil(day - first_))});
        vertex = at;
    };
    // Each trail goes on from its last vertex with the places after the day
    // `after`, or starts at its first day.
    if (!followed_) {
        const std::deque<Sample>& body = paths_[owner].Samples;
        for (std::size_t i = FirstFrom(body, after); i < body.size(); ++i)
            add(Sum(body[i].At, shift_, {}, 1), body[i].Day);
        return;
    }
    const std::deque<Sample>& from = paths_[*followed_].Samples;
    if (owner == kSun) {
        for (std::size_t j = FirstFrom(from, after); j < from.size(); ++j)
            add(Sum(referenceSun_, from[j].At, anchor_, -1), from[j].Day);
        return;
    }
    // Seen from the followed body: each place less the followed body's place of
    // the same day, put where the followed body stands now, on the days of both.
    const std::deque<Sample>& body = paths_[owner].Samples;
    std::size_t i = FirstFrom(body, after);
    std::size_t j = FirstFrom(from, after);
    while (i < body.size() || j < from.size()) {
        const double day =
            j >= from.size() || (i < body.size() && body[i].Day <= from[j].Day) ? body[i].Day
                                                                                 : from[j].Day;
        add(Sum(PlaceOn(body, i, day), PlaceOn(from, j, day), anchor_, -1), day);
        if (i < body.size() && body[i].Day == day) ++i;
        if (j < from.size() && from[j].Day == day) ++j;
    }
}

void TrailSampler::PlacePending()
{
    // A stable counting sort by whole day: trails keep their order within a day.
    if (pending_.empty()) return;
    std::int64_t low = pending_.front().DayIndex;
    std::int64_t high = low;
    for (const Pending& p : pending_) {
        low = std::min(low, p.DayIndex);
        high = std::max(high, p.DayIndex);
    }
    counts_.assign(static_cast<std::size_t>(high - low + 2), 0);
    for (const Pending& p : pending_) ++counts_[static_cast<std::size_t>(p.DayIndex - low + 1)];
    for (std::size_t k = 1; k < counts_.size(); ++k) counts_[k] += counts_[k - 1];
    const std::size_t base = figure_.Segments.size();
    figure_.Segments.resize(base + pending_.size());
    for (const Pending& p : pending_)
        figure_.Segments[base + counts_[static_cast<std::size_t>(p.DayIndex - low)]++] = p.Segment;
    pending_.clear();
}

const TrailFigure& TrailSampler::Figure(const Scene& scene)
{
    figure_.Sights.clear();
    shownValid_ = false;
    if (!HasTrails(scene)) {
        figure_.Segments.clear();
        figure_.Whole = true;
        figure_.Kept = 0;
        drawn_.Valid = false;
        return figure_;
    }
    const bool fresh = Key(scene);
    const int days = std::clamp(scene.Trail.Days, 0, kMaxTrailDays);
    last_ = scene.DayNumber;
    // The span's parts, and the first whole day back from the shown one that
    // lies in the part a span before the shown day's.
    bucketDays_ = days > 0 ? static_cast<double>(days) / kTrailBuckets : 1;
    bucket_ = days > 0 ? std::floor(last_ / bucketDays_) : 0;
    const double start = days > 0 ? (bucket_ - kTrailBuckets) * bucketDays_ : last_;
    first_ = last_ - std::floor(last_ - start);
    for (Path& path : paths_) path.Used = false;
    for (const std::size_t index : scene.Drawn) Bring(index, first_, last_);
    followed_.reset();
    if (scene.View.Followed && *scene.View.Followed < paths_.size()) {
        followed_ = scene.View.Followed;
        Bring(*followed_, first_, last_);
    }
    for (Path& path : paths_) {
        if (!path.Used) path = Path{};
    }
    shownValid_ = true;

    // Places are kept Sun-centred; the scene's Sun may stand elsewhere.
    referenceSun_ = projection_->SunPixel();
    const PixelPoint sun = Projection(scene).SunPixel();
    sceneSun_ = sun;
    shift_ = {sun.X - referenceSun_.X, sun.Y - referenceSun_.Y};
    anchor_ = followed_ ? Sum(paths_[*followed_].Samples.back().At, shift_, {}, 1) : PixelPoint{};
    colors_.resize(scene.Bodies.size());
    for (std::size_t k = 0; k < scene.Bodies.size(); ++k) colors_[k] = scene.Bodies[k].Color;

    std::vector<std::size_t> owners;
    if (days > 0) {
        if (followed_) owners.push_back(kSun);
        for (const std::size_t index : scene.Drawn)
            if (index != followed_) owners.push_back(index);
    }
    const double walked = last_ - drawn_.Day;
    const bool grows = drawn_.Valid && !fresh && walked >= 0 && walked == std::floor(walked) &&
                       drawn_.First == first_ && drawn_.Days == days &&
                       drawn_.Bucket == bucket_ && drawn_.Owners == owners &&
                       drawn_.Followed == followed_ &&
                       // Seen from a followed body the places hang on where it
                       // stands now; Sun-centred, on where the Sun stands.
                       (followed_ ? drawn_.Anchor == anchor_ : drawn_.Shift == shift_);
    figure_.Whole = !grows;
    if (grows) {
        figure_.Kept = figure_.Segments.size();
        for (const std::size_t owner : owners) AddSegments(owner, drawn_.Day);
    } else {
        figure_.Kept = 0;
        figure_.Segments.clear();
        vertices_.assign(paths_.size() + 1, std::nullopt);
        for (const std::size_t owner : owners)
            AddSegments(owner, -std::numeric_limits<double>::infinity());
    }
    PlacePending();
    drawn_ = {true, last_, first_, days, bucket_, std::move(owners), followed_, anchor_, shift_};

    if (followed_ && scene.Trail.SightLines) {
        for (const std::size_t index : scene.Drawn) {
            if (index == *followed_) continue;
            figure_.Sights.push_back({anchor_, Sum(paths_[index].Samples.back().At, shift_, {}, 1),
                                      scene.Bodies[index].Color});
        }
    }
    return figure_;
}
