// Following a body moves the whole chart by whole pixels on each tick. The orbit
// layer is kept with a margin and drawn again only when the chart leaves it; the
// frame is kept the layer's size and mended where the markers moved in it, and
// the chart is its window. Whatever it does, each tick's chart must equal a frame
// composed afresh on an orbit layer drawn for the chart itself.
#include <gtest/gtest.h>

#include <QPainter>
#include <string>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/margin_frame.h"
#include "chart/margin_layer.h"
#include "core/calendar.h"
#include "core/scene.h"
#include "core/tick.h"
#include "tests/fresh_frame.h"
#include "tests/gui_environment.h"
#include "tests/test_scene.h"

namespace {

// The designed window's chart, pixels.
constexpr int kDesignedWidth = 872;
constexpr int kDesignedHeight = 778;
// Catalogue indexes.
constexpr std::size_t kMercury = 0;
constexpr std::size_t kEarth = 2;
constexpr std::size_t kMars = 3;
constexpr std::size_t kHalley = 18;

// Every catalogue body drawn, on a day, in the designed chart.
Scene AllBodiesOn(double dayNumber)
{
    return MakeScene({.Drawn = EveryBody(), .DayNumber = dayNumber, .Width = kDesignedWidth,
                      .Height = kDesignedHeight});
}

// Scroll moves each pixel by (dx, dy) and leaves the uncovered ones as they
// were: a 5 x 4 bitmap whose pixels are all different, checked against the
// move worked out pixel by pixel.
TEST(FollowFrameTest, ScrollMovesEveryPixelByTheOffset)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 4;
    const auto original = [](int x, int y) { return qRgb(x * 40, y * 60, 7); };
    const struct { int Dx, Dy; } cases[] = {{0, 0},  {1, 0},  {-2, 0}, {0, 1}, {0, -3},
                                            {2, 1},  {-1, 2}, {3, -1}, {-4, -3}, {5, 0}};
    for (const auto c : cases) {
        SCOPED_TRACE(std::to_string(c.Dx) + "," + std::to_string(c.Dy));
        Bitmap bitmap(kWidth, kHeight);
        QImage& image = const_cast<QImage&>(bitmap.Image());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, original(x, y));
        bitmap.GetCanvas().Scroll(c.Dx, c.Dy);
        const bool whole = std::abs(c.Dx) >= kWidth || std::abs(c.Dy) >= kHeight;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int fromX = x - c.Dx;
                const int fromY = y - c.Dy;
                const bool covered = !whole && fromX >= 0 && fromX < kWidth && fromY >= 0 &&
                                     fromY < kHeight;
                EXPECT_EQ(bitmap.Image().pixel(x, y),
                          covered ? original(fromX, fromY) : original(x, y))
                    << x << "," << y;
            }
    }
}

// A followed body over a run of ticks: the chart mended on the kept layer equals
// the frame composed on a fresh one after every tick, for bodies that move the
// chart a pixel a tick (or not at all on some ticks), past the layer's margin, or
// farther than the chart is wide; on both distance scales and with labels that
// keep clear. A screen that takes only the changed rectangles of each tick shows
// the same chart.
TEST(FollowFrameTest, FollowedFramesEqualFramesComposedAfresh)
{
    struct Case {
        const char* Name;
        std::size_t Followed;
        double Scale;         // pixels per AU
        int StepDays;
        int Margin;           // pixels
        DistanceScale Distance;
        LabelLayout Labels;
    };
    const Case cases[] = {
        {"Earth, a pixel a tick", kEarth, kStartScale, 1, 64, DistanceScale::Linear,
         LabelLayout::AsPlaced},
        {"Mars past a narrow margin, compressed", kMars, kStartScale, 3, 8,
         DistanceScale::Compressed, LabelLayout::AsPlaced},
        {"Earth with labels that keep clear", kEarth, 212, 2, 32, DistanceScale::Linear,
         LabelLayout::KeepClear},
        {"Halley, compressed, labels clear", kHalley, 500, 20, 64, DistanceScale::Compressed,
         LabelLayout::KeepClear},
        {"Mercury, farther than the chart", kMercury, kMaximumScale, 9, 64,
         DistanceScale::Linear, LabelLayout::AsPlaced},
    };
    constexpr int kTicks = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene = AllBodiesOn(JulianDay(1986, 1, 20));
        scene.Scale = c.Scale;
        scene.View.Distance = c.Distance;
        scene.View.Labels = c.Labels;
        scene.View.Followed = c.Followed;
        FollowBody(scene);
        MarginLayer layer;
        layer.Draw(scene, c.Margin);
        MarginFrame frame(scene.Width, scene.Height, DeviceRatio(1));
        frame.Compose(layer, scene);
        // Labels as placed are drawn over the whole layer, the others on the chart.
        EXPECT_EQ(frame.Frame().Width(),
                  scene.Width + (c.Labels == LabelLayout::AsPlaced ? 2 * c.Margin : 0));
        QImage screen = frame.Window().copy();
        ASSERT_EQ(screen, FreshFrame(scene));
        int moves = 0;
        for (int tick = 1; tick <= kTicks; ++tick) {
            const bool moved = MoveToDay(scene, scene.DayNumber + c.StepDays).ViewMoved;
            if (moved) {
                ++moves;
                layer.Follow(scene, c.Margin);
            }
            const std::vector<Rect> changed = frame.Mend(layer, scene);
            for (const Rect& r : changed) {
                QPainter painter(&screen);
                const QRect area(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(area.topLeft(), frame.Window(), area);
            }
            const QImage fresh = FreshFrame(scene);
            ASSERT_EQ(frame.Window(), fresh) << "tick " << tick;
            ASSERT_EQ(screen, fresh) << "tick " << tick;
            ASSERT_EQ(SceneMarkerPoint(scene, c.Followed),
                      (PixelPoint{kDesignedWidth / 2, kDesignedHeight / 2}))
                << "tick " << tick;
            // A moved chart is changed everywhere.
            if (moved)
                EXPECT_EQ(changed, (std::vector<Rect>{Rect{0, 0, scene.Width, scene.Height}}))
                    << "tick " << tick;
        }
        EXPECT_GT(moves, kTicks / 2);
    }
}

// The layer is kept while the chart stays within its margin and drawn again,
// ahead of the move, when the chart leaves it: Earth a pixel a tick against a
// margin of 4 pixels is drawn a few times, not on every tick; the chart's window
// into the layer is the layer drawn for the chart, pixel for pixel.
TEST(FollowFrameTest, TheLayerIsDrawnAgainOnlyWhenTheChartLeavesItsMargin)
{
    constexpr int kMargin = 4;
    constexpr int kTicks = 40;
    Scene scene = AllBodiesOn(JulianDay(2024, 3, 20));
    scene.View.Followed = kEarth;
    FollowBody(scene);
    MarginLayer layer;
    layer.Draw(scene, kMargin);
    int moves = 0;
    int draws = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        if (!MoveToDay(scene, scene.DayNumber + 1).ViewMoved) continue;
        ++moves;
        if (layer.Follow(scene, kMargin)) ++draws;
        Bitmap fresh(scene.Width, scene.Height);
        DrawOrbitLayer(fresh.GetCanvas(), scene);
        const PixelPoint origin = layer.Origin();
        ASSERT_EQ(layer.Layer()->Image().copy(origin.X, origin.Y, scene.Width, scene.Height),
                  fresh.Image())
            << "tick " << tick;
    }
    EXPECT_GT(draws, 0);
    EXPECT_LT(draws, moves / 2);
}

}  // namespace
