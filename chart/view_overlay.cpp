// The view's state and the off-chart pointers, over the frame.
#include "chart/view_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "chart/canvas.h"
#include "core/placement.h"
#include "core/shown_position.h"

namespace {

constexpr int kOverlayFontPixels = 11;       // the status line's and pointers' font, pixels
constexpr double kArrowLength = 10;          // a pointer's arrow, pixels
constexpr double kArrowHalfWidth = 5;
constexpr double kTextGap = 4;               // between an arrow's tail and its text, pixels
constexpr int kStatusMargin = 4;             // round the status line, pixels
const QColor kStatusBackground(0, 0, 0, 176);   // a dark band, so the line reads over orbits
const QColor kOverlayText(230, 230, 230);

QFont OverlayFont()
{
    QFont font("Verdana");
    font.setPixelSize(kOverlayFontPixels);
    return font;
}

// The status line's band along the chart's bottom edge.
QRect StatusBand(QSize chart)
{
    const int height = QFontMetrics(OverlayFont()).height() + 2 * kStatusMargin;
    return {0, chart.height() - height, chart.width(), height};
}

// Where a pointer's text goes: behind the arrow, towards the chart's middle,
// kept inside the chart.
QRect PointerText(const OffChartPointer& pointer, QSize chart)
{
    const QFontMetrics metrics(OverlayFont());
    const QSize size(metrics.horizontalAdvance(pointer.Text) + 2, metrics.height());
    const double length = std::hypot(pointer.DX, pointer.DY);
    const double ux = pointer.DX / length;
    const double uy = pointer.DY / length;
    const double back = kArrowLength + kTextGap;
    // The text's middle, moved back from the tip by its half extent along the pointer.
    const double cx = pointer.Tip.x() - ux * (back + size.width() / 2.0 * std::abs(ux));
    const double cy = pointer.Tip.y() - uy * (back + size.height() / 2.0 * std::abs(uy));
    const int left = std::clamp(static_cast<int>(std::lround(cx - size.width() / 2.0)), 0,
                                std::max(0, chart.width() - size.width()));
    const int top = std::clamp(static_cast<int>(std::lround(cy - size.height() / 2.0)), 0,
                               std::max(0, chart.height() - size.height()));
    return {QPoint(left, top), size};
}

}  // namespace

bool ClassicView(const ChartView& view)
{
    ChartView classic;
    classic.PixelRatio = view.PixelRatio;
    return view == classic;
}

QString StatusLine(const Scene& scene)
{
    const ChartView& view = scene.View;
    if (ClassicView(view)) return {};
    QStringList parts;
    if (view.Followed && *view.Followed < scene.Names.size()) {
        parts << QString("Following %1").arg(QString::fromStdString(BodyLabel(scene.Names[*view.Followed])));
    } else if (view.SunOffset.X != 0 || view.SunOffset.Y != 0) {
        parts << "Sun moved from the middle";
    }
    parts << (view.Positions == PositionsModel::Sky
                  ? QString("Sky positions (hollow ring: fell back to the catalogue)")
                  : QString("Catalogue positions"));
    const QString scale = QString::number(scene.Scale, 'g', 4);
    parts << (view.Distance == DistanceScale::Compressed
                  ? QString("Compressed scale: %1 px/AU to 1 AU, logarithmic beyond").arg(scale)
                  : QString("Scale: %1 px/AU").arg(scale));
    return parts.join(QString::fromUtf8(" \u00b7 "));
}

