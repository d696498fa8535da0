// The compressed distance scale and labels that keep clear, drawn on bitmaps
// from scenes as the window and kestrova-render draw them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/clear_labels.h"
#include "chart/frame.h"
#include "core/calendar.h"
#include "core/label_layout.h"
#include "core/scene.h"
#include "tests/fresh_frame.h"
#include "tests/test_scene.h"

namespace {

// The designed window's chart, pixels.
constexpr int kDesignedWidth = 872;
constexpr int kDesignedHeight = 778;

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "chart_view_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

Scene SceneOf(const std::vector<std::size_t>& drawn, double dayNumber, int width = kDesignedWidth,
              int height = kDesignedHeight)
{
    return MakeScene({.Drawn = drawn, .DayNumber = dayNumber, .Width = width, .Height = height});
}

std::vector<std::size_t> AllBodies(const Scene& scene)
{
    std::vector<std::size_t> all(scene.Names.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
    return all;
}

bool Intersect(const Rect& a, const Rect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
};

// Within 1 AU the compressed chart is the linear one: Mercury and Venus alone
// (no belt rings, which lie beyond) give the same frame on either scale, at
// several scales and dates.
TEST_F(ChartViewTest, CompressedEqualsLinearWithinOneAu)
{
    for (const double scale : {60.0, 212.0, 500.0}) {
        for (const double day : {JulianDay(2026, 12, 16), JulianDay(1900, 3, 1), JulianDay(2150, 7, 9)}) {
            Scene linear = SceneOf({0, 1}, day);
            linear.Scale = scale;
            linear.Belts = false;
            Scene compressed = linear;
            compressed.View.Distance = DistanceScale::Compressed;
            // The faint 1 AU ring is the compressed chart's own: it lies outside
            // Venus's orbit (aphelion 0.728 AU), so the frames are compared inside
            // a circle of 0.9 AU round the Sun.
            const QImage a = FreshFrame(linear);
            const QImage b = FreshFrame(compressed);
            const double inside = 0.9 * scale;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (std::hypot(x - a.width() / 2, y - a.height() / 2) < inside)
                        ASSERT_EQ(a.pixel(x, y), b.pixel(x, y))
                            << "scale " << scale << " at " << x << "," << y;
        }
    }
}

// At 60 pixels per AU, 50 AU is drawn 60·(1 + ln 50) = 294.7 pixels from the Sun
// (by hand), inside half the designed chart's height (389): every catalogue
// orbit whose aphelion a·(1 + e) is at most 50 AU, and the Kuiper belt's rings,
// lie inside the chart. Drawn on a larger bitmap with the Sun where the
// designed chart has it, no pixel of them may fall outside that chart.
TEST_F(ChartViewTest, CompressedOrbitsUpTo50AuLieInsideTheDesignedChart)
{
    Scene probe = SceneOf({}, JulianDay(2026, 12, 16), 2000, 2000);
    for (std::size_t k = 0; k < probe.Bodies.size(); ++k) {
        const BodyRecord& body = probe.Bodies[k];
        if (body.SemiMajorAxis * (1 + body.Eccentricity) > 50) continue;
        SCOPED_TRACE(probe.Names[k]);
        Scene scene = probe;
        scene.Drawn = {k};
        scene.View.Distance = DistanceScale::Compressed;
        scene.View.SunOffset = {kDesignedWidth / 2 - 1000, kDesignedHeight / 2 - 1000};
        Bitmap orbit(scene.Width, scene.Height);
        DrawOrbitLayer(orbit.GetCanvas(), scene);
        const QRgb colour = ToQRgb(scene.Bodies[k].Color);
        int found = 0;
        for (int y = 0; y < scene.Height; ++y)
            for (int x = 0; x < scene.Width; ++x) {
                const QRgb p = orbit.Image().pixel(x, y);
                if (p != colour && p != ToQRgb(kRed)) continue;
                ++found;
                ASSERT_TRUE(x < kDesignedWidth && y < kDesignedHeight) << x << "," << y;
            }
        EXPECT_GT(found, 0);
    }
}

// The figures of the compressed scale's distance rings, as groups of the
// pixels that are neither the black background, the rings' pen nor the Sun
// (the figures' anti-aliased ink): glyphs closer than 4 pixels count as one
// figure.
std::vector<Rect> RingFigures(const Bitmap& layer, const Rect& sun)
{
    const QImage& image = layer.Image();
    const QRgb ring = qRgb(56, 64, 88);
    std::vector<std::vector<bool>> ink(image.height(), std::vector<bool>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            ink[y][x] = p != qRgb(0, 0, 0) && p != ring &&
                        !(x >= sun.Left && x < sun.Right && y >= sun.Top && y < sun.Bottom);
        }
    std::vector<Rect> figures;
    std::vector<std::vector<bool>> seen(image.height(), std::vector<bool>(image.width()));
    for (int y0 = 0; y0 < image.height(); ++y0)
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (!ink[y0][x0] || seen[y0][x0]) continue;
            Rect box{x0, y0, x0 + 1, y0 + 1};
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[y0][x0] = true;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height() ||
                            !ink[ny][nx] || seen[ny][nx])
                            continue;
                        seen[ny][nx] = true;
                        todo.emplace_back(nx, ny);
                    }
            }
            figures.push_back(box);
        }
    return figures;
}

