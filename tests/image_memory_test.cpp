// Images made by LargeImage behave as QImage's own: same layout, writable in
// place, and their memory lives as long as any copy of them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <optional>

#include "chart/image_memory.h"

namespace {

struct Case {
    int Width;
    int Height;
    QImage::Format Format;
};

// Small images and images of a megabyte or more (the chart's size among them),
// with widths whose rows need padding.
const Case kCases[] = {
    {7, 5, QImage::Format_RGB32},
    {872, 778, QImage::Format_RGB32},
    {1001, 700, QImage::Format_ARGB32_Premultiplied},
    {1103, 1001, QImage::Format_Indexed8},
    {3001, 2999, QImage::Format_Mono},
    {1081, 778, QImage::Format_RGB888},
};

TEST(LargeImageTest, LaidOutAsQImageAndWritableInPlace)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " format " << c.Format);
        QImage image = LargeImage(c.Width, c.Height, c.Format);
        const QImage plain(c.Width, c.Height, c.Format);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), plain.size());
        EXPECT_EQ(image.format(), plain.format());
        EXPECT_EQ(image.bytesPerLine(), plain.bytesPerLine());
        EXPECT_EQ(image.sizeInBytes(), plain.sizeInBytes());
        const bool indexed =
            image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono;
        if (indexed) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});

        // Filled and drawn on where it lies: no hidden copy.
        const uchar* bits = image.constBits();
        const int right = c.Width - 1;
        const int bottom = c.Height - 1;
        image.fill(0);
        if (indexed) {
            image.setPixel(1, 1, 1);
            image.setPixel(right - 1, bottom - 1, 1);
        } else {
            QPainter painter(&image);
            painter.fillRect(image.rect().adjusted(1, 1, -1, -1), Qt::white);
        }
        EXPECT_EQ(image.constBits(), bits);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb black = image.hasAlphaChannel() ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0);
        EXPECT_EQ(image.pixel(0, 0), black);
        EXPECT_EQ(image.pixel(right, bottom), black);
        EXPECT_EQ(image.pixel(1, 1), white);
        EXPECT_EQ(image.pixel(right - 1, bottom - 1), white);
    }
}

TEST(LargeImageTest, CopiesOutliveTheOriginalAndDetachOnWrite)
{
    for (const Case& c : kCases) {
        if (c.Format != QImage::Format_RGB32) continue;
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        std::optional<QImage> original = LargeImage(c.Width, c.Height, c.Format);
        original->fill(Qt::red);
        const QImage kept = *original;
        QImage changed = *original;
        changed.setPixel(0, 0, qRgb(0, 0, 255));
        original.reset();

        EXPECT_EQ(kept.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(kept.pixel(c.Width - 1, c.Height - 1), qRgb(255, 0, 0));
        EXPECT_EQ(changed.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(changed.pixel(c.Width - 1, c.Height - 1), qRgb(255, 0, 0));
    }
}

TEST(LargeImageTest, EmptySizesGiveNullImages)
{
    EXPECT_TRUE(LargeImage(0, 10, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(LargeImage(10, 0, QImage::Format_RGB32).isNull());
}

}  // namespace
