// The chart as an SVG or PDF file.
#include "render/vector_output.h"

#include <QBuffer>
#include <QByteArray>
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

// The whole frame as the image files have it (DrawWholeFrame), each of its
// canvases a vector canvas on the painter.
void Draw(QPainter& painter, const Scene& scene)
{
    DrawWholeFrame(scene, [&painter, &scene] {
        return std::make_unique<VectorCanvas>(painter, scene.Width, scene.Height);
    });
}

// Qt's SVG generator states the size in millimetres from the resolution, which
// viewers round differently; the size is stated in pixels instead: the first
// width="…" height="…" of the <svg> element is replaced.
QByteArray WithPixelSize(QByteArray svg, int width, int height)
{
    const qsizetype element = svg.indexOf("<svg");
    const qsizetype widthAt = svg.indexOf(" width=\"", element);
    const qsizetype heightEnd = svg.indexOf('"', svg.indexOf(" height=\"", widthAt) + 9);
    if (element < 0 || widthAt < 0 || heightEnd < 0) return svg;
    const QByteArray size = " width=\"" + QByteArray::number(width) + "\" height=\"" +
                            QByteArray::number(height) + "\"";
    return svg.replace(widthAt, heightEnd + 1 - widthAt, size);
}

// Qt writes a PDF page's MediaBox in whole points, so a page of W × H pixels at
// 96 per inch (0.75 W × 0.75 H points) can come out a fraction of a point
// taller or wider. The box is written again with the exact size: its top stays
// where the page's drawing starts (Qt maps the top of the rounded page to the
// first pixel row), its bottom is raised or lowered to the exact height. The new
// text is padded with blanks to the old one's length, so the file's byte
// offsets still hold.
QByteArray WithExactPage(QByteArray pdf, int width, int height)
{
    const QByteArray key = "/MediaBox [";
    const qsizetype at = pdf.indexOf(key);
    const qsizetype end = pdf.indexOf(']', at);
    if (at < 0 || end < 0) return pdf;
    const QList<QByteArray> numbers =
        pdf.mid(at + key.size(), end - at - key.size()).simplified().split(' ');
    if (numbers.size() != 4) return pdf;
    const double top = numbers[3].toDouble();
    const double exactWidth = width * kPointsPerInch / kPixelsPerInch;
    const double exactHeight = height * kPointsPerInch / kPixelsPerInch;
    QByteArray box = key + "0 " + QByteArray::number(top - exactHeight, 'g', 12) + " " +
                     QByteArray::number(exactWidth, 'g', 12) + " " +
                     QByteArray::number(top, 'g', 12);
    const qsizetype length = end - at;
    if (box.size() > length) return pdf;
    box.append(QByteArray(length - box.size(), ' '));
    return pdf.replace(at, length, box);
}

}  // namespace

bool WriteVectorChart(VectorFormat format, Scene scene, QIODevice& device,
                      const QString& title)
{
    // The file is made in memory (shapes and text: small at any size), its page
    // size set right, then written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == VectorFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(scene.Width, scene.Height));
        svg.setViewBox(QRect(0, 0, scene.Width, scene.Height));
        svg.setResolution(kPixelsPerInch);
        svg.setTitle(title);
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        Draw(painter, scene);
        if (!painter.end()) return false;
        const QByteArray bytes = WithPixelSize(buffer.data(), scene.Width, scene.Height);
        return device.write(bytes) == bytes.size();
    }
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPixelsPerInch);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("kestrova-render"));
        const QSizeF points(scene.Width * kPointsPerInch / kPixelsPerInch,
                            scene.Height * kPointsPerInch / kPixelsPerInch);
        const QPageSize page(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        // The painter's units are the writer's pixels at 96 per inch.
        Draw(painter, scene);
        if (!painter.end()) return false;
    }
    const QByteArray bytes = WithExactPage(buffer.data(), scene.Width, scene.Height);
    return device.write(bytes) == bytes.size();
}
