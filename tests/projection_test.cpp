// The projection from heliocentric ecliptic AU to device pixels.
#include "core/projection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/scene.h"

namespace {

constexpr int kWidth = 872;    // chart pixels
constexpr int kHeight = 778;
constexpr double kScale = 60;  // chart pixels per AU

Projection ProjectionOf(double ratio, PixelPoint offset, DistanceScale distance)
{
    ChartView view;
    view.PixelRatio = ratio;
    view.SunOffset = offset;
    view.Distance = distance;
    return Projection(kWidth, kHeight, kScale, view);
}

// Expected pixels worked out separately (double arithmetic, round half to even):
// Sun at ((436 + dx)·r, (389 + dy)·r), s = 60·r device pixels per AU; linear
// (Sun x + x·s, Sun y − y·s); compressed the same direction at s·(1 + ln ρ) for
// ρ = √(x² + y²) > 1 AU. z is not seen from the pole: every row has z = 0.7 AU.
TEST(Projection, PlacesPointsAtEveryRatioOnBothDistanceScales)
{
    const struct {
        double Ratio;
        PixelPoint Offset;     // chart pixels
        double X, Y;           // AU
        PixelPoint Sun, Linear, Compressed;
    } rows[] = {
        {1, {0, 0}, 1.0, 0.5, {436, 389}, {496, 359}, {496, 359}},
        {1, {0, 0}, -5.2, 3.1, {436, 389}, {124, 203}, {292, 303}},
        {1, {10, -3}, 30.3, -12.7, {446, 386}, {2264, 1148}, {695, 490}},
        {1.5, {0, 0}, 1.0, 0.5, {654, 584}, {744, 539}, {743, 539}},
        {1.5, {10, -3}, -5.2, 3.1, {669, 579}, {201, 300}, {452, 450}},
        {1.5, {10, -3}, 30.3, -12.7, {669, 579}, {3396, 1722}, {1042, 735}},
        {2, {0, 0}, 30.3, -12.7, {872, 778}, {4508, 2302}, {1369, 986}},
        {2, {10, -3}, 1.0, 0.5, {892, 772}, {1012, 712}, {1011, 712}},
        {2, {10, -3}, -5.2, 3.1, {892, 772}, {268, 400}, {603, 600}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("ratio " + std::to_string(r.Ratio) + " at (" + std::to_string(r.X) + ", " +
                     std::to_string(r.Y) + ") AU");
        const Projection linear = ProjectionOf(r.Ratio, r.Offset, DistanceScale::Linear);
        const Projection compressed = ProjectionOf(r.Ratio, r.Offset, DistanceScale::Compressed);
        EXPECT_EQ(linear.SunPixel(), r.Sun);
        EXPECT_EQ(linear.Geometry().Scale, kScale * r.Ratio);
        EXPECT_EQ(linear.Pixel(r.X, r.Y, 0.7), r.Linear);
        EXPECT_EQ(compressed.Pixel(r.X, r.Y, 0.7), r.Compressed);
        // A device length goes back to the chart length it came from.
        EXPECT_EQ(linear.ChartLength(linear.DeviceLength(-37)), -37);
    }
}

}  // namespace
