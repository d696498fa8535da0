// The chart at a device pixel ratio above 1: the same geometry with every length
// times the ratio and lines one device pixel wide, not the classic chart enlarged.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/clear_labels.h"
#include "chart/frame.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/scene.h"
#include "tests/gui_environment.h"
#include "tests/image_difference.h"
#include "tests/test_scene.h"

namespace {

// An even chart, so that doubling its size doubles its middle exactly.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kScale = 60;
constexpr int kEarth = 2;

Scene ChartOf(int width, int height, double scale, double ratio)
{
    return MakeScene({.DayNumber = JulianDay(2026, 12, 16), .Width = width, .Height = height,
                      .Scale = scale, .PixelRatio = ratio});
}

struct Drawn {
    std::unique_ptr<Bitmap> Orbits;
    std::unique_ptr<Bitmap> Frame;
};

Drawn Draw(Scene& scene)
{
    Drawn d{std::make_unique<Bitmap>(scene.DeviceWidth(), scene.DeviceHeight()),
            std::make_unique<Bitmap>(scene.DeviceWidth(), scene.DeviceHeight(),
                                     DeviceRatio(scene.View.PixelRatio))};
    DrawOrbitLayer(d.Orbits->GetCanvas(), scene);
    SetFrameFont(d.Frame->GetCanvas(), DeviceRatio(scene.View.PixelRatio));
    ComposeFrame(d.Frame->GetCanvas(), d.Orbits->GetCanvas(), scene);
    return d;
}

// Smallest box round the pixels in which two images differ, within a box.
Rect Differences(const QImage& a, const QImage& b, const Rect& within)
{
    return DifferenceOf(a, b, within).Box;
}

TEST(PixelRatio, AtRatioTwoTheOrbitsAreThoseOfTheDoubledGeometryOnePixelWide)
{
    Scene hidpi = ChartOf(kWidth, kHeight, kScale, 2);
    Scene doubled = ChartOf(2 * kWidth, 2 * kHeight, 2 * kScale, 1);
    ASSERT_EQ(hidpi.DeviceWidth(), 2 * kWidth);
    ASSERT_EQ(hidpi.DeviceHeight(), 2 * kHeight);
    const Drawn a = Draw(hidpi);
    const Drawn b = Draw(doubled);
    // Orbits and belt rings land on the very pixels of a chart of twice the size
    // at twice the scale (lines of one pixel there, so of one device pixel
    // here); only the Sun differs, drawn twice as large: 18 pixels across
    // (2 × 9) round the middle (400, 300), from 8 before it to 10 after it
    // (the box's right column and bottom row left out, as Ellipse takes it).
    const Rect all{0, 0, 2 * kWidth, 2 * kHeight};
    const Rect sun = Differences(a.Orbits->Image(), b.Orbits->Image(), all);
    EXPECT_EQ(sun, (Rect{400 - 8, 300 - 8, 400 + 10, 300 + 10}))
        << sun.Left << "," << sun.Top << "," << sun.Right << "," << sun.Bottom;

    // Not the classic chart enlarged: halving by taking every other pixel and
    // doubling again loses the thin lines.
    const QImage& shown = a.Frame->Image();
    const QImage blocky = shown.scaled(kWidth, kHeight).scaled(2 * kWidth, 2 * kHeight);
    EXPECT_GT(DifferenceOf(shown, blocky).Count, 1000);
    EXPECT_EQ(shown.devicePixelRatio(), 2.0) << "Qt shows the frame one to one";
}

TEST(PixelRatio, AFollowedBodyAtRatioTwoIsTheDoubledGeometryWithTheOffsetDoubled)
{
    // The offset is in chart pixels: at ratio 2 the Sun moves two device pixels
    // for each, so the chart is the doubled one with the offset doubled.
    Scene hidpi = ChartOf(kWidth, kHeight, kScale, 2);
    hidpi.View.Followed = kEarth;
    ASSERT_TRUE(FollowBody(hidpi));
    const PixelPoint offset = hidpi.View.SunOffset;
    Scene doubled = ChartOf(2 * kWidth, 2 * kHeight, 2 * kScale, 1);
    doubled.View.SunOffset = {2 * offset.X, 2 * offset.Y};
    const ChartGeometry g = hidpi.Geometry();
    EXPECT_EQ(g.CenterX, 2 * (kWidth / 2 + offset.X));
    EXPECT_EQ(g.CenterY, 2 * (kHeight / 2 + offset.Y));

    // The Earth within half a chart pixel (one device pixel) of the middle
    // device pixel (400, 300).
    const PixelPoint earth = SceneMarkerPoint(hidpi, kEarth);
    EXPECT_LE(std::abs(earth.X - kWidth), 1) << earth.X;
    EXPECT_LE(std::abs(earth.Y - kHeight), 1) << earth.Y;

    // The orbits land where the doubled chart has them; only the Sun, twice as
    // large, differs (the box of the first test, moved with the Sun).
    const Drawn a = Draw(hidpi);
    const Drawn b = Draw(doubled);
    const Rect sun = Differences(a.Orbits->Image(), b.Orbits->Image(), Rect{0, 0, 2 * kWidth, 2 * kHeight});
    EXPECT_EQ(sun, (Rect{g.CenterX - 8, g.CenterY - 8, g.CenterX + 10, g.CenterY + 10}))
        << sun.Left << "," << sun.Top << "," << sun.Right << "," << sun.Bottom;
}

TEST(PixelRatio, LabelsKeepClearOverTheWholeDeviceChart)
{
    // Every body at a scale that crowds the inner ones, at ratio 2: each label
    // shown lies inside the device chart and covers no marker and no other
    // label; labels right of and below the chart's size in chart pixels are
    // shown too, as the device chart is twice as large.
    Scene scene = ChartOf(kWidth, kHeight, 30, 2);
    scene.Drawn.clear();
    for (std::size_t k = 0; k < scene.Names.size(); ++k) scene.Drawn.push_back(k);
    scene.View.Labels = LabelLayout::KeepClear;
    scene.View.Distance = DistanceScale::Compressed;
    const Drawn d = Draw(scene);
    const std::vector<MarkerSpot> labels = ClearLabels(scene);
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    int shown = 0;
    bool beyondHalf = false;
    for (const MarkerSpot& label : labels) {
        SCOPED_TRACE(scene.Names[label.Index]);
        // The marker box 7 or 8 pixels across at ratio 1: 14 or 16 device pixels.
        EXPECT_GE(label.Marker.Right - label.Marker.Left, 14);
        if (!label.Shown) continue;
        ++shown;
        EXPECT_GE(label.Label.Left, 0);
        EXPECT_GE(label.Label.Top, 0);
        EXPECT_LE(label.Label.Right, 2 * kWidth);
        EXPECT_LE(label.Label.Bottom, 2 * kHeight);
        beyondHalf = beyondHalf || label.Label.Right > kWidth || label.Label.Bottom > kHeight;
        for (const MarkerSpot& other : labels) {
            EXPECT_FALSE(overlap(label.Label, other.Marker)) << scene.Names[other.Index];
            if (&other != &label && other.Shown)
                EXPECT_FALSE(overlap(label.Label, other.Label)) << scene.Names[other.Index];
        }
    }
    EXPECT_GT(shown, 5);
    EXPECT_TRUE(beyondHalf);
    EXPECT_EQ(d.Frame->Image().size(), QSize(2 * kWidth, 2 * kHeight));
}

TEST(PixelRatio, MarkersAndLabelsTakeTheRatioTimesTheirSize)
{
    // Earth alone, at ratios 1 and 2: its marker box 7 pixels across at 1 and
    // 14 at 2, its label's top-left corner 6 left of and 4 below the marker
    // point at 1, and 12 and 8 at 2; the label's font 11 pixels high at 1
    // (8 points at 96 per inch), 22 at 2.
    struct Row {
        double ratio;
        int box;
        PixelPoint labelOffset;
        int fontPixels;
    };
    for (const Row& r : {Row{1, 7, {-6, 4}, 11}, Row{2, 14, {-12, 8}, 22}, Row{1.5, 10, {-9, 6}, 16}}) {
        SCOPED_TRACE(r.ratio);
        const PixelPoint at{100, 100};
        const Rect box = MarkerBox(Placement::Planet, at, DeviceRatio(r.ratio));
        EXPECT_EQ(box.Right - box.Left, r.box);
        EXPECT_EQ(box.Bottom - box.Top, r.box);
        const PixelPoint corner = LabelCorner(at, DeviceRatio(r.ratio));
        EXPECT_EQ(corner.X - at.X, r.labelOffset.X);
        EXPECT_EQ(corner.Y - at.Y, r.labelOffset.Y);
        EXPECT_EQ(ChartFont("Verdana", 8, DeviceRatio(r.ratio)).pixelSize(), r.fontPixels);
    }

    // On the frame: the Earth's white label (its bright pixels) at ratio 2 is about twice as high as at 1.
    const auto labelHeight = [](double ratio) {
        Scene scene = ChartOf(kWidth, kHeight, kScale, ratio);
        scene.Drawn = {kEarth};
        scene.Belts = false;
        const Drawn d = Draw(scene);
        const PixelPoint at = MarkerPoint(scene.Geometry(), scene.Names[kEarth],
                                          scene.Bodies[kEarth], scene.DayNumber);
        const PixelPoint corner = LabelCorner(at, DeviceRatio(ratio));
        int top = INT32_MAX;
        int bottom = INT32_MIN;
        const QImage& frame = d.Frame->Image();
        const int reach = static_cast<int>(30 * ratio);   // beyond the label's glyphs, pixels
        for (int y = std::max(corner.Y, 0); y < std::min(corner.Y + reach, frame.height()); ++y)
            for (int x = std::max(corner.X, 0); x < std::min(corner.X + 2 * reach, frame.width()); ++x)
                if (qRed(frame.pixel(x, y)) > 128 && qGreen(frame.pixel(x, y)) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        return bottom - top;
    };
    const int one = labelHeight(1);
    const int two = labelHeight(2);
    ASSERT_GT(one, 4);
    EXPECT_GE(two, 2 * one - 2);
    EXPECT_LE(two, 2 * one + 2);
}

TEST(PixelRatio, RatioOneIsTheClassicScene)
{
    // The classic geometry: the middle (width / 2, height / 2) at the scale.
    Scene scene = ChartOf(871, 777, kScale, 1);
    const ChartGeometry g = scene.Geometry();
    EXPECT_EQ(g.CenterX, 435);
    EXPECT_EQ(g.CenterY, 388);
    EXPECT_EQ(g.Scale, kScale);
    EXPECT_EQ(scene.DeviceWidth(), 871);
    // At 1.5: the middle times 1.5, ties to even (435 · 1.5 = 652.5 → 652,
    // 388 · 1.5 = 582), the size rounded up (1306.5 → 1307).
    scene.View.PixelRatio = 1.5;
    const ChartGeometry h = scene.Geometry();
    EXPECT_EQ(h.CenterX, 652);
    EXPECT_EQ(h.CenterY, 582);
    EXPECT_EQ(h.Scale, 90);
    EXPECT_EQ(scene.DeviceWidth(), 1307);
    EXPECT_EQ(scene.DeviceHeight(), 1166);
}

}  // namespace
