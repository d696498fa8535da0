#pragma once
// Off-screen bitmaps and their canvas: the drawing operations the chart relies on,
// with exact pixel rules (see each operation), on a 32-bit QImage.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "chart/chart_canvas.h"
#include "core/color.h"
#include "core/pixels.h"

// Drawing state and operations on one image. A new canvas has a solid black pen
// one pixel wide, a solid white brush and the default font; the pen position is (0, 0).
class Canvas final : public ChartCanvas {
public:
    explicit Canvas(QImage& target);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    void SetPenColor(ColorValue color) override;
    void SetPenStyle(PenStyle style) override;
    ColorValue PenColor() const { return penColor_; }
    PenStyle GetPenStyle() const { return penStyle_; }

    // Font of TextOut: colour, family and size in points at 96 pixels per inch,
    // times the pixel ratio (ChartFont).
    void SetFont(ColorValue color, const QString& family, int points,
                 DeviceRatio ratio) override;

    // Fills the rectangle with the brush colour (nothing when the brush is clear).
    void FillRect(const Rect& rect) override;
    // Moves the pen without drawing.
    void MoveTo(int x, int y) override;
    // Draws a line from the pen position to (x, y), excluding the end pixel, and
    // moves the pen there. Parts outside the image cost next to nothing.
    void LineTo(int x, int y) override;
    // Ellipse inscribed in the box: the right column and the bottom row lie outside.
    // Outline with the pen, inside with the brush unless the brush is clear.
    void Ellipse(int left, int top, int right, int bottom) override;
    // Text with its top-left corner at (x, y), in the font's colour; over a clear
    // brush only the glyphs are drawn, over a solid one a box of the brush colour first.
    void TextOut(int x, int y, const QString& text) override;
    // Copies sourceRect of source into dest of this canvas, pixels unchanged.
    void CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect);
    // Moves the whole picture by (dx, dy) pixels in place, ignoring the clip: the
    // pixel at (x, y) goes to (x + dx, y + dy); what leaves the image is lost and
    // the uncovered strips keep their old pixels, for the caller to draw.
    void Scroll(int dx, int dy);
    // Copies listed pixels from a source, ignoring the clip: each point (x in the
    // low 16 bits, y in the high ones) of the source moved by `from` goes to the
    // point moved by `to` here; points outside either image are passed over.
    void CopyPoints(const Canvas& source, const std::vector<std::uint32_t>& points,
                    PixelPoint from, PixelPoint to);

    // Limits every operation to the clip rectangle: pixels inside it change as
    // they would without the clip, pixels outside it stay as they are.
    void SetClip(const Rect& clip);
    // Lifts the clip: the whole image may be drawn on again.
    void ClearClip();
    // The box of every pixel that TextOut(x, y, text) may change with the
    // current font (the text is rendered once and kept for TextOut).
    Rect TextBox(int x, int y, const QString& text);

    const QImage& Image() const { return image_; }

private:
    // The image's pixels that may be drawn on: the clip within the image.
    Rect DrawableArea() const;

    QImage& image_;
    ColorValue penColor_ = kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    ColorValue fontColor_ = kBlack;
    QFont font_;
    int penX_ = 0;
    int penY_ = 0;
    Rect clip_;
    bool clipped_ = false;
    // Rendered labels, kept because the same few texts are drawn on every frame.
    QHash<QString, QImage> glyphCache_;
};

// An off-screen bitmap of a fixed size with its canvas.
class Bitmap {
public:
    // A bitmap of width × height device pixels; the pixel ratio (device pixels
    // per chart pixel) is recorded in the image, so that Qt shows its pixels one
    // to one on a device of that ratio. Without a ratio none is recorded: a
    // scratch bitmap, or a frame at ratio 1.
    Bitmap(int width, int height, DeviceRatio ratio);
    Bitmap(int width, int height);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    Canvas& GetCanvas() { return canvas_; }
    const Canvas& GetCanvas() const { return canvas_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    Canvas canvas_;
};

// Converts a colour value (red in the lowest byte) to Qt's 0xAARRGGBB form.
constexpr QRgb ToQRgb(ColorValue c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
