// The chart as shapes on a QPainter.
#include "chart/vector_canvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "chart/canvas.h"

namespace {

// Offset of a pixel's centre from its corner, pixels.
constexpr qreal kPixelCentre = 0.5;
// A dotted pen: one pixel drawn, one left out.
const QList<qreal> kDotPattern = {1, 1};

QColor ToQColor(ColorValue c) { return QColor::fromRgb(ToQRgb(c)); }

QPointF Centre(int x, int y) { return {x + kPixelCentre, y + kPixelCentre}; }

}  // namespace

VectorCanvas::VectorCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height)
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setClipRect(QRectF(0, 0, width_, height_));
}

VectorCanvas::~VectorCanvas() { Finish(); }

void VectorCanvas::SetPenColor(ColorValue color)
{
    Finish();
    penColor_ = color;
}

void VectorCanvas::SetPenStyle(PenStyle style)
{
    Finish();
    penStyle_ = style;
}

// The same pixel size as the bitmap canvas's font: points at 96 pixels per inch.
void VectorCanvas::SetFont(ColorValue color, const QString& family, int points, DeviceRatio ratio)
{
    fontColor_ = color;
    font_ = ChartFont(family, points, ratio);
}

void VectorCanvas::FillRect(const Rect& rect)
{
    Finish();
    if (brushStyle_ == BrushStyle::Clear) return;
    painter_.fillRect(QRectF(rect.Left, rect.Top, qreal(rect.Right) - rect.Left,
                             qreal(rect.Bottom) - rect.Top),
                      ToQColor(brushColor_));
}

void VectorCanvas::MoveTo(int x, int y)
{
    if (penX_ != x || penY_ != y) Finish();
    penX_ = x;
    penY_ = y;
}

void VectorCanvas::LineTo(int x, int y)
{
    if (polyline_.isEmpty()) polyline_ << Centre(penX_, penY_);
    polyline_ << Centre(x, y);
    penX_ = x;
    penY_ = y;
}

void VectorCanvas::Finish()
{
    if (polyline_.size() < 2) {
        polyline_.clear();
        return;
    }
    painter_.setPen(Pen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(polyline_);
    polyline_.clear();
}

QPen VectorCanvas::Pen() const
{
    QPen pen(ToQColor(penColor_), 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (penStyle_ == PenStyle::Dot) pen.setDashPattern(kDotPattern);
    return pen;
}

// The outline runs through the centres of the box's outer pixels.
void VectorCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Finish();
    const qreal l = std::min(left, right);
    const qreal t = std::min(top, bottom);
    const qreal w = std::abs(qreal(right) - left);
    const qreal h = std::abs(qreal(bottom) - top);
    if (w == 0 || h == 0) return;
    painter_.setPen(Pen());
    if (brushStyle_ == BrushStyle::Solid)
        painter_.setBrush(ToQColor(brushColor_));
    else
        painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRectF(l + kPixelCentre, t + kPixelCentre, w - 1, h - 1));
}

// The text's box is its advance wide and the font's height high; the text
// itself stays text in the file.
void VectorCanvas::TextOut(int x, int y, const QString& text)
{
    Finish();
    if (text.isEmpty()) return;
    painter_.setFont(font_);
    const QFontMetricsF metrics(font_, painter_.device());
    if (brushStyle_ == BrushStyle::Solid)
        painter_.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()),
                          ToQColor(brushColor_));
    painter_.setPen(ToQColor(fontColor_));
    painter_.drawText(QPointF(x, y + metrics.ascent()), text);
}
