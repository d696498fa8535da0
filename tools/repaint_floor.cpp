// The least a Qt Widgets window can pay to show a change 50 times a second.
//
// A window of Kestrova's designed size with a timer (20 ms like the simulation's,
// unless told otherwise) and, depending on the mode, nothing else or the same
// kinds of repaint the simulation makes, each in the plainest form Qt offers:
//   timer        the timer alone, nothing repainted
//   box          one 60 x 16 rectangle of an opaque image widget, every tick
//   field        a line edit, filled like Kestrova's date fields, given a new
//                four-digit year every tick
//   boxes        36 rectangles of 60 x 16 at new places every tick (the
//                chart's markers and labels), one update(QRegion)
//   field+boxes  both, as a simulation at step 1461 with every body checked
// There is no chart, no date arithmetic and no text drawn in the image: the
// figures are Qt's repaint machinery, the X server and the kernel, which
// tools/measure_floor.sh sets beside the program's own.
// Usage: repaint_floor MODE [INTERVAL_MS]   (the timer's interval, default 20)
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBoxes = 36;
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 16;

// An opaque widget showing an image; a paint copies the asked rectangles only.
class ImageBox : public QWidget
{
public:
    ImageBox(QWidget* parent, QSize size) : QWidget(parent), image_(size, QImage::Format_RGB32)
    {
        image_.fill(Qt::black);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(QPoint(0, 0), size));
    }
    QImage& Image() { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawImage(r.topLeft(), image_, r);
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    const bool box = std::strcmp(mode, "box") == 0;
    const bool field = std::strcmp(mode, "field") == 0 || std::strcmp(mode, "field+boxes") == 0;
    const bool boxes = std::strcmp(mode, "boxes") == 0 || std::strcmp(mode, "field+boxes") == 0;
    if (!box && !field && !boxes && std::strcmp(mode, "timer") != 0) {
        std::fprintf(stderr, "usage: repaint_floor timer|box|field|boxes|field+boxes [INTERVAL_MS]\n");
        return 2;
    }
    const int interval = argc > 2 ? std::atoi(argv[2]) : 20;
    if (interval <= 0) {
        std::fprintf(stderr, "repaint_floor: the interval must be a positive number of milliseconds\n");
        return 2;
    }

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Repaint floor");
    window.resize(1081, 778);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    window.setPalette(palette);
    auto* chart = new ImageBox(&window, QSize(872, 778));
    auto* year = new QLineEdit("2002", &window);
    year->setGeometry(952, 556, 57, 22);
    year->setBackgroundRole(QPalette::Window);
    year->setAutoFillBackground(true);

    // Each box wanders on a path of its own; the old and the new place are
    // both repainted, as the chart's marker boxes are.
    std::array<QRect, kBoxes> shown{};
    int tick = 0;
    int yearNumber = 2002;
    QTimer timer;
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++tick;
        yearNumber += 4;
        if (field)
            year->setText(QString::number(yearNumber));
        if (box) {
            QPainter(&chart->Image()).fillRect(100, 100, kBoxWidth, kBoxHeight, QColor::fromRgb(tick & 0xFF, 90, 200));
            chart->update(100, 100, kBoxWidth, kBoxHeight);
        }
        if (boxes) {
            QRegion changed;
            QPainter painter(&chart->Image());
            for (int k = 0; k < kBoxes; ++k) {
                const QRect next((k * 97 + tick * (k + 1) * 3) % (872 - kBoxWidth),
                                 (k * 53 + tick * (k % 5 + 1) * 2) % (778 - kBoxHeight),
                                 kBoxWidth, kBoxHeight);
                painter.fillRect(shown[k], Qt::black);
                painter.fillRect(next, QColor::fromRgb((k * 40) & 0xFF, 160, 80));
                changed += shown[k];
                changed += next;
                shown[k] = next;
            }
            chart->update(changed);
        }
    });
    timer.start();
    window.show();
    return app.exec();
}
