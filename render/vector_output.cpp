// The chart as an SVG or PDF file.
#include "render/vector_output.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <memory>

#include "chart/frame.h"
#include "chart/vector_canvas.h"

namespace {

// Pixels per inch of the page, and PDF points per inch.
constexpr int kPixelsPerInch = 96;
constexpr qreal kPointsPerInch = 72;

// The orbit layer, then the markers on a canvas of their own: the markers'
// canvas starts with the defaults a new frame canvas has (black solid pen, white
// solid brush) and the label font.
void Draw(QPainter& painter, VectorChart& chart)
{
    const Rect all{0, 0, chart.Width, chart.Height};
    {
        VectorCanvas orbits(painter, chart.Width, chart.Height);
        DrawOrbitLayer(orbits, all, chart.Geometry, chart.Bodies, chart.Selected, chart.Belts);
    }
    VectorCanvas markers(painter, chart.Width, chart.Height);
    SetFrameFont(markers);
    DrawBodyMarkers(markers, chart.Geometry, chart.Names, chart.Bodies, chart.Selected,
                    chart.DayNumber);
}

}  // namespace

bool WriteVectorChart(VectorFormat format, VectorChart chart, QIODevice& device,
                      const QString& title)
{
    if (format == VectorFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(QSize(chart.Width, chart.Height));
        svg.setViewBox(QRect(0, 0, chart.Width, chart.Height));
        svg.setResolution(kPixelsPerInch);
        svg.setTitle(title);
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        Draw(painter, chart);
        return painter.end();
    }
    QPdfWriter pdf(&device);
    pdf.setResolution(kPixelsPerInch);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("kestrova-render"));
    const QSizeF points(chart.Width * kPointsPerInch / kPixelsPerInch,
                        chart.Height * kPointsPerInch / kPixelsPerInch);
    const QPageSize page(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    // The painter's units are the writer's pixels at 96 per inch.
    Draw(painter, chart);
    return painter.end();
}
