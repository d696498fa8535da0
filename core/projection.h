#pragma once
// Where a point lands on the chart: the one projection from heliocentric
// ecliptic J2000.0 coordinates (AU) to the device pixels of a frame. Everything
// chart/ draws is placed through it: the Sun, the orbits, the belt and distance
// rings, the markers of both positions models.
//
// The view is top-down, seen from the north ecliptic pole: x (towards the
// equinox) to the right, y up, z dropped. A tilted view changes this value
// alone: its members are the whole vocabulary the drawing places things with
// (a point in space, a point of the ecliptic plane in a direction at a drawn
// distance, the catalogue's marker point, the Sun's pixel, lengths), and none
// of their callers assumes the top-down formulas.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/catalogue.h"
#include "core/pixels.h"
#include "core/placement.h"

struct ChartView;
struct Scene;

// The pixel of a heliocentric point on the ecliptic of J2000.0: the top-down
// formula of Projection::Pixel.
//
// Given:  chart     where the Sun is and the scale (pixels per AU)
//         distance  how distances from the Sun are drawn
//         xAu, yAu  the point's ecliptic x (towards the equinox) and y, AU
// Returns on the linear scale (CenterX + Round(x·scale), CenterY − Round(y·scale)),
//         the products in extended precision, Round ties to even, held within
//         ±2^30 as ScreenPoint holds its coordinates; on the compressed scale the
//         same direction at the mapped distance (MappedRadius). Pixels of the
//         chart's kind (device pixels from a Projection's geometry).
PixelPoint SkyPixel(const ChartGeometry& chart, DistanceScale distance, double xAu, double yAu);

// A chart's size in device pixels: chart pixels times the pixel ratio, rounded
// up so that the device pixels cover the whole chart, held within 0 … INT_MAX.
int DeviceSize(int chartPixels, DeviceRatio ratio);

class Projection {
public:
    // The projection of a scene as its view shows it.
    //
    // Given:  the scene's chart size (chart pixels), scale (chart pixels per AU)
    //         and view: its Sun offset (chart pixels; for a followed body the
    //         offset FollowBody set for the day), distance scale and pixel ratio
    //         (device pixels per chart pixel)
    //
    // Notes:
    //  1. The Sun's device pixel is the middle of the chart (width / 2,
    //     height / 2, integer division) moved by the offset, times the pixel
    //     ratio (ties to even), held within the int range; device pixels per AU
    //     are the scale times the ratio. At ratio 1 both are the chart pixels.
    explicit Projection(const Scene& scene);
    Projection(int width, int height, double scale, const ChartView& view);

    // The Sun's device pixel and device pixels per AU.
    const ChartGeometry& Geometry() const { return chart_; }
    PixelPoint SunPixel() const { return {chart_.CenterX, chart_.CenterY}; }
    DistanceScale Distance() const { return distance_; }
    // Device pixels per chart pixel.
    double PixelRatio() const { return pixelRatio_; }
    DeviceRatio Ratio() const { return DeviceRatio(pixelRatio_); }

    // The device pixel of a heliocentric ecliptic J2000.0 point (AU): SkyPixel of
    // x and y; z is not seen from the pole.
    PixelPoint Pixel(double xAu, double yAu, double zAu) const;

    // The drawn distance from the Sun, device pixels, of a point that the linear
    // chart draws linearPixels (device pixels) from it: MappedRadius.
    double DrawnRadius(double linearPixels) const
    {
        return MappedRadius(distance_, chart_.Scale, linearPixels);
    }

    // The device pixel of the point of the ecliptic plane in direction d (a
    // longitude's cosine and sine) at a drawn distance (device pixels): PointAt.
    PixelPoint InPlane(const Direction& d, double drawnRadius) const
    {
        return PointAt(chart_, d, drawnRadius);
    }

    // The device pixel of a body's marker in the catalogue model on a day: the
    // catalogue's exact rules (MarkerPointOn: MarkerPoint's point on the linear
    // scale, the empty-focus reflection included).
    PixelPoint CatalogueMarker(const std::string& name, const BodyRecord& body,
                               double dayNumber) const;

    // A length of the drawing given in chart pixels, in device pixels
    // (DeviceLength: times the ratio, ties to even).
    int DeviceLength(int chartPixels) const { return ::DeviceLength(chartPixels, Ratio()); }
    // A length of device pixels in chart pixels, ties to even, held within the
    // coordinate range; at ratio 1 the length itself.
    int ChartLength(std::int64_t devicePixels) const;

    // The chart's size, device pixels.
    int DeviceWidth() const { return deviceWidth_; }
    int DeviceHeight() const { return deviceHeight_; }

private:
    ChartGeometry chart_;
    DistanceScale distance_ = DistanceScale::Linear;
    double pixelRatio_ = 1;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
};
