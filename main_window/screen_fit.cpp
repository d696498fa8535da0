// The main window on the screen it opens on: whole inside the screen's
// available area, its title bar visible, and smaller than designed where the
// area is smaller.
#include <QEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"

QSize Tform1::FrameBorder() const
{
    // The frame the window system puts round the client area, known once the
    // window is shown (before that, none is counted). While a window manager is
    // still taking the window over, the frame it reports can be a placeholder
    // that does not even hold the client area: that counts as none, or the
    // window would be centred as if it were a point.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (!frame.contains(client)) {
        return QSize(0, 0);
    }
    return frame.size() - client.size();
}

QSize Tform1::FittedSize() const
{
    const QSize designed(kDesignedWidth, kDesignedHeight);
    const QScreen* s = screen();
    if (s == nullptr) {
        return designed;
    }
    const QSize room = s->availableGeometry().size() - FrameBorder();
    return designed.boundedTo(room).expandedTo(minimumSize());
}

void Tform1::FitToScreen()
{
    const QScreen* s = screen();
    if (s == nullptr || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    restoredSize_ = FittedSize();
    if (size() != restoredSize_) {
        resize(restoredSize_);
    }
    // Centred in the available area, the frame's top-left corner (where the
    // title bar starts) never above or left of it.
    const QRect available = s->availableGeometry();
    const QSize whole = restoredSize_ + FrameBorder();
    const QPoint corner(available.left() + std::max(0, (available.width() - whole.width()) / 2),
                        available.top() + std::max(0, (available.height() - whole.height()) / 2));
    move(corner);
}

void Tform1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitToFrame();
}

void Tform1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        FitToFrame();
    }
}

void Tform1::FitToFrame()
{
    // A window manager frames the window after it is shown, and says how wide
    // the frame is by the time it moves or activates the window: once the frame
    // is known, the window is fitted again with it counted.
    if (centred_ && !framedFit_ && !FrameBorder().isNull()) {
        framedFit_ = true;
        FitToScreen();
    }
}

int Tform1::PanelSpan() const
{
    // A window lower than designed scrolls the panel; its scroll bar is put
    // beside the panel, not over it.
    if (height() >= kDesignedHeight) {
        return kPanelWidth;
    }
    return kPanelWidth + PanelScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                          PanelScroll->verticalScrollBar());
}
