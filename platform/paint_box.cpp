#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cstring>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaintBox::SetFrame(const QImage& frame)
{
    // Copy into our own buffer; reuse it when the size is unchanged, so that
    // a simulation tick costs one plain copy here and no allocation.
    if (frame_.size() != frame.size() || frame_.format() != frame.format()) {
        frame_ = QImage(frame.size(), frame.format());
    }
    const auto bytes = static_cast<std::size_t>(frame.sizeInBytes());
    if (bytes > 0) {
        std::memcpy(frame_.bits(), frame.constBits(), bytes);
    }
    frameFresh_ = true;
    if (!inPaint_) {
        update();
    }
}

void PaintBox::Invalidate()
{
    frameFresh_ = false;
    update();
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (!frameFresh_) {
        inPaint_ = true;
        emit paintRequested();
        inPaint_ = false;
    }
    frameFresh_ = false;
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    painter.drawImage(event->rect().topLeft(), frame_, event->rect());
    // A frame smaller than the box (no frame composed since it grew): black beyond it.
    for (const QRect& r : QRegion(event->rect()).subtracted(QRegion(frame_.rect()))) {
        painter.fillRect(r, Qt::black);
    }
}
