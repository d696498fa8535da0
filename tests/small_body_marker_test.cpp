// How the chart shows a small body's error estimate: the ring's radius from
// the estimate and the scale, and the dotted ring the marker draws.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/canvas.h"
#include "chart/marker_pass.h"
#include "core/catalogue.h"
#include "core/shown_position.h"
#include "ephemeris/sky.h"
#include "tests/gui_environment.h"
#include "tests/test_scene.h"

namespace {

constexpr ColorValue kRingColor = RgbColor(0, 160, 0);

// The distances from (cx, cy) of the pixels of a colour.
void ColourDistances(const Bitmap& bitmap, ColorValue color, int cx, int cy, double& nearest,
                     double& farthest, int& count)
{
    nearest = 1e9;
    farthest = 0;
    count = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Image().pixel(x, y) != ToQRgb(color)) continue;
            const double d = std::hypot(x - cx, y - cy);
            nearest = std::fmin(nearest, d);
            farthest = std::fmax(farthest, d);
            ++count;
        }
    }
}

}  // namespace

// Rows of (estimate, scale, distance scale, expected radius): the estimate in
// pixels on the linear scale, rounded half to even, and 0 below a pixel.
TEST(ErrorRing, RadiusIsTheEstimateAtTheChartsScale)
{
    struct Row {
        double errorAu;
        double scale;
        int expected;
    };
    const Row rows[] = {
        {0.05, 60, 3},     // 3.0 px
        {0.0125, 60, 0},   // 0.75 px: within a pixel, no ring
        {1.0 / 60, 60, 1}, // one pixel
        {0.0375, 100, 4},  // 3.75 px
        {0.025, 100, 2},   // 2.5 px: half to even
        {0, 60, 0},        // no estimate
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.errorAu);
        const Projection projection(400, 300, row.scale, ChartView{});
        SkyPosition sky;
        sky.Available = true;
        sky.X = 1.5;
        sky.Y = -0.5;
        sky.ErrorAu = row.errorAu;
        const PixelPoint at = projection.Pixel(sky.X, sky.Y, sky.Z);
        EXPECT_EQ(ErrorRingRadius(projection, sky, at), row.expected);
    }
}

// A marker with an error radius draws a dotted ring of that radius in the body's
// colour about its point, and the same marker without one draws none there.
namespace {

MarkerSpot SpotAt(PixelPoint at, int errorRadius)
{
    MarkerSpot spot;
    spot.Where = Placement::EmptyFocus;
    spot.At = at;
    spot.ErrorRadius = errorRadius;
    spot.Marker = MarkerBox(spot.Where, at, DeviceRatio(1));
    spot.Corner = LabelCorner(at, DeviceRatio(1));
    return spot;
}

}  // namespace

TEST(ErrorRing, MarkerDrawsADottedRingOfTheRadius)
{
    constexpr int kRadius = 12;
    constexpr PixelPoint kAt{20, 20};
    Bitmap ringed(41, 41);
    DrawMarkerSpot(ringed.GetCanvas(), SpotAt(kAt, kRadius), kRingColor, QString());
    double nearest = 0;
    double farthest = 0;
    int count = 0;
    // The marker disc is of the same colour: count only what lies beyond it.
    Bitmap plain(41, 41);
    DrawMarkerSpot(plain.GetCanvas(), SpotAt(kAt, 0), kRingColor, QString());
    double plainNearest = 0;
    double plainFarthest = 0;
    int plainCount = 0;
    ColourDistances(plain, kRingColor, kAt.X, kAt.Y, plainNearest, plainFarthest, plainCount);
    ASSERT_LT(plainFarthest, kRadius - 2);
    ColourDistances(ringed, kRingColor, kAt.X, kAt.Y, nearest, farthest, count);
    EXPECT_NEAR(farthest, kRadius, 1.5);
    // Dotted: fewer pixels than a full ring's circumference.
    const int ringPixels = count - plainCount;
    EXPECT_GT(ringPixels, 10);
    EXPECT_LT(ringPixels, 2 * 3.1416 * kRadius);
    // The pen is left black and solid, the brush clear.
    EXPECT_EQ(ringed.GetCanvas().PenColor(), kBlack);
    EXPECT_EQ(ringed.GetCanvas().GetPenStyle(), PenStyle::Solid);
}

// In the sky model a ringed body's spot carries the ring's radius, and its
// Cover (what the frame mender repaints when it moves) holds the whole ring.
TEST(ErrorRing, SpotCoversTheRing)
{
    const LoadedCatalogue catalogue = LoadCatalogue(CatalogueText());
    std::size_t brorsen = catalogue.Names.size();
    for (std::size_t k = 0; k < catalogue.Names.size(); ++k)
        if (catalogue.Names[k] == "Comet Brorsen2") brorsen = k;
    ASSERT_LT(brorsen, catalogue.Names.size());
    SceneWanted wanted;
    wanted.Drawn = std::vector<std::size_t>{brorsen};
    wanted.Positions = PositionsModel::Sky;
    wanted.DayNumber = 2461026.5;  // 17 December 2026: an estimate of 0.25 AU
    wanted.Scale = 60;
    const Scene scene = MakeScene(wanted);
    const MarkerPass pass(scene);
    const std::vector<MarkerSpot> spots = pass.Spots(scene);
    ASSERT_EQ(spots.size(), 1u);
    const MarkerSpot& spot = spots[0];
    ASSERT_GT(spot.ErrorRadius, 5);
    const Rect ring = ErrorRingBox(spot.At, spot.ErrorRadius);
    EXPECT_LE(spot.Cover.Left, ring.Left);
    EXPECT_LE(spot.Cover.Top, ring.Top);
    EXPECT_GE(spot.Cover.Right, ring.Right);
    EXPECT_GE(spot.Cover.Bottom, ring.Bottom);
    EXPECT_GT(ring.Right - ring.Left, spot.Marker.Right - spot.Marker.Left);
}
