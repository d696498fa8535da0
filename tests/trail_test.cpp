// Trails and sight lines: their places against the positions table, the shape
// of a fast comet's path, Mars' loop seen from a followed Earth, the shades, and
// frames with trails kept from tick to tick against frames composed afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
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

bool ShadeOf(ColorValue shade, ColorValue color)
{
    for (int k = 0; k < kTrailShades; ++k)
        if (TrailShade(color, k) == shade) return true;
    return false;
}

// The polyline of the trail drawn in a colour's shades, oldest first.
std::vector<PixelPoint> PointsOf(const TrailFigure& figure, ColorValue color)
{
    std::vector<PixelPoint> points;
    for (const TrailSegment& s : figure.Segments) {
        if (!ShadeOf(s.Color, color)) continue;
        if (points.empty()) points.push_back(s.From);
        EXPECT_EQ(points.back(), s.From) << "a trail's segments join end to end";
        points.push_back(s.To);
    }
    return points;
}

std::vector<const TrailSegment*> SegmentsOf(const TrailFigure& figure, ColorValue color)
{
    std::vector<const TrailSegment*> segments;
    for (const TrailSegment& s : figure.Segments)
        if (ShadeOf(s.Color, color)) segments.push_back(&s);
    return segments;
}

double DistanceToSegment(double px, double py, PixelPoint a, PixelPoint b);

// The distance of a pixel from a polyline.
double DistanceTo(const std::vector<PixelPoint>& points, PixelPoint p)
{
    double nearest = points.empty() ? 1e300 : std::hypot(p.X - points[0].X, p.Y - points[0].Y);
    for (std::size_t k = 1; k < points.size(); ++k)
        nearest = std::min(nearest, DistanceToSegment(p.X, p.Y, points[k - 1], points[k]));
    return nearest;
}

// A trail passes over a place within a pixel of its last vertex.
constexpr double kTrailReach = 1.5;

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
// of the body on that day (a vertex, or within a pixel and a half of the trail), in both positions models, on both distance scales,
// panned and at a pixel ratio of 2; the newest segment, in the body's own colour,
// ends at the marker, and the oldest is in the faintest shade.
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
        EXPECT_TRUE(figure.Sights.empty());
        const ColorValue color = scene.Bodies[c.Body].Color;
        ASSERT_EQ(SegmentsOf(figure, color).size(), figure.Segments.size());
        const std::vector<PixelPoint> points = PointsOf(figure, color);
        const PixelPoint sun = Projection(scene).SunPixel();
        for (int k = 0; k <= c.Days; ++k) {
            const PixelPoint row = RowPixel(scene, c.Body, scene.DayNumber - k);
            // The table is Sun-centred; the trail is where the scene's Sun is.
            const PixelPoint centred = Projection(MakeScene({.PixelRatio = c.Ratio})).SunPixel();
            const PixelPoint expected{row.X + sun.X - centred.X, row.Y + sun.Y - centred.Y};
            ASSERT_LE(DistanceTo(points, expected), kTrailReach) << "day " << k << " back";
        }
        EXPECT_EQ(figure.Segments.back().Color, color);
        const PixelPoint marker = ShownMarkerPlace(scene, c.Body).At;
        EXPECT_LE(std::abs(figure.Segments.back().To.X - marker.X), 1);
        EXPECT_LE(std::abs(figure.Segments.back().To.Y - marker.Y), 1);
        EXPECT_EQ(figure.Segments.front().Color, TrailShade(color, kTrailShades - 1));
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
    const std::vector<PixelPoint> points =
        PointsOf(sampler.Figure(scene), scene.Bodies[kHalley].Color);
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
    EXPECT_TRUE(SegmentsOf(figure, scene.Bodies[kEarth].Color).empty());
    EXPECT_EQ(SegmentsOf(figure, kSunTrailColor).size() +
                  SegmentsOf(figure, scene.Bodies[kMars].Color).size() +
                  SegmentsOf(figure, scene.Bodies[kJupiter].Color).size(),
              figure.Segments.size());
    const PixelPoint earthNow = ShownMarkerPlace(scene, kEarth).At;
    EXPECT_EQ(earthNow, (PixelPoint{kDesignedChartWidth / 2, kDesignedChartHeight / 2}));
    const std::vector<PixelPoint> mars = PointsOf(figure, scene.Bodies[kMars].Color);
    for (int k = 0; k <= scene.Trail.Days; ++k) {
        const double day = scene.DayNumber - k;
        const PixelPoint m = RowPixel(scene, kMars, day);
        const PixelPoint e = RowPixel(scene, kEarth, day);
        ASSERT_LE(DistanceTo(mars, {m.X - e.X + earthNow.X, m.Y - e.Y + earthNow.Y}), kTrailReach)
            << "day " << k << " back";
    }
    bool crosses = false;
    for (std::size_t i = 1; i < mars.size() && !crosses; ++i)
        for (std::size_t j = i + 2; j < mars.size() && !crosses; ++j)
            crosses = Cross(mars[i - 1], mars[i], mars[j - 1], mars[j]);
    EXPECT_TRUE(crosses);
    // The Sun seen from the Earth: about 1 AU away all along.
    for (const PixelPoint& p : PointsOf(figure, kSunTrailColor))
        EXPECT_NEAR(std::hypot(p.X - earthNow.X, p.Y - earthNow.Y), scene.Scale, 0.03 * scene.Scale);
    ASSERT_EQ(figure.Sights.size(), 2u);
    EXPECT_EQ(figure.Sights[0].From, earthNow);
    EXPECT_EQ(figure.Sights[0].To, ShownMarkerPlace(scene, kMars).At);
}

