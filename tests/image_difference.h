#pragma once
// The one image comparison of the tests: where two images differ, pixel for
// pixel, as 32-bit RGB (the chart's own format).
#include <QImage>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "chart/chart_canvas.h"

struct ImageDifference {
    bool NoImage = false;      // the first image is null
    QSize SizeA;               // the sizes, when they differ (then nothing else is compared)
    QSize SizeB;
    int Count = 0;             // pixels that differ
    QPoint First{-1, -1};      // the first of them, row by row
    Rect Box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};  // the smallest box round them
                                                  // (right and bottom exclusive)

    bool Same() const { return !NoImage && SizeA == SizeB && Count == 0; }

    // "" when the images are the same; else what differs, in a line.
    std::string Text() const
    {
        if (NoImage) return "no image";
        if (SizeA != SizeB)
            return "sizes differ: " + std::to_string(SizeA.width()) + "x" + std::to_string(SizeA.height()) +
                   " and " + std::to_string(SizeB.width()) + "x" + std::to_string(SizeB.height());
        if (Count == 0) return "";
        return std::to_string(Count) + " pixels differ, first at (" + std::to_string(First.x()) + ", " +
               std::to_string(First.y()) + ")";
    }
};

// Compares a with b, within a box of both when one is given (else everywhere).
inline ImageDifference DifferenceOf(const QImage& a, const QImage& b,
                                    std::optional<Rect> within = std::nullopt)
{
    ImageDifference d;
    if (a.isNull()) {
        d.NoImage = true;
        return d;
    }
    if (a.size() != b.size()) {
        d.SizeA = a.size();
        d.SizeB = b.size();
        return d;
    }
    d.SizeA = d.SizeB = a.size();
    const QImage p = a.convertToFormat(QImage::Format_RGB32);
    const QImage q = b.convertToFormat(QImage::Format_RGB32);
    const Rect box = within.value_or(Rect{0, 0, a.width(), a.height()});
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            if (p.pixel(x, y) == q.pixel(x, y)) continue;
            if (d.Count++ == 0) d.First = QPoint(x, y);
            d.Box = {std::min(d.Box.Left, x), std::min(d.Box.Top, y), std::max(d.Box.Right, x + 1),
                     std::max(d.Box.Bottom, y + 1)};
        }
    return d;
}
