#pragma once
// Labels that keep clear: each label is put where it covers no marker and no
// other label, or left out. Boxes of device pixels, y downwards; no drawing here.
#include <optional>
#include <utility>
#include <vector>

#include "core/pixels.h"

// Where the labels of the markers go.
enum class LabelLayout {
    AsPlaced,    // each label below its marker, as the classic chart puts it
    KeepClear,   // moved where they cover nothing, or left out
};

// True when two boxes share a pixel (an empty box shares none).
bool Overlap(const PixelBox& a, const PixelBox& b);

// A marker and its label as the classic chart places them.
struct LabelRequest {
    PixelBox Marker;     // the marker's box
    PixelBox Label;      // the label's box at its classic place
    bool Planet = false; // planets are placed first
    // The shift the label had in the frame before (a simulation's last tick),
    // if it was shown there: the label keeps it while that place is free.
    std::optional<std::pair<int, int>> Before;
};

// Where a label goes: moved by (DX, DY) pixels from its classic place, or left out.
struct LabelSpot {
    bool Shown = false;
    int DX = 0;
    int DY = 0;
    bool Moved() const { return DX != 0 || DY != 0; }
    friend bool operator==(const LabelSpot&, const LabelSpot&) = default;
};

// Lays out labels so that none covers a marker or another label.
//
// Given:  requests    the markers and labels, in drawing order
//         chart       the chart's box, device pixels
//         ratio       device pixels per chart pixel of the boxes: the gaps and
//                     steps of the places tried are times it (ties to even)
// Returns one spot per request, in the same order.
//
// Notes:
//  1. First every label that has a place from the frame before (Before) keeps
//     that shift from its classic place when the place is still free, so that
//     a simulation's labels ride with their markers; then the others are
//     placed, planets' labels first, each kind in the order given: a label
//     takes its classic place when that is free, else the first free place of
//     a fixed list round its marker: beside it, above it, then farther out in
//     eight directions. Without any Before, the classic place comes first.
//  2. A label is placed only wholly inside the chart; one that finds no free
//     place there is left out.
//  3. Every marker is an obstacle, also those whose label is left out and those
//     outside the chart.
std::vector<LabelSpot> KeepLabelsClear(const std::vector<LabelRequest>& requests,
                                       const PixelBox& chart, DeviceRatio ratio);
