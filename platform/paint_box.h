#pragma once
// The chart's paint box: shows the last frame it was given.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <span>

// A widget that keeps the last frame it was given and shows it on every expose.
// It shares the frame's pixels rather than copying them: while it holds them, a
// change to the owner's image makes a copy of it first (Qt's implicit sharing),
// so the box goes on showing the frame as it was given.
//
// A paint request that comes from the window system (the widget was uncovered,
// resized or shown) is also announced through paintRequested(), before the frame
// is shown, so that the owner can compose a fresh one; if the owner fails, the
// last frame stays on screen.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // Keeps a frame and schedules the whole of it for the screen.
    void SetFrame(const QImage& frame);
    // Keeps a frame and schedules just its changed rectangles for the screen: the
    // rest must equal the frame last given. A frame of another size is scheduled
    // whole; no rectangles, nothing. The rectangles are in the frame's pixels: at
    // a device pixel ratio above 1 (QImage::devicePixelRatio) they are widened to
    // the whole widget pixels that cover them.
    void SetFrame(const QImage& frame, std::span<const QRect> changed);
    // Lets go of the frame's pixels, so that the owner can draw on them in place
    // without a copy; the owner gives the frame back with SetFrame before the
    // next paint.
    void ReleaseFrame();
    const QImage& Frame() const { return frame_; }
    // Draws something over the frame on every paint (never into the frame),
    // within area (the box's pixels); the old and the new area are repainted.
    // An empty function draws nothing.
    void SetOverlay(std::function<void(QPainter&)> draw, const QRect& area);
    // Treats the next paint as a request of the window system: the owner is
    // asked for a fresh frame before anything reaches the screen.
    void Invalidate();

signals:
    void paintRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Focus shows a frame round the chart's edge, painted over the frame kept
    // (never into it); its repaint asks for no fresh frame.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage frame_;
    QSize shownSize_;           // size of the frame last scheduled
    bool frameFresh_ = false;   // a frame came in since the last paint
    bool inPaint_ = false;
    bool focusRepaint_ = false;   // the next paint only redraws the focus frame
    std::function<void(QPainter&)> overlay_;
    QRect overlayArea_;

    // The strips along the box's edge that the focus frame covers.
    QRegion FocusFrame() const;
};