// A sampler kept over ticks forward, backward, by several days, across a pan and
// a change of the followed body gives the figure a fresh one gives; a day
// forward within the same part of the span only adds segments at the end.
TEST(TrailTest, KeptPlacesGiveTheFigureOfFreshOnes)
{
    Scene scene = MakeScene({.Drawn = EveryBody(), .DayNumber = JulianDay(2026, 12, 17),
                             .Positions = PositionsModel::Sky});
    scene.Trail.Days = 60;
    TrailSampler kept;
    const auto same = [](const TrailFigure& a, const TrailFigure& b) {
        return a.Segments == b.Segments && a.Sights == b.Sights;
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
        const std::size_t before = kept.Figure(scene).Segments.size();
        TrailSampler fresh;
        ASSERT_TRUE(same(kept.Figure(scene), fresh.Figure(scene))) << "tick " << tick;
        // The same scene again adds nothing.
        EXPECT_FALSE(kept.Figure(scene).Whole) << "tick " << tick;
        EXPECT_EQ(kept.Figure(scene).Kept, before) << "tick " << tick;
    }
    // Day by day for a whole span: the figure grows but where a part of the span
    // ends and every shade moves on.
    scene.View.Followed.reset();
    scene.View.SunOffset = {};
    int whole = 0;
    for (int day = 0; day < scene.Trail.Days; ++day) {
        scene.DayNumber += 1;
        if (kept.Figure(scene).Whole) ++whole;
    }
    EXPECT_GE(whole, kTrailBuckets - 1);
    EXPECT_LE(whole, kTrailBuckets + 1);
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
    EXPECT_TRUE(sampler.Figure(scene).Segments.empty());
    EXPECT_EQ(FreshFrame(scene), plain);
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 0), RgbColor(255, 128, 4));
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 1), RgbColor(191, 96, 3));
    EXPECT_EQ(TrailShade(RgbColor(255, 128, 4), 3), RgbColor(63, 32, 1));
}

// A marker point moved with the Sun (how the markers take the trails' places) is
// the moved chart's own for every body on both distance scales, the empty-focus
// bodies' centres halved toward zero included: the Sun walks across both axes'
// zero, where halving toward zero turns, and out to the coordinates' limit,
// where a point moved is either the chart's own or not given.
TEST(TrailTest, MarkerPointsMovedWithTheSunAreTheMovedChartsOwn)
{
    const Scene scene = MakeScene({.DayNumber = JulianDay(1986, 2, 9)});
    const int limit = static_cast<int>(kCoordinateLimit);
    for (const DistanceScale distance : {DistanceScale::Linear, DistanceScale::Compressed}) {
        for (const double scale : {scene.Scale, scene.Scale / 8, 3 * scene.Scale}) {
            for (const PixelPoint from : {PixelPoint{436, 389}, PixelPoint{-701, 52}}) {
                const ChartGeometry chart{from.X, from.Y, scale};
                for (std::size_t index = 0; index < scene.Names.size(); ++index) {
                    SCOPED_TRACE(scene.Names[index] + ", scale " + std::to_string(scale));
                    const std::string& name = scene.Names[index];
                    const BodyRecord& body = scene.Bodies[index];
                    for (const double day : {scene.DayNumber, scene.DayNumber + 4000.5}) {
                        const PixelPoint at = MarkerPointOn(chart, distance, name, body, day);
                        const auto check = [&](PixelPoint sun, bool given) {
                            const std::optional<PixelPoint> moved =
                                MovedMarkerPoint(chart, sun, distance, name, body, at);
                            if (given) ASSERT_TRUE(moved.has_value()) << sun.X << ", " << sun.Y;
                            if (moved)
                                ASSERT_EQ(*moved, MarkerPointOn({sun.X, sun.Y, scale}, distance,
                                                                name, body, day))
                                    << sun.X << ", " << sun.Y;
                        };
                        for (int k = -1500; k <= 1500; k += 7) check({k, 5 - k * 3 / 2}, true);
                        check({limit - 3, 17}, false);
                        check({-limit, -limit + 1}, false);
                    }
                }
            }
        }
    }
}

