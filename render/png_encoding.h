#pragma once
// PNG files of chart frames: as small and as quick to make as the chart allows.
#include <QByteArray>
#include <QImage>

// The frame as a palette image when it has at most 256 colours: every pixel's
// colour exactly, the palette in the order the colours first appear (row by
// row). A null image when there are more colours.
QImage ExactPaletteImage(const QImage& frame);

// The PNG file of a frame, every pixel exactly: an 8-bit palette image when the
// frame has at most 256 colours (the default chart has about 220), else 24-bit
// colour. Rows are stored unfiltered and compressed with zlib's run-length
// strategy, which suits the chart's long runs of one colour: quicker than the
// usual settings and smaller too. An empty array when memory ran out.
QByteArray EncodePng(const QImage& frame);
