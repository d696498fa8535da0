#pragma once
// Pixel points and boxes of the chart, y downwards.
//
// Two kinds of pixels meet in the chart, and every declaration that takes or
// returns one says which:
//  - chart pixels: the widget's and the mouse's (Qt's logical pixels), in which
//    the chart's size, the Sun offset of a pan and the lengths of the drawing
//    (a marker's 7 pixels, a label's offset) are given;
//  - device pixels: the pixels of the bitmap or file a frame is drawn into. At a
//    pixel ratio r there are r device pixels to a chart pixel; at ratio 1 the two
//    are the same, and the classic chart is drawn.
// The projection (core/projection.h) carries the ratio and turns the one into
// the other.
#include <cstdint>

// Device pixels per chart pixel, above 0; 1 for the classic chart. Declarations
// that need the ratio beside pixels take it as this type, so that a length or a
// count cannot be handed in its place.
struct DeviceRatio {
    constexpr explicit DeviceRatio(double devicePerChart) : Value(devicePerChart) {}
    double Value;
};

// A pixel: x to the right, y downwards.
struct PixelPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A box of pixels: left and top inside, right and bottom outside. The one box
// type of the chart: marker and label boxes, changed rectangles, fills and copies
// (chart/ calls it Rect).
struct PixelBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};