// The pipeline's frames with trails, ticked Sun-centred (mended on the trail
// layer, composed whole where a part of the span ends; the markers taking the
// trails' places moved with the Sun), while following (a layer with a
// margin, the trails' pixels kept from tick to tick and, without sight lines,
// moved with the chart's window in a frame as large as the layer, which is drawn
// afresh when the view leaves it) and at a pixel ratio of 2,
// equal frames composed afresh on every tick, and so does a screen that
// repaints only what a tick changed. Halfway some runs are panned or zoomed, the
// layer drawn afresh, and run on.
TEST(TrailTest, TickedFramesWithTrailsEqualFreshOnes)
{
    enum class Halfway { Nothing, Pan, Zoom };
    struct Case {
        const char* Name;
        std::optional<std::size_t> Followed;
        PositionsModel Positions;
        double Ratio;
        int Step;
        bool Sights;
        int Days;
        Halfway Change;
        DistanceScale Distance;
    };
    const Case cases[] = {
        {"Sun-centred, catalogue", std::nullopt, PositionsModel::Catalogue, 1, 1, true, 365,
         Halfway::Nothing, DistanceScale::Linear},
        {"Sun-centred, sky, panned", std::nullopt, PositionsModel::Sky, 1, 1, false, 365,
         Halfway::Pan, DistanceScale::Linear},
        {"Sun-centred, catalogue, zoomed", std::nullopt, PositionsModel::Catalogue, 1, 2, false,
         30, Halfway::Zoom, DistanceScale::Linear},
        {"Earth followed, catalogue", kEarth, PositionsModel::Catalogue, 1, 1, true, 365,
         Halfway::Nothing, DistanceScale::Linear},
        {"Earth followed, catalogue, no sight lines, zoomed", kEarth, PositionsModel::Catalogue,
         1, 1, false, 365, Halfway::Zoom, DistanceScale::Linear},
        {"Earth followed, catalogue, no sight lines, 3 days a tick", kEarth,
         PositionsModel::Catalogue, 1, 3, false, 365, Halfway::Nothing, DistanceScale::Linear},
        {"Earth followed, month's trails", kEarth, PositionsModel::Catalogue, 1, 1, false, 30,
         Halfway::Nothing, DistanceScale::Linear},
        {"Earth followed, sight lines alone", kEarth, PositionsModel::Catalogue, 1, 1, true, 0,
         Halfway::Nothing, DistanceScale::Linear},
        {"Earth followed, sky, ratio 2", kEarth, PositionsModel::Sky, 2, 3, true, 365,
         Halfway::Nothing, DistanceScale::Linear},
        // The markers take the trails' Sun-centred places, moved with the Sun:
        // panned, and followed on both distance scales, an empty-focus body's
        // only on the compressed one; a comet followed.
        {"Sun-centred, catalogue, panned", std::nullopt, PositionsModel::Catalogue, 1, 1, false,
         365, Halfway::Pan, DistanceScale::Linear},
        {"Earth followed, catalogue, compressed", kEarth, PositionsModel::Catalogue, 1, 1, false,
         365, Halfway::Nothing, DistanceScale::Compressed},
        {"Earth followed, sky, compressed", kEarth, PositionsModel::Sky, 1, 2, false, 365,
         Halfway::Nothing, DistanceScale::Compressed},
        {"Halley followed, catalogue", kHalley, PositionsModel::Catalogue, 1, 1, false, 365,
         Halfway::Nothing, DistanceScale::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene = MakeScene({.Drawn = EveryBody(), .DayNumber = JulianDay(2027, 1, 10),
                                 .Positions = c.Positions, .PixelRatio = c.Ratio});
        scene.View.Followed = c.Followed;
        scene.View.Distance = c.Distance;
        scene.Trail = {c.Days, c.Sights};
        FollowBody(scene);
        ChartPipeline pipeline(scene.DeviceWidth(), scene.DeviceHeight(), DeviceRatio(c.Ratio));
        pipeline.DrawLayer(scene);
        ASSERT_TRUE(pipeline.Compose(scene));
        ASSERT_EQ(pipeline.Window(), FreshFrame(scene));
        FieldDate date{10, 1, 2027};
        // What a screen shows that repaints only the changed rectangles.
        QImage screen = pipeline.Window().copy();
        int layerDraws = 0;
        for (int tick = 1; tick <= 50; ++tick) {
            if (tick == 25 && c.Change != Halfway::Nothing) {
                if (c.Change == Halfway::Pan) scene.View.SunOffset = {37, -21};
                if (c.Change == Halfway::Zoom) scene.Scale *= 1.5;
                FollowBody(scene);
                pipeline.DrawLayer(scene);
                ASSERT_TRUE(pipeline.Compose(scene));
                screen = pipeline.Window().copy();
            }
            const TickChange change = Tick(scene, date, c.Step);
            const std::vector<Rect> changed = pipeline.Advance(scene, change);
            if (pipeline.LayerDrawn()) ++layerDraws;
            for (const Rect& r : changed) {
                QPainter painter(&screen);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(QPoint(r.Left, r.Top), pipeline.Window(),
                                  QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
            }
            const QImage fresh = FreshFrame(scene);
            ASSERT_EQ(pipeline.Window(), fresh) << "tick " << tick;
            ASSERT_EQ(screen, fresh) << "tick " << tick;
        }
        // Three days a tick, the followed Earth leaves the layer's margin.
        if (c.Followed && c.Step == 3 && c.Ratio == 1) EXPECT_GT(layerDraws, 0);
    }
}
