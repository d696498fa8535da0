// Trails and sight lines: their places against the positions table, the shape
// of a fast comet's path, Mars' loop seen from a followed Earth, the shades, and
// frames with trails kept from tick to tick against frames composed afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_pipeline.h"
#include "chart/frame.h"
#include "core/calendar.h"
#include "core/position_table.h"
#include "core/shown_position.h"
#include "core/tick.h"
#include "core/trail.h"
#include "tests/fresh_frame.h"
#include "tests/gui_environment.h"
#include "tests/test_scene.h"

namespace {

constexpr std::size_t kEarth = 2;
constexpr std::size_t kMars = 3;
constexpr std::size_t kJupiter = 4;
constexpr std::size_t kHalley = 18;

std::vector<PixelPoint> PointsOf(const TrailLine& line)
{
    std::vector<PixelPoint> points;
    for (const TrailRun& run : line.Runs)
        for (const PixelPoint& p : run.Points)
            if (points.empty() || points.back() != p) points.push_back(p);
    return points;
}

bool Contains(const std::vector<PixelPoint>& points, PixelPoint p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

// The pixel of the positions table's row of a body on a day (Sun-centred scene).
PixelPoint RowPixel(Scene scene, std::size_t index, double day)
{
    scene.DayNumber = day;
    scene.View.Followed.reset();
    scene.View.SunOffset = {};
    scene.Drawn = {index};
    const std::vector<PositionRow> rows = PositionRows(scene, "");
    return {rows.at(0).X, rows.at(0).Y};
}

double DistanceToSegment(double px, double py, PixelPoint a, PixelPoint b)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((px - a.X) * dx + (py - a.Y) * dy) / length, 0.0, 1.0);
    return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

// True when two segments cross at a point inside both.
bool Cross(PixelPoint a, PixelPoint b, PixelPoint c, PixelPoint d)
{
    const auto side = [](PixelPoint p, PixelPoint q, PixelPoint r) {
        const long long v = static_cast<long long>(q.X - p.X) * (r.Y - p.Y) -
                            static_cast<long long>(q.Y - p.Y) * (r.X - p.X);
        return (v > 0) - (v < 0);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

}  // namespace

// Sun-centred, every whole day's place of a trail is the positions table's pixel
// of the body on that day, in both positions models, on both distance scales,
// panned and at a pixel ratio of 2; the newest run, in the body's own colour,
// ends at the marker.
TEST(TrailTest, ATrailRunsThroughTheBodysPlacesOfEachDay)
{
    struct Case {
        const char* Name;
        std::size_t Body;
        PositionsModel Positions;
        DistanceScale Distance;
        int Days;
        double Ratio;
        PixelPoint Offset;
    };
    const Case cases[] = {
        {"Earth, sky, a month", kEarth, PositionsModel::Sky, DistanceScale::Linear, 30, 1, {}},
        {"Earth, catalogue, a year, panned", kEarth, PositionsModel::Catalogue,
         DistanceScale::Linear, 365, 1, {40, -25}},
        {"Mars, sky, compressed, ratio 2", kMars, PositionsModel::Sky, DistanceScale::Compressed,
         200, 2, {}},
        {"Halley, sky, a year", kHalley, PositionsModel::Sky, DistanceScale::Linear, 365, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene = MakeScene({.Drawn = std::vector<std::size_t>{c.Body},
                                 .DayNumber = JulianDay(1986, 3, 1),
                                 .SunOffset = c.Offset,
                                 .Positions = c.Positions,
                                 .PixelRatio = c.Ratio});
        scene.View.Distance = c.Distance;
        scene.Trail.Days = c.Days;
        TrailSampler sampler;
        const TrailFigure& figure = sampler.Figure(scene);
        ASSERT_EQ(figure.Trails.size(), 1u);
        EXPECT_TRUE(figure.Sights.empty());
        const std::vector<PixelPoint> points = PointsOf(figure.Trails[0]);
        const PixelPoint sun = Projection(scene).SunPixel();
        for (int k = 0; k <= c.Days; ++k) {
            const PixelPoint row = RowPixel(scene, c.Body, scene.DayNumber - k);
            // The table is Sun-centred; the trail is where the scene's Sun is.
            const PixelPoint centred = Projection(MakeScene({.PixelRatio = c.Ratio})).SunPixel();
            const PixelPoint expected{row.X + sun.X - centred.X, row.Y + sun.Y - centred.Y};
            ASSERT_TRUE(Contains(points, expected)) << "day " << k << " back";
        }
        const TrailRun& newest = figure.Trails[0].Runs.back();
        EXPECT_EQ(newest.Shade, 0);
        EXPECT_EQ(newest.Points.back(), ShownMarkerPlace(scene, c.Body).At);
        EXPECT_EQ(figure.Trails[0].Runs.front().Shade, kTrailShades - 1);
    }
}

// Halley through its 1986 perihelion at the largest scale moves tens of pixels
// a day round a tight bend: the trail keeps within a pixel and a half of its
// path at every quarter hour, so it shows no corners.
TEST(TrailTest, AFastCometsTrailFollowsItsPathWithoutCorners)
{
    Scene scene = MakeScene({.Drawn = std::vector<std::size_t>{kHalley},
                             .DayNumber = JulianDay(1986, 2, 25),
                             .Scale = kMaximumScale,
                             .Positions = PositionsModel::Sky});
    scene.Trail.Days = 30;
    TrailSampler sampler;
    const std::vector<PixelPoint> points = PointsOf(sampler.Figure(scene).Trails.at(0));
    const double first = scene.DayNumber - scene.Trail.Days;
    double worst = 0;
    for (double day = first; day <= scene.DayNumber; day += 1.0 / 96) {
        const SkyPosition sky = SkyPositionOf(scene.Names[kHalley], day);
        ASSERT_TRUE(sky.Available);
        const ChartGeometry g = scene.Geometry();
        const double px = g.CenterX + sky.X * g.Scale;
        const double py = g.CenterY - sky.Y * g.Scale;
        double nearest = 1e300;
        for (std::size_t k = 1; k < points.size(); ++k)
            nearest = std::min(nearest, DistanceToSegment(px, py, points[k - 1], points[k]));
        worst = std::max(worst, nearest);
    }
    EXPECT_LE(worst, 1.5);
}

// Seen from a followed Earth through the opposition of 13 October 2020, Mars'
// trail is the difference of the two bodies' places of each day, put where the
// Earth stands now, and it crosses itself: the retrograde loop. The Sun's trail
// goes round the Earth, and the sight lines start at it.
TEST(TrailTest, MarsSeenFromAFollowedEarthLoops)
{
    Scene scene = MakeScene({.Drawn = std::vector<std::size_t>{kEarth, kMars, kJupiter},
                             .DayNumber = JulianDay(2020, 12, 20),
                             .Scale = 150,
                             .Positions = PositionsModel::Sky});
    scene.View.Followed = kEarth;
    FollowBody(scene);
    scene.Trail = {300, true};
    TrailSampler sampler;
    const TrailFigure& figure = sampler.Figure(scene);
    // The Sun's, Mars' and Jupiter's trails; none for the followed Earth.
    ASSERT_EQ(figure.Trails.size(), 3u);
    EXPECT_EQ(figure.Trails[0].Color, kSunTrailColor);
    const PixelPoint earthNow = ShownMarkerPlace(scene, kEarth).At;
    EXPECT_EQ(earthNow, (PixelPoint{kDesignedChartWidth / 2, kDesignedChartHeight / 2}));
    const std::vector<PixelPoint> mars = PointsOf(figure.Trails[1]);
    for (int k = 0; k <= scene.Trail.Days; ++k) {
        const double day = scene.DayNumber - k;
        const PixelPoint m = RowPixel(scene, kMars, day);
        const PixelPoint e = RowPixel(scene, kEarth, day);
        ASSERT_TRUE(Contains(mars, {m.X - e.X + earthNow.X, m.Y - e.Y + earthNow.Y}))
            << "day " << k << " back";
    }
    bool crosses = false;
    for (std::size_t i = 1; i < mars.size() && !crosses; ++i)
        for (std::size_t j = i + 2; j < mars.size() && !crosses; ++j)
            crosses = Cross(mars[i - 1], mars[i], mars[j - 1], mars[j]);
    EXPECT_TRUE(crosses);
    // The Sun seen from the Earth: about 1 AU away all along.
    for (const PixelPoint& p : PointsOf(figure.Trails[0]))
        EXPECT_NEAR(std::hypot(p.X - earthNow.X, p.Y - earthNow.Y), scene.Scale, 0.03 * scene.Scale);
    ASSERT_EQ(figure.Sights.size(), 2u);
    EXPECT_EQ(figure.Sights[0].From, earthNow);
    EXPECT_EQ(figure.Sights[0].To, ShownMarkerPlace(scene, kMars).At);
}

// A sampler kept over ticks forward, backward, by several days, across a pan and
// a change of the followed body gives the figure a fresh one gives.
TEST(TrailTest, KeptPlacesGiveTheFigureOfFreshOnes)
{
    Scene scene = MakeScene({.Drawn = EveryBody(), .DayNumber = JulianDay(2026, 12, 17),
                             .Positions = PositionsModel::Sky});
    scene.Trail.Days = 60;
    TrailSampler kept;
    const auto same = [](const TrailFigure& a, const TrailFigure& b) {
        if (a.Trails.size() != b.Trails.size() || a.Sights.size() != b.Sights.size()) return false;
        for (std::size_t k = 0; k < a.Trails.size(); ++k) {
            if (a.Trails[k].Color != b.Trails[k].Color ||
                a.Trails[k].Runs.size() != b.Trails[k].Runs.size())
                return false;
            for (std::size_t r = 0; r < a.Trails[k].Runs.size(); ++r)
                if (a.Trails[k].Runs[r].Shade != b.Trails[k].Runs[r].Shade ||
                    a.Trails[k].Runs[r].Points != b.Trails[k].Runs[r].Points)
                    return false;
        }
        for (std::size_t k = 0; k < a.Sights.size(); ++k)
            if (a.Sights[k].From != b.Sights[k].From || a.Sights[k].To != b.Sights[k].To)
                return false;
        return true;
    };
    const int steps[] = {1, 1, 1, 7, 7, -3, -3, 30, 90, -200, 1};
    int tick = 0;
    for (const int step : steps) {
        ++tick;
        scene.DayNumber += step;
        if (tick == 5) scene.View.SunOffset = {30, 12};
        if (tick == 7) {
            scene.View.Followed = kMars;
            scene.Trail.SightLines = true;
        }
        if (tick == 9) scene.View.Followed = kEarth;
        FollowBody(scene);
        TrailSampler fresh;
        ASSERT_TRUE(same(kept.Figure(scene), fresh.Figure(scene))) << "tick " << tick;
    }
}

// Without trails (no days, or sight lines with no body followed) the figure is
// empty and the frame is the frame of a scene without trail options; the shades
// step each channel down by a quarter.
TEST(TrailTest, NoTrailsDrawNothing)
{
    Scene scene = MakeScene({.DayNumber = JulianDay(2026, 12, 17)});
    const QImage plain = FreshFrame(scene);
    scene.Trail.SightLines = true;
    EXPECT_FALSE(HasTrails(scene));
    TrailSampler sampler;
    EXPECT_TRUE(sampler.Figure(scene).Trails.empty());
    EXPECT_EQ(FreshFrame(scene), plain);
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 0), RgbColor(255, 128, 4));
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 1), RgbColor(191, 96, 3));
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 3), RgbColor(63, 32, 1));
}

