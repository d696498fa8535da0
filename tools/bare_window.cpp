// The least a Qt Widgets window pays to put a chart on the screen: a window of
// Kestrova's designed client size, centred in the screen's available area as
// Kestrova centres itself, showing a black chart of the chart's size with the
// Sun's yellow pixel where Kestrova's Sun stands, and nothing else. The yardstick
// that tools/measure_startup.sh sets Kestrova's start-up beside.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kClientWidth = 1081;   // Kestrova's designed client area, pixels
constexpr int kClientHeight = 778;
constexpr int kChartWidth = 872;     // the chart: the client area less the panel
constexpr int kSunX = 436;           // the Sun in the middle of the chart
constexpr int kSunY = 389;

class BareChart : public QWidget
{
public:
    BareChart() : chart_(kChartWidth, kClientHeight, QImage::Format_RGB32)
    {
        chart_.fill(Qt::black);
        chart_.setPixel(kSunX, kSunY, qRgb(255, 255, 0));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, chart_);
    }

private:
    QImage chart_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareChart window;
    window.setWindowTitle("Bare chart");
    window.resize(kClientWidth, kClientHeight);
    const QRect available = window.screen()->availableGeometry();
    window.move(available.left() + std::max(0, (available.width() - kClientWidth) / 2),
                available.top() + std::max(0, (available.height() - kClientHeight) / 2));
    window.show();
    return QApplication::exec();
}
