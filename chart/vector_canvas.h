#pragma once
// The chart as shapes: a ChartCanvas that draws with a QPainter on a vector
// device (an SVG generator, a PDF writer), so that lines, rings, discs and
// labels stay lines, ellipses and text at any magnification.
#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include "chart/chart_canvas.h"
#include "core/color.h"

// Drawing on a painter whose device is width × height units, one unit per pixel
// of the bitmap chart. A pixel (x, y) of the bitmap is the unit square from
// (x, y) to (x + 1, y + 1); lines and outlines run through the squares' centres,
// so the shapes lie on the pixels the bitmap canvas fills.
//
// Notes:
//  1. Consecutive LineTo calls form one polyline, drawn when something else is
//     drawn, a setting changes or Finish is called: an orbit is one path of its
//     vertices rather than 360 separate lines.
//  2. The painter is clipped to the surface; its render hints are set here
//     (antialiasing on).
class VectorCanvas final : public ChartCanvas {
public:
    VectorCanvas(QPainter& painter, int width, int height);
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;
    ~VectorCanvas() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetPenColor(ColorValue color) override;
    void SetPenStyle(PenStyle style) override;
    void SetFont(ColorValue color, const QString& family, int points,
                 DeviceRatio ratio) override;

    void FillRect(const Rect& rect) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QString& text) override;

    // Draws the polyline still being collected.
    void Finish();

private:
    QPen Pen() const;

    QPainter& painter_;
    int width_;
    int height_;
    ColorValue penColor_ = kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    ColorValue fontColor_ = kBlack;
    QFont font_;
    int penX_ = 0;
    int penY_ = 0;
    QPolygonF polyline_;
};
