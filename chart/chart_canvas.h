#pragma once
// The drawing operations the chart is made of, as an interface: the pixel-exact
// bitmap canvas (chart/canvas.h) implements it for frames and PNG files, a painter
// on a vector device for SVG and PDF files.
#include <QFont>
#include <QString>
#include <cstdint>

#include "core/color.h"
#include "core/pixels.h"

// A rectangle of a canvas's pixels as left, top, right, bottom; right and bottom
// lie outside it: the core's one box type.
using Rect = PixelBox;

enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Clear };

// The font a canvas draws its texts in: the family at points·96/72 pixels
// (96 pixels per inch, ties to even), times the ratio (ties to even), the pixel
// size held to 1 … 4096.
QFont ChartFont(const QString& family, int points, DeviceRatio ratio);

// A surface of Width × Height pixels with a pen, a brush and a font. Coordinates
// are the surface's pixels (device pixels of a frame), y downwards; what lies outside the surface is clipped. Each
// implementation documents how its pixels follow from these operations.
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    // Size of the surface, pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetPenColor(ColorValue color) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    // Setting a colour while the brush is clear makes it solid again.
    void SetBrushColor(ColorValue color)
    {
        brushColor_ = color;
        brushStyle_ = BrushStyle::Solid;
    }
    // Setting the style to clear also sets the colour to white.
    void SetBrushStyle(BrushStyle style)
    {
        brushStyle_ = style;
        if (style == BrushStyle::Clear) brushColor_ = kWhite;
    }
    ColorValue BrushColor() const { return brushColor_; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    // Font of TextOut: colour, family and size in points at 96 pixels per inch,
    // times the ratio (ChartFont).
    virtual void SetFont(ColorValue color, const QString& family, int points,
                         DeviceRatio ratio) = 0;

    // Fills the rectangle with the brush colour (nothing when the brush is clear).
    virtual void FillRect(const Rect& rect) = 0;
    // Moves the pen without drawing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws a line from the pen position to (x, y) and moves the pen there.
    virtual void LineTo(int x, int y) = 0;
    // Ellipse inscribed in the box: the right column and the bottom row lie outside.
    // Outline with the pen, inside with the brush unless the brush is clear.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // Text with its top-left corner at (x, y), in the font's colour; over a clear
    // brush only the glyphs are drawn, over a solid one a box of the brush colour first.
    virtual void TextOut(int x, int y, const QString& text) = 0;

protected:
    ChartCanvas() = default;
    ChartCanvas(const ChartCanvas&) = default;
    ChartCanvas& operator=(const ChartCanvas&) = default;

    // The brush every fill and ellipse inside uses; a new canvas has a solid white one.
    ColorValue brushColor_ = kWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};
