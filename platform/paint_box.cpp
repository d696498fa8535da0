#include "platform/paint_box.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <utility>

namespace {

// The focus frame drawn over the chart's edge while it has the keyboard focus:
// its width, pixels, in the palette's highlight colour.
constexpr int kFocusFrameWidth = 2;

// A paint box is a chart to the accessibility tools, not a bare panel.
QAccessibleInterface* AccessiblePaintBox(const QString& className, QObject* object)
{
    if (className == QLatin1String(PaintBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<PaintBox*>(object)) {
            return new QAccessibleWidget(box, QAccessible::Chart);
        }
    }
    return nullptr;
}

// The widget pixels that cover a rectangle of device pixels.
QRect WidgetRect(const QRect& device, qreal ratio)
{
    const QPoint topLeft(static_cast<int>(std::floor(device.left() / ratio)),
                         static_cast<int>(std::floor(device.top() / ratio)));
    const QPoint bottomRight(static_cast<int>(std::ceil((device.right() + 1) / ratio)),
                             static_cast<int>(std::ceil((device.bottom() + 1) / ratio)));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessiblePaintBox);
        return true;
    }();
    (void)factoryInstalled;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaintBox::SetFrame(const QImage& frame)
{
    frame_ = frame;
    shownSize_ = frame.size();
    frameFresh_ = true;
    if (!inPaint_) {
        update();
    }
}

void PaintBox::SetFrame(const QImage& frame, std::span<const QRect> changed)
{
    if (frame.size() != shownSize_) {
        SetFrame(frame);
        return;
    }
    frame_ = frame;
    if (changed.empty()) {
        return;   // the frame on screen is the current one
    }
    frameFresh_ = true;
    if (!inPaint_) {
        QRegion region;
        const qreal ratio = frame.devicePixelRatio();
        for (const QRect& r : changed) {
            region += ratio == 1 ? r : WidgetRect(r, ratio);
        }
        update(region);
    }
}

void PaintBox::ReleaseFrame() { frame_ = QImage(); }

void PaintBox::Invalidate()
{
    frameFresh_ = false;
    update();
}

void PaintBox::SetOverlay(std::function<void(QPainter&)> draw, const QRect& area)
{
    if (!overlay_ && !draw) return;
    const QRect repaint = overlayArea_ | area;
    overlay_ = std::move(draw);
    overlayArea_ = area;
    if (!repaint.isEmpty()) update(repaint);
}

QRegion PaintBox::FocusFrame() const
{
    const QRect all = rect();
    return QRegion(all).subtracted(
        QRegion(all.adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth, -kFocusFrameWidth)));
}

// Only the focus frame's strips are repainted, from the frame kept: the chart
// itself is not asked for afresh.
void PaintBox::focusInEvent(QFocusEvent*)
{
    focusRepaint_ = true;
    update(FocusFrame());
}

void PaintBox::focusOutEvent(QFocusEvent*)
{
    focusRepaint_ = true;
    update(FocusFrame());
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (!frameFresh_ && !focusRepaint_) {
        inPaint_ = true;
        emit paintRequested();
        inPaint_ = false;
    }
    frameFresh_ = false;
    focusRepaint_ = false;
    QPainter painter(this);
    // Over the frame, never into it: the frame stays the chart as composed.
    const auto drawFocusFrame = [this, &painter] {
        if (!hasFocus()) return;
        for (const QRect& r : FocusFrame()) painter.fillRect(r, palette().color(QPalette::Highlight));
    };
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        if (overlay_) overlay_(painter);
        drawFocusFrame();
        return;
    }
    // Only the rectangles asked for: a tick asks for a few small ones. A frame
    // drawn at the device's resolution is given its device pixels one to one.
    const qreal ratio = frame_.devicePixelRatio();
    for (const QRect& r : event->region()) {
        if (ratio == 1) {
            painter.drawImage(r.topLeft(), frame_, r);
        } else {
            painter.drawImage(QRectF(r), frame_,
                              QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio,
                                     r.height() * ratio));
        }
    }
    // A frame smaller than the box (no frame composed since it grew): black beyond it.
    const QRect shown(QPoint(0, 0), frame_.deviceIndependentSize().toSize());
    if (!shown.contains(event->rect())) {
        for (const QRect& r : event->region().subtracted(QRegion(shown))) {
            painter.fillRect(r, Qt::black);
        }
    }
    if (overlay_) overlay_(painter);
    drawFocusFrame();
}
