#pragma once
// The chart's paint box: shows the last frame it was given.
#include <QImage>
#include <QWidget>

// A widget that keeps a copy of the last frame and shows it on every expose.
//
// A paint request that comes from the window system (the widget was uncovered,
// resized or shown) is also announced through paintRequested(), before the frame
// is shown, so that the owner can compose a fresh one; if the owner fails, the
// last frame stays on screen.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // Copies a frame onto the paint box and schedules it for the screen.
    void SetFrame(const QImage& frame);
    const QImage& Frame() const { return frame_; }
    // Treats the next paint as a request of the window system: the owner is
    // asked for a fresh frame before anything reaches the screen.
    void Invalidate();

signals:
    void paintRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    bool frameFresh_ = false;   // a frame came in since the last paint
    bool inPaint_ = false;
};