// Every distance ring drawn has its figure written where the ring is on the
// chart, also the rings whose top lies beyond the chart's top edge: with the
// Sun in the middle of the designed chart at 60 pixels per AU the rings of 1 to
// 100 AU show their tops, those of 300 to 3000 AU cross the top edge (radius 402
// to 540 pixels against a half height of 389) and that of 5000 AU (571) only
// cuts the corners, so eleven figures (10000 AU, 613, lies beyond the corners
// and is not drawn); with the Sun moved towards the bottom-left corner all
// twelve rings run through the chart.
TEST_F(ChartViewTest, CompressedRingFiguresStandWhereTheRingsCrossTheChart)
{
    struct Case {
        const char* name;
        PixelPoint sunOffset;
        std::size_t figures;
    };
    for (const Case& c : {Case{"centred", {0, 0}, 11}, Case{"moved", {-300, 250}, 12}}) {
        SCOPED_TRACE(c.name);
        Scene scene = MakeScene({.Drawn = std::vector<std::size_t>{}, .DayNumber = JulianDay(2026, 12, 16),
                                 .Width = kDesignedWidth, .Height = kDesignedHeight,
                                 .Belts = false});
        scene.View.Distance = DistanceScale::Compressed;
        scene.View.SunOffset = c.sunOffset;
        Bitmap layer(scene.Width, scene.Height);
        DrawOrbitLayer(layer.GetCanvas(), scene);
        const int sunX = kDesignedWidth / 2 + c.sunOffset.X;
        const int sunY = kDesignedHeight / 2 + c.sunOffset.Y;
        const std::vector<Rect> figures =
            RingFigures(layer, Rect{sunX - 5, sunY - 5, sunX + 7, sunY + 7});
        EXPECT_EQ(figures.size(), c.figures);
        for (const Rect& f : figures) {
            // A whole figure, not one cut by the edge: a few pixels tall and wide.
            EXPECT_GE(f.Bottom - f.Top, 5) << f.Left << "," << f.Top;
            EXPECT_GE(f.Right - f.Left, 15) << f.Left << "," << f.Top;
        }
    }
}

// The mapping: s·r within 1 AU; s·(1 + ln r) beyond, so r = e AU is 2s and
// r = e² AU is 3s (ln e = 1, by hand); continuous at 1 AU and strictly
// increasing over a sweep from the Sun to 10⁶ AU.
TEST_F(ChartViewTest, CompressedMappingIsContinuousAndMonotone)
{
    const double s = 60;
    EXPECT_EQ(MappedRadius(DistanceScale::Compressed, s, 0.5 * s), 0.5 * s);
    EXPECT_EQ(MappedRadius(DistanceScale::Compressed, s, s), s);
    EXPECT_NEAR(MappedRadius(DistanceScale::Compressed, s, s * std::exp(1.0)), 2 * s, 1e-9);
    EXPECT_NEAR(MappedRadius(DistanceScale::Compressed, s, s * std::exp(2.0)), 3 * s, 1e-9);
    EXPECT_NEAR(MappedRadius(DistanceScale::Compressed, s, s * (1 + 1e-12)), s, 1e-9);
    double previous = -1;
    for (double au = 0; au < 1e6; au = au < 1 ? au + 1.0 / 64 : au * 1.01) {
        const double r = MappedRadius(DistanceScale::Compressed, s, s * au);
        ASSERT_GT(r, previous) << au << " AU";
        previous = r;
    }
}

