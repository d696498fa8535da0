#pragma once
// What the chart shows of its view beyond the classic chart, drawn over the
// frame (never into it), in chart pixels: a status line when the view is not
// the classic one (the followed body, the positions model, the distance scale,
// what a hollow ring means), and pointers at the chart's edge to the drawn
// bodies that lie outside it.
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/scene.h"

// True when the scene's view is the classic chart's: the Sun in the middle,
// nothing followed, catalogue positions, the linear scale, labels as placed.
bool ClassicView(const ChartView& view);

// The status line of a view that is not the classic one, e.g.
//   "Following Earth · Sky positions (hollow ring: fell back to the catalogue) ·
//    Compressed scale: 60 px/AU to 1 AU, logarithmic beyond"
// and an empty text for the classic view.
QString StatusLine(const Scene& scene);

// A pointer to a drawn body outside the chart.
struct OffChartPointer {
    std::size_t Index = 0;   // catalogue index
    QPointF Tip;             // the arrow's point, chart pixels, inside the chart
    double DX = 0;           // the direction from the chart's middle to the body's
    double DY = 0;           //   marker, chart pixels (x right, y down), not normalised
    QString Text;            // the body's label and its distance from the Sun, "Saturn 9.6 AU"
    friend bool operator==(const OffChartPointer&, const OffChartPointer&) = default;
};

// Pixels between a pointer's tip and the chart's edge.
inline constexpr double kPointerInset = 10;

// The pointers of the scene's drawn bodies whose marker points lie outside the
// chart, in catalogue order. The tip lies on the line from the chart's middle
// (width / 2, height / 2, chart pixels) to the marker, kPointerInset pixels
// inside the chart's edge where the line leaves it.
std::vector<OffChartPointer> OffChartPointers(const Scene& scene);

// What the paint box draws over the frame: the status line and the pointers.
struct ViewOverlay {
    QString Status;
    std::vector<OffChartPointer> Pointers;
    std::vector<QRgb> PointerColors;   // one per pointer: the body's colour
    bool Empty() const { return Status.isEmpty() && Pointers.empty(); }
    friend bool operator==(const ViewOverlay&, const ViewOverlay&) = default;
};

// The overlay of a scene: the status line, and the pointers when asked for.
ViewOverlay ViewOverlayOf(const Scene& scene, bool pointers);

// Draws an overlay on a painter over a chart of the given size (chart pixels).
void DrawViewOverlay(QPainter& painter, const ViewOverlay& overlay, QSize chart);

// The pixels an overlay may cover on a chart of that size: what to repaint
// when it changes.
QRect ViewOverlayBounds(const ViewOverlay& overlay, QSize chart);

// What an overlay without pointers is made of: the scene's view, scale, size
// and followed body's name. Such an overlay stays as it is from day to day, so
// it need be made again only when these change; the pointers move with the days.
struct ViewOverlayInputs {
    ChartView View;
    double Scale = 0;
    int Width = 0;
    int Height = 0;
    std::string Followed;   // the followed body's catalogue name, or empty
    friend bool operator==(const ViewOverlayInputs&, const ViewOverlayInputs&) = default;
};

// The inputs of a scene's overlay (ViewOverlayOf); none when it shows pointers.
std::optional<ViewOverlayInputs> ViewOverlayInputsOf(const Scene& scene, bool pointers);