// The pipeline's frames with trails, ticked Sun-centred, while following (a
// layer with a margin) and at a pixel ratio of 2, equal frames composed afresh
// on every tick, and a tick with trails changes the whole chart.
TEST(TrailTest, TickedFramesWithTrailsEqualFreshOnes)
{
    struct Case {
        const char* Name;
        std::optional<std::size_t> Followed;
        PositionsModel Positions;
        double Ratio;
        int Step;
    };
    const Case cases[] = {
        {"Sun-centred, catalogue", std::nullopt, PositionsModel::Catalogue, 1, 1},
        {"Earth followed, catalogue", kEarth, PositionsModel::Catalogue, 1, 1},
        {"Earth followed, sky, ratio 2", kEarth, PositionsModel::Sky, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene = MakeScene({.Drawn = EveryBody(), .DayNumber = JulianDay(2027, 1, 10),
                                 .Positions = c.Positions, .PixelRatio = c.Ratio});
        scene.View.Followed = c.Followed;
        scene.Trail = {365, true};
        FollowBody(scene);
        ChartPipeline pipeline(scene.DeviceWidth(), scene.DeviceHeight(), c.Ratio);
        pipeline.DrawLayer(scene);
        ASSERT_TRUE(pipeline.Compose(scene));
        ASSERT_EQ(pipeline.Window(), FreshFrame(scene));
        FieldDate date{10, 1, 2027};
        for (int tick = 1; tick <= 12; ++tick) {
            const TickChange change = Tick(scene, date, c.Step);
            const std::vector<Rect> changed = pipeline.Advance(scene, change);
            ASSERT_EQ(pipeline.Window(), FreshFrame(scene)) << "tick " << tick;
            EXPECT_EQ(changed, (std::vector<Rect>{Rect{0, 0, scene.DeviceWidth(),
                                                       scene.DeviceHeight()}}))
                << "tick " << tick;
        }
    }
}
