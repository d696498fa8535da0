#include "platform/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

constexpr QRgb kStarOrange = qRgb(255, 140, 0);
constexpr QRgb kStarRim = qRgb(190, 90, 0);
constexpr QRgb kArrowColor = qRgb(0, 0, 0);
constexpr QRgb kResetBlue = qRgb(0, 70, 220);

QImage TransparentImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// An arrow from the centre region towards a corner: a line and a filled head.
// The head sits at 'tip'; 'tail' is where the shaft starts.
void DrawArrow(QPainter& p, QPointF tail, QPointF tip)
{
    p.drawLine(tail, tip);
    const QPointF d = tip - tail;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    constexpr double kHead = 4.0;
    QPolygonF head;
    head << tip << tip - u * kHead + n * (kHead / 2) << tip - u * kHead - n * (kHead / 2);
    p.drawPolygon(head);
}

QImage CornerArrows(bool outward)
{
    QImage image = TransparentImage(20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(kArrowColor), 1.5));
    p.setBrush(QColor(kArrowColor));
    const QPointF centre(10, 10);
    const QPointF corners[] = {{2, 2}, {18, 2}, {2, 18}, {18, 18}};
    for (const QPointF& corner : corners) {
        const QPointF inner = centre + (corner - centre) * 0.3;
        if (outward) {
            DrawArrow(p, inner, corner);
        } else {
            DrawArrow(p, corner, inner);
        }
    }
    return image;
}

}  // namespace

QImage StarPicture(int size)
{
    QImage image = TransparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = size / 2.0;
    const double outer = size * 0.48;
    const double inner = outer * 0.45;
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double r = (k % 2 == 0) ? outer : inner;
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        star << QPointF(c + r * std::cos(angle), c + 0.04 * size + r * std::sin(angle));
    }
    p.setPen(QPen(QColor(kStarRim), std::max(1.0, size / 32.0)));
    p.setBrush(QColor(kStarOrange));
    p.drawPolygon(star);
    return image;
}

QImage ZoomInPicture() { return CornerArrows(true); }

QImage ZoomOutPicture() { return CornerArrows(false); }

QImage ResetPicture()
{
    QImage image = TransparentImage(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(kResetBlue), 2.0));
    // Three quarters of a circle, open at the upper left: it runs anticlockwise
    // from its lower-left end (210°) over the bottom and the right up to the top
    // (120°), where the arrow head points left, on into the opening (↺).
    // Angles are Qt's: sixteenths of a degree, growing anticlockwise.
    const QRectF circle(3, 3, 10, 10);
    p.drawArc(circle, 210 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kResetBlue));
    QPolygonF head;
    head << QPointF(9.0, 0.5) << QPointF(4.5, 3.5) << QPointF(9.0, 6.5);
    p.drawPolygon(head);
    return image;
}
