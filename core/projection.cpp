// The projection from heliocentric ecliptic AU to the device pixels of a frame.
#include "core/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/scene.h"

namespace {

// An int64 held within the int range.
int HoldInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

PixelPoint SkyPixel(const ChartGeometry& chart, DistanceScale distance, double xAu, double yAu)
{
    long double scale = chart.Scale;
    if (distance != DistanceScale::Linear) {
        // The mapped distance over the linear one, applied to both coordinates
        // (the distance is worked out only here: an orbit of the linear scale
        // has thousands of points).
        const long double au =
            std::hypot(static_cast<long double>(xAu), static_cast<long double>(yAu));
        if (au > 0) {
            const auto linear = static_cast<double>(scale * au);
            scale = MappedRadius(distance, chart.Scale, linear) / au;
        }
    }
    const int dx = RoundCoordinate(static_cast<long double>(xAu) * scale);
    const int dy = RoundCoordinate(static_cast<long double>(yAu) * scale);
    return {HoldCoordinate(std::int64_t{chart.CenterX} + dx),
            HoldCoordinate(std::int64_t{chart.CenterY} - dy)};
}

int DeviceSize(int chartPixels, DeviceRatio ratio)
{
    const long double device = std::ceil(static_cast<long double>(chartPixels) * ratio.Value);
    return static_cast<int>(std::clamp<long double>(device, 0, std::numeric_limits<int>::max()));
}

Projection::Projection(const Scene& scene)
    : Projection(scene.Width, scene.Height, scene.Scale, scene.View)
{
}

Projection::Projection(int width, int height, double scale, const ChartView& view)
    : distance_(view.Distance),
      pixelRatio_(view.PixelRatio),
      deviceWidth_(DeviceSize(width, DeviceRatio(view.PixelRatio))),
      deviceHeight_(DeviceSize(height, DeviceRatio(view.PixelRatio)))
{
    const std::int64_t x = std::int64_t{width / 2} + view.SunOffset.X;
    const std::int64_t y = std::int64_t{height / 2} + view.SunOffset.Y;
    if (pixelRatio_ == 1) {
        chart_ = ChartGeometry{HoldInt(x), HoldInt(y), scale};
        return;
    }
    // The sums are below 2^33 and the ratio a few units: exact in extended
    // precision and far inside the int64 range once held to the int range.
    const long double ratio = pixelRatio_;
    const auto device = [&](std::int64_t v) {
        const long double limit = std::numeric_limits<int>::max();
        return static_cast<int>(std::lrint(std::clamp(v * ratio, -limit - 1, limit)));
    };
    chart_ = ChartGeometry{device(x), device(y),
                           static_cast<double>(static_cast<long double>(scale) * ratio)};
}

PixelPoint Projection::Pixel(double xAu, double yAu, double /*zAu*/) const
{
    return SkyPixel(chart_, distance_, xAu, yAu);
}

PixelPoint Projection::CatalogueMarker(const std::string& name, const BodyRecord& body,
                                       double dayNumber) const
{
    return MarkerPointOn(chart_, distance_, name, body, dayNumber);
}

int Projection::ChartLength(std::int64_t devicePixels) const
{
    if (pixelRatio_ == 1) return HoldCoordinate(devicePixels);
    return RoundCoordinate(static_cast<long double>(devicePixels) / pixelRatio_);
}