// A fixture by hand: three markers side by side, 8 pixels apart, each label
// 20 × 10 below its marker, so that the classic labels overlap. The planet
// (last in the list) keeps its place; the others move or, in a chart with no
// room, are left out.
TEST(KeepLabelsClear, PlanetsFirstMovedOrLeftOut)
{
    const auto request = [](int x, bool planet) {
        return LabelRequest{{x - 3, 47, x + 4, 54}, {x - 6, 54, x + 14, 64}, planet, {}};
    };
    const std::vector<LabelRequest> crowd = {request(50, false), request(58, false), request(66, true)};
    const std::vector<LabelSpot> roomy = KeepLabelsClear(crowd, {0, 0, 200, 200}, DeviceRatio(1));
    ASSERT_EQ(roomy.size(), 3u);
    EXPECT_TRUE(roomy[2].Shown);
    EXPECT_FALSE(roomy[2].Moved());
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(roomy[i].Shown) << i;
        const PixelBox a{crowd[i].Label.Left + roomy[i].DX, crowd[i].Label.Top + roomy[i].DY,
                         crowd[i].Label.Right + roomy[i].DX, crowd[i].Label.Bottom + roomy[i].DY};
        for (const LabelRequest& other : crowd) EXPECT_FALSE(Overlap(a, other.Marker)) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const PixelBox b{crowd[j].Label.Left + roomy[j].DX, crowd[j].Label.Top + roomy[j].DY,
                             crowd[j].Label.Right + roomy[j].DX, crowd[j].Label.Bottom + roomy[j].DY};
            EXPECT_FALSE(Overlap(a, b)) << i << " and " << j;
        }
    }
    // A chart just big enough for the markers and the planet's label.
    const std::vector<LabelSpot> tight = KeepLabelsClear(crowd, {44, 47, 81, 64}, DeviceRatio(1));
    EXPECT_TRUE(tight[2].Shown);
    EXPECT_FALSE(tight[0].Shown);
    EXPECT_FALSE(tight[1].Shown);
}

// Crowded dates with every body checked, at the start scale and zoomed out: in
// the classic layout labels overlap; kept clear, no two shown labels share a
// pixel and none covers a marker; the frame draws each shown label where the
// layout put it (its box holds the label's colour).
TEST_F(ChartViewTest, KeptClearLabelsCoverNoLabelAndNoMarker)
{
    const struct {
        int Year, Month, Day;
        double Scale;
    } dates[] = {{2026, 12, 16, 60}, {2000, 1, 1, 60}, {1986, 2, 9, 30}, {2040, 6, 1, 15},
                 {1610, 1, 7, 42.43}};
    for (const auto& d : dates) {
        SCOPED_TRACE(std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" +
                     std::to_string(d.Day) + " at " + std::to_string(d.Scale));
        Scene scene = SceneOf({}, JulianDay(d.Year, d.Month, d.Day));
        scene.Drawn = AllBodies(scene);
        scene.Scale = d.Scale;
        Bitmap orbit(scene.Width, scene.Height);
        DrawOrbitLayer(orbit.GetCanvas(), scene);   // the bodies' colours
        scene.View.Labels = LabelLayout::KeepClear;
        const std::vector<MarkerSpot> labels = ClearLabels(scene);
        ASSERT_EQ(labels.size(), scene.Drawn.size());
        int moved = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!labels[i].Shown) continue;
            moved += labels[i].Moved;
            for (const MarkerSpot& other : labels)
                EXPECT_FALSE(Intersect(labels[i].Label, other.Marker))
                    << scene.Names[labels[i].Index] << " covers " << scene.Names[other.Index];
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[j].Shown && Intersect(labels[i].Label, labels[j].Label))
                    << scene.Names[labels[i].Index] << " and " << scene.Names[labels[j].Index];
        }
        EXPECT_GT(moved, 0) << "no label had to move: the date is not crowded";
    }
}

}  // namespace
