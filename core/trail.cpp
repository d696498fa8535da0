// Trails and sight lines of a scene.
#include "core/trail.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/shown_position.h"

namespace {

// Halvings of a day between two places at most: about six minutes.
constexpr int kRefineDepth = 8;
// Two places this many device pixels apart or fewer need nothing between them.
constexpr int kShortChord = 2;
// A place between two others this far (device pixels) from their chord's middle
// or nearer is left out: the chord shows the path within a pixel.
constexpr double kBendPixels = 1;
// Trail points are held within the coordinate range of marker points.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;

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

void TrailSampler::Key(const Scene& scene)
{
    const bool same = projection_ && reference_.Width == scene.Width &&
                      reference_.Height == scene.Height && reference_.Scale == scene.Scale &&
                      reference_.View.Positions == scene.View.Positions &&
                      reference_.View.Distance == scene.View.Distance &&
                      reference_.View.PixelRatio == scene.View.PixelRatio &&
                      reference_.Names == scene.Names && reference_.Bodies == scene.Bodies;
    if (same) return;
    reference_ = Scene{};
    reference_.Names = scene.Names;
    reference_.Bodies = scene.Bodies;
    reference_.Scale = scene.Scale;
    reference_.Width = scene.Width;
    reference_.Height = scene.Height;
    reference_.View.Positions = scene.View.Positions;
    reference_.View.Distance = scene.View.Distance;
    reference_.View.PixelRatio = scene.View.PixelRatio;
    projection_.emplace(reference_);
    paths_.assign(scene.Bodies.size(), Path{});
}

PixelPoint TrailSampler::Place(std::size_t index, double day)
{
    reference_.DayNumber = day;
    return ShownMarkerPlace(reference_, *projection_, index).At;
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

    // Whole days from `from` while below `to`, with what lies between them and
    // up to the place `next` (if any): the days before the kept ones.
    const auto days = [&](double from, double to, const Sample* next) {
        scratch_.clear();
        std::vector<Sample> grid;
        for (double d = from; d < to; d += 1) grid.push_back({d, Place(index, d)});
        if (next) grid.push_back(*next);
        for (std::size_t k = 0; k < grid.size(); ++k) {
            if (k > 0) Refine(index, grid[k - 1], grid[k], 0, scratch_);
            if (!next || k + 1 < grid.size()) scratch_.push_back(grid[k]);
        }
    };
    if (samples.empty()) {
        days(first, last + 1, nullptr);
        samples.assign(scratch_.begin(), scratch_.end());
        return;
    }
    if (samples.front().Day > first) {
        const Sample front = samples.front();
        days(first, front.Day, &front);
        samples.insert(samples.begin(), scratch_.begin(), scratch_.end());
    }
    if (samples.back().Day < last) {
        // The kept last place leads the new days; it is not added again.
        const Sample back = samples.back();
        days(back.Day, last + 1, nullptr);
        samples.insert(samples.end(), scratch_.begin() + 1, scratch_.end());
    }
}

void TrailSampler::AddRun(TrailLine& line, PixelPoint at, double day, double shownDay, int days)
{
    const int shade =
        std::min(kTrailShades - 1, static_cast<int>((shownDay - day) * kTrailShades / days));
    if (line.Runs.empty()) {
        line.Runs.push_back({shade, {at}});
        return;
    }
    TrailRun& run = line.Runs.back();
    const PixelPoint before = run.Points.back();
    if (shade == run.Shade) {
        if (at != before) run.Points.push_back(at);
        return;
    }
    line.Runs.push_back({shade, {before, at}});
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

}  // namespace

const TrailFigure& TrailSampler::Figure(const Scene& scene)
{
    figure_.Trails.clear();
    figure_.Sights.clear();
    if (!HasTrails(scene)) return figure_;
    Key(scene);
    const int days = std::clamp(scene.Trail.Days, 0, kMaxTrailDays);
    const double last = scene.DayNumber;
    const double first = last - days;
    for (Path& path : paths_) path.Used = false;
    for (const std::size_t index : scene.Drawn) Bring(index, first, last);
    const std::optional<std::size_t> followed = scene.View.Followed;
    if (followed && *followed < paths_.size()) Bring(*followed, first, last);
    for (Path& path : paths_) {
        if (!path.Used) path.Samples = {};
    }

    // Places are kept Sun-centred; the scene's Sun may stand elsewhere.
    const PixelPoint sun = Projection(scene).SunPixel();
    const PixelPoint referenceSun = projection_->SunPixel();
    const PixelPoint shift{sun.X - referenceSun.X, sun.Y - referenceSun.Y};

    if (!followed || *followed >= paths_.size()) {
        if (days == 0) return figure_;
        for (const std::size_t index : scene.Drawn) {
            TrailLine& line = figure_.Trails.emplace_back();
            line.Color = scene.Bodies[index].Color;
            for (const Sample& s : paths_[index].Samples)
                AddRun(line, Sum(s.At, shift, {}, 1), s.Day, last, days);
        }
        return figure_;
    }

    // Seen from the followed body: each place less the followed body's place
    // of the same day, put where the followed body stands now.
    const std::deque<Sample>& from = paths_[*followed].Samples;
    const PixelPoint anchor = Sum(from.back().At, shift, {}, 1);
    if (days > 0) {
        TrailLine& sunLine = figure_.Trails.emplace_back();
        sunLine.Color = kSunTrailColor;
        for (const Sample& s : from)
            AddRun(sunLine, Sum(referenceSun, s.At, anchor, -1), s.Day, last, days);
        for (const std::size_t index : scene.Drawn) {
            if (index == *followed) continue;
            TrailLine& line = figure_.Trails.emplace_back();
            line.Color = scene.Bodies[index].Color;
            const std::deque<Sample>& body = paths_[index].Samples;
            std::size_t i = 0;
            std::size_t j = 0;
            while (i < body.size() || j < from.size()) {
                const double day = j >= from.size() || (i < body.size() && body[i].Day <= from[j].Day)
                                       ? body[i].Day
                                       : from[j].Day;
                const PixelPoint at =
                    Sum(PlaceOn(body, i, day), PlaceOn(from, j, day), anchor, -1);
                AddRun(line, at, day, last, days);
                if (i < body.size() && body[i].Day == day) ++i;
                if (j < from.size() && from[j].Day == day) ++j;
            }
        }
    }
    if (scene.Trail.SightLines) {
        for (const std::size_t index : scene.Drawn) {
            if (index == *followed) continue;
            figure_.Sights.push_back(
                {anchor, Sum(paths_[index].Samples.back().At, shift, {}, 1),
                 scene.Bodies[index].Color});
        }
    }
    return figure_;
}