std::vector<OffChartPointer> OffChartPointers(const Scene& scene)
{
    std::vector<OffChartPointer> pointers;
    const double ratio = scene.View.PixelRatio;
    const double middleX = scene.Width / 2;
    const double middleY = scene.Height / 2;
    const double reachX = middleX - kPointerInset;
    const double reachY = middleY - kPointerInset;
    for (const std::size_t index : scene.Drawn) {
        const PixelPoint at = ShownMarkerPlace(scene, index).At;
        if (at.X >= 0 && at.Y >= 0 && at.X < scene.DeviceWidth() && at.Y < scene.DeviceHeight()) {
            continue;
        }
        OffChartPointer pointer;
        pointer.Index = index;
        pointer.DX = at.X / ratio - middleX;
        pointer.DY = at.Y / ratio - middleY;
        // The largest part of the way to the marker that stays within the reach.
        double t = 1;
        if (pointer.DX != 0) t = std::min(t, reachX / std::abs(pointer.DX));
        if (pointer.DY != 0) t = std::min(t, reachY / std::abs(pointer.DY));
        pointer.Tip = {middleX + t * pointer.DX, middleY + t * pointer.DY};
        pointer.Text = QString("%1 %2 AU")
                           .arg(QString::fromStdString(BodyLabel(scene.Names[index])))
                           .arg(ShownPositionOf(scene, index).DistanceAu, 0, 'f', 1);
        pointers.push_back(pointer);
    }
    return pointers;
}

ViewOverlay ViewOverlayOf(const Scene& scene, bool pointers)
{
    ViewOverlay overlay;
    overlay.Status = StatusLine(scene);
    if (pointers) {
        overlay.Pointers = OffChartPointers(scene);
        for (const OffChartPointer& p : overlay.Pointers)
            overlay.PointerColors.push_back(ToQRgb(scene.Bodies[p.Index].Color));
    }
    return overlay;
}

void DrawViewOverlay(QPainter& painter, const ViewOverlay& overlay, QSize chart)
{
    if (overlay.Empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(OverlayFont());
    for (std::size_t k = 0; k < overlay.Pointers.size(); ++k) {
        const OffChartPointer& p = overlay.Pointers[k];
        const double length = std::hypot(p.DX, p.DY);
        const QPointF u(p.DX / length, p.DY / length);
        const QPointF across(-u.y(), u.x());
        const QPointF tail = p.Tip - u * kArrowLength;
        QPainterPath arrow;
        arrow.moveTo(p.Tip);
        arrow.lineTo(tail + across * kArrowHalfWidth);
        arrow.lineTo(tail - across * kArrowHalfWidth);
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor::fromRgb(overlay.PointerColors[k]));
        painter.setPen(kOverlayText);
        painter.drawText(PointerText(p, chart), Qt::AlignCenter, p.Text);
    }
    if (!overlay.Status.isEmpty()) {
        const QRect band = StatusBand(chart);
        painter.fillRect(band, kStatusBackground);
        painter.setPen(kOverlayText);
        painter.drawText(band.adjusted(kStatusMargin, 0, -kStatusMargin, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, overlay.Status);
    }
    painter.restore();
}

QRect ViewOverlayBounds(const ViewOverlay& overlay, QSize chart)
{
    QRect bounds;
    if (!overlay.Status.isEmpty()) bounds = StatusBand(chart);
    for (const OffChartPointer& p : overlay.Pointers) {
        const QRect arrow(QPoint(static_cast<int>(p.Tip.x() - kArrowLength - 1),
                                 static_cast<int>(p.Tip.y() - kArrowLength - 1)),
                          QPoint(static_cast<int>(p.Tip.x() + kArrowLength + 1),
                                 static_cast<int>(p.Tip.y() + kArrowLength + 1)));
        bounds |= arrow | PointerText(p, chart).adjusted(-1, -1, 1, 1);
    }
    return bounds;
}

std::optional<ViewOverlayInputs> ViewOverlayInputsOf(const Scene& scene, bool pointers)
{
    if (pointers) return std::nullopt;
    ViewOverlayInputs inputs{scene.View, scene.Scale, scene.Width, scene.Height, {}};
    if (scene.View.Followed && *scene.View.Followed < scene.Names.size())
        inputs.Followed = scene.Names[*scene.View.Followed];
    return inputs;
}
