// Off-screen bitmaps and their canvas: our own rasterisation on a 32-bit QImage,
// so that every line, ellipse and copy lands on pixels fixed by the rules below.
#include "chart/canvas.h"

#include "chart/image_memory.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Rendered texts kept before the glyph cache starts afresh (a frame shows 36 labels).
constexpr qsizetype kGlyphCacheLimit = 256;
// Fully opaque coverage of a glyph mask pixel.
constexpr int kOpaque = 255;
// Spare pixels round a rendered text for antialiased edges beyond its ink box.
constexpr int kGlyphMargin = 1;
// Half-width of a row that does not belong to the ellipse (doubled units).
constexpr std::int64_t kNoRow = -1;

// Rows of a 32-bit image for direct pixel access, with the area that may be
// drawn on: columns [Left, Right) of rows [Top, Bottom), within the image.
class PixelRows {
public:
    PixelRows(QImage& image, const Rect& area)
        : bits_(image.bits()),
          stride_(image.bytesPerLine()),
          left_(area.Left),
          top_(area.Top),
          right_(area.Right),
          bottom_(area.Bottom)
    {
    }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    void Set(std::int64_t x, std::int64_t y, QRgb color) const { Row(y)[x] = color; }
    // Fills x in [first, last] of row y, clipped to the area; y must lie inside.
    void Fill(std::int64_t y, std::int64_t first, std::int64_t last, QRgb color) const
    {
        first = std::max(first, left_);
        last = std::min(last, right_ - 1);
        if (first <= last) std::fill(Row(y) + first, Row(y) + last + 1, color);
    }
    std::int64_t Left() const { return left_; }
    std::int64_t Top() const { return top_; }
    std::int64_t Right() const { return right_; }
    std::int64_t Bottom() const { return bottom_; }

private:
    uchar* bits_;
    qsizetype stride_;
    std::int64_t left_;
    std::int64_t top_;
    std::int64_t right_;
    std::int64_t bottom_;
};

// Floor and ceiling of n/d for d > 0.
template <typename Wide>
Wide FloorDiv(Wide n, Wide d)
{
    const Wide q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
template <typename Wide>
Wide CeilDiv(Wide n, Wide d)
{
    const Wide q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// Largest s with s·s <= n: a floating-point estimate, then corrected. Values
// below 2^64 (every box up to about 65 000 pixels a side) take double precision.
std::uint64_t ISqrt(UInt128 n)
{
    constexpr long double kTwoTo64 = 18446744073709551616.0L;
    std::uint64_t s = 0;
    if (static_cast<std::uint64_t>(n >> 64) == 0) {
        s = static_cast<std::uint64_t>(
            std::sqrt(static_cast<double>(static_cast<std::uint64_t>(n))));
    } else {
        const long double estimate = std::sqrt(static_cast<long double>(n));
        s = estimate >= kTwoTo64 ? std::numeric_limits<std::uint64_t>::max()
                                 : static_cast<std::uint64_t>(estimate);
    }
    while (s > 0 && static_cast<UInt128>(s) * s > n)
        --s;
    while (s < std::numeric_limits<std::uint64_t>::max() &&
           static_cast<UInt128>(s + 1) * (s + 1) <= n)
        ++s;
    return s;
}

// The steps of a line along its major axis p and minor axis q: pixel i lies at
// (p0 + sp·i, q0 + sq·g(i)) with g(i) = floor((2·i·m + n) / (2n)), 0 <= i < n.
struct LineSteps {
    std::int64_t p0 = 0, q0 = 0, sp = 1, sq = 1, n = 0, m = 0;
    // The drawable area along each axis: [pMin, pLimit) and [qMin, qLimit).
    std::int64_t pMin = 0, pLimit = 0, qMin = 0, qLimit = 0;
    // Set by Clip: the steps inside the image, and g and the remainder of its
    // division at the first of them.
    std::int64_t first = 0, last = -1, g = 0, remainder = 0;

    // Finds the steps whose pixel lies inside [pMin, pLimit) × [qMin, qLimit); false
    // when there are none. Wide holds products of two coordinates.
    template <typename Wide>
    bool Clip()
    {
        Wide lo = 0;
        Wide hi = n - 1;
        lo = std::max<Wide>(lo, sp > 0 ? Wide{pMin} - p0 : Wide{p0} - (pLimit - 1));
        hi = std::min<Wide>(hi, sp > 0 ? Wide{pLimit} - 1 - p0 : Wide{p0} - pMin);
        // g(i) must lie in [gLow, gHigh] for the minor coordinate to be inside.
        const Wide gLow = sq > 0 ? Wide{qMin} - q0 : Wide{q0} - (qLimit - 1);
        const Wide gHigh = sq > 0 ? Wide{qLimit} - 1 - q0 : Wide{q0} - qMin;
        const Wide twoN = Wide{2} * n;
        if (m == 0) {
            if (gLow > 0 || gHigh < 0) return false;
        } else {
            const Wide twoM = Wide{2} * m;
            lo = std::max(lo, CeilDiv<Wide>(twoN * gLow - n, twoM));
            hi = std::min(hi, FloorDiv<Wide>(twoN * (gHigh + 1) - n - 1, twoM));
        }
        if (lo > hi) return false;
        first = static_cast<std::int64_t>(lo);
        last = static_cast<std::int64_t>(hi);
        const Wide start = Wide{2} * lo * m + n;
        g = static_cast<std::int64_t>(start / twoN);
        remainder = static_cast<std::int64_t>(start % twoN);
        return true;
    }
};

// The rows of an ellipse in doubled coordinates: offsets u, v from the centre of
// the box, counted in half pixels, so that boxes of odd and even size share one rule.
// Pixel offsets in a row have the parity of the doubled semi-axis a = width − 1.
//
// The outline is the shape a midpoint walk gives: where the curve is flat, each
// column's y is the curve's height rounded to the nearest pixel; where it is steep,
// each row's x is the curve's abscissa rounded to the nearest pixel. A row's
// half-width is the larger of the two, so the figure is the union of both roundings.
class EllipseRows {
public:
    EllipseRows(std::int64_t a, std::int64_t b)
        : a_(a), b_(b), aa_(static_cast<UInt128>(a) * a), bb_(static_cast<UInt128>(b) * b)
    {
    }

    // Half-width X of the row at |v| <= b (doubled units, parity of a).
    std::int64_t HalfWidth(std::int64_t v) const
    {
        if (b_ == 0) return a_;
        const std::int64_t steep = LatticeFloor(Abscissa(v) + 1);
        const std::int64_t flat = v <= 1 ? a_ : LatticeFloor(Abscissa(v - 1));
        return std::min(a_, std::max(steep, flat));
    }

    // Largest |u| of the flat part of the row at |v| (where b²·|u| < a²·|v|), or −1.
    std::int64_t FlatLimit(std::int64_t v) const
    {
        if (b_ == 0) return a_;
        return static_cast<std::int64_t>(
                   std::min<Int128>(CeilDiv<Int128>(static_cast<Int128>(aa_ * v), bb_), a_ + 1)) -
               1;
    }

private:
    // floor(a·sqrt(b² − t²)/b): the curve's abscissa at height t, 0 <= t <= b.
    std::int64_t Abscissa(std::int64_t t) const
    {
        const UInt128 rest = bb_ - static_cast<UInt128>(t) * t;
        return static_cast<std::int64_t>(ISqrt(aa_ * rest) / static_cast<std::uint64_t>(b_));
    }
    // Largest offset <= n with the parity of a (−1 when there is none).
    std::int64_t LatticeFloor(std::int64_t n) const { return n - ((n - a_) & 1); }

    std::int64_t a_;
    std::int64_t b_;
    UInt128 aa_;
    UInt128 bb_;
};

// Blends a colour over a pixel with coverage alpha (0–255).
QRgb Blend(QRgb over, QRgb under, int alpha)
{
    const auto mix = [alpha](int top, int bottom) {
        return (top * alpha + bottom * (kOpaque - alpha) + kOpaque / 2) / kOpaque;
    };
    return qRgb(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)),
                mix(qBlue(over), qBlue(under)));
}

// The coverage mask of a text in a font: alpha 0–255 per pixel, its offset from
// the text's top-left corner in QImage::offset(). Rendered once per text and kept
// in the cache, which the font's owner empties whenever the font changes.
QImage GlyphMask(QHash<QString, QImage>& cache, const QFont& font, const QImage& device,
                 const QString& text)
{
    const auto found = cache.constFind(text);
    if (found != cache.constEnd()) return *found;

    const QFontMetrics metrics(font, &device);
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
    const QRect ink = metrics.boundingRect(text).translated(0, metrics.ascent());
    const QRect area =
        cell.united(ink).adjusted(-kGlyphMargin, -kGlyphMargin, kGlyphMargin, kGlyphMargin);
    QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(-area.left(), metrics.ascent() - area.top(), text);
    }
    QImage mask = coverage.convertToFormat(QImage::Format_Alpha8);
    mask.setOffset(area.topLeft());
    if (cache.size() >= kGlyphCacheLimit) cache.clear();
    cache.insert(text, mask);
    return mask;
}

}  // namespace

// The canvas draws on 32-bit RGB pixels: an image of another format is converted.
Canvas::Canvas(QImage& target) : image_(target)
{
    if (!image_.isNull() && image_.format() != QImage::Format_RGB32)
        image_ = image_.convertToFormat(QImage::Format_RGB32);
}

void Canvas::SetPenColor(ColorValue color) { penColor_ = color; }

void Canvas::SetPenStyle(PenStyle style) { penStyle_ = style; }

// A new font empties the glyph cache.
void Canvas::SetFont(ColorValue color, const QString& family, int points, DeviceRatio ratio)
{
    fontColor_ = color;
    font_ = ChartFont(family, points, ratio);
    glyphCache_.clear();
}

void Canvas::FillRect(const Rect& rect)
{
    if (brushStyle_ == BrushStyle::Clear || image_.isNull()) return;
    const PixelRows rows(image_, DrawableArea());
    const std::int64_t top = std::max<std::int64_t>(rect.Top, rows.Top());
    const std::int64_t bottom = std::min<std::int64_t>(rect.Bottom, rows.Bottom());
    const std::int64_t left = std::max<std::int64_t>(rect.Left, rows.Left());
    const std::int64_t right = std::min<std::int64_t>(rect.Right, rows.Right());
    if (top >= bottom || left >= right) return;
    // The first row is filled pixel by pixel, the others copied from it.
    rows.Fill(top, left, right - 1, ToQRgb(brushColor_));
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
    for (std::int64_t y = top + 1; y < bottom; ++y)
        std::memcpy(rows.Row(y) + left, rows.Row(top) + left, bytes);
}

void Canvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

// Pixel i (0 <= i < n, n = max(|dx|, |dy|)) of the line lies at major coordinate
// p0 + sp·i and minor coordinate q0 + sq·floor((2·i·|minor| + n) / (2n)): the
// ideal line rounded to the nearest pixel, halves away from the start. Only the
// steps whose pixel lies inside the image are visited; their range follows from
// the two monotone coordinates, so a line far outside costs a few divisions.
// A dotted pen draws the even steps.
void Canvas::LineTo(int x, int y)
{
    const std::int64_t x0 = penX_;
    const std::int64_t y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (image_.isNull()) return;
    const Rect area = DrawableArea();
    // Every pixel of the line lies in the box of its two ends.
    if (std::max<std::int64_t>(x0, x) < area.Left || std::min<std::int64_t>(x0, x) >= area.Right ||
        std::max<std::int64_t>(y0, y) < area.Top || std::min<std::int64_t>(y0, y) >= area.Bottom)
        return;

    const std::int64_t dx = x - x0;
    const std::int64_t dy = y - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    LineSteps line;
    line.n = std::max(std::abs(dx), std::abs(dy));
    if (line.n == 0) return;
    line.p0 = xMajor ? x0 : y0;
    line.q0 = xMajor ? y0 : x0;
    line.sp = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minor = xMajor ? dy : dx;
    line.sq = minor >= 0 ? 1 : -1;
    line.m = std::abs(minor);
    line.pMin = xMajor ? area.Left : area.Top;
    line.pLimit = xMajor ? area.Right : area.Bottom;
    line.qMin = xMajor ? area.Top : area.Left;
    line.qLimit = xMajor ? area.Bottom : area.Right;

    // Products of coordinates stay below 2^62 when every magnitude is below 2^29.
    constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 29;
    const bool narrow = std::max({std::abs(x0), std::abs(y0), std::abs(std::int64_t{x}),
                                  std::abs(std::int64_t{y})}) < kNarrowLimit;
    const bool visible = narrow ? line.Clip<std::int64_t>() : line.Clip<Int128>();
    if (!visible) return;

    const PixelRows rows(image_, area);
    const QRgb color = ToQRgb(penColor_);
    const bool dotted = penStyle_ == PenStyle::Dot;
    const std::int64_t twoN = 2 * line.n;
    const std::int64_t twoM = 2 * line.m;
    std::int64_t g = line.g;
    std::int64_t remainder = line.remainder;
    for (std::int64_t i = line.first; i <= line.last; ++i) {
        if (!dotted || (i & 1) == 0) {
            const std::int64_t p = line.p0 + line.sp * i;
            const std::int64_t q = line.q0 + line.sq * g;
            if (xMajor)
                rows.Set(p, q, color);
            else
                rows.Set(q, p, color);
        }
        remainder += twoM;
        if (remainder >= twoN) {
            remainder -= twoN;
            ++g;
        }
    }
}

// Rows of the box outside the image are skipped, and in each visible row only the
// span that meets the image is written. A pixel is on the outline when it belongs
// to the figure and one of its four neighbours does not. A dotted pen alternates
// along the outline: by column where the curve is flat, by row where it is steep;
// at the turn between the two the pattern may repeat one pixel.
void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    if (image_.isNull()) return;
    const std::int64_t l = std::min(left, right);
    const std::int64_t r = std::max(left, right);
    const std::int64_t t = std::min(top, bottom);
    const std::int64_t b = std::max(top, bottom);
    if (r == l || b == t) return;

    const std::int64_t a2 = r - 1 - l;  // doubled semi-axes
    const std::int64_t b2 = b - 1 - t;
    const std::int64_t cx2 = l + r - 1;  // doubled centre
    const std::int64_t cy2 = t + b - 1;
    const EllipseRows shape(a2, b2);
    const PixelRows rows(image_, DrawableArea());
    const auto halfWidthOfRow = [&](std::int64_t y) {
        return (y < t || y >= b) ? kNoRow : shape.HalfWidth(std::abs(2 * y - cy2));
    };

    const QRgb pen = ToQRgb(penColor_);
    const QRgb brush = ToQRgb(brushColor_);
    const bool filled = brushStyle_ == BrushStyle::Solid;
    const bool dotted = penStyle_ == PenStyle::Dot;
    const std::int64_t firstRow = std::max<std::int64_t>(t, rows.Top());
    const std::int64_t lastRow = std::min<std::int64_t>(b - 1, rows.Bottom() - 1);
    if (firstRow > lastRow) return;

    std::int64_t above = halfWidthOfRow(firstRow - 1);
    std::int64_t here = halfWidthOfRow(firstRow);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const std::int64_t below = halfWidthOfRow(y + 1);
        const std::int64_t v = std::abs(2 * y - cy2);
        // Pixels with |u| <= inner have all four neighbours inside.
        const std::int64_t inner = std::min({above, below, here - 2});
        const auto column = [cx2](std::int64_t u) { return (cx2 + u) / 2; };
        if (filled && inner >= 0) rows.Fill(y, column(-inner), column(inner), brush);

        const auto drawOutline = [&](std::int64_t uFrom, std::int64_t uTo) {
            const std::int64_t xFrom = std::max<std::int64_t>(column(uFrom), rows.Left());
            const std::int64_t xTo = std::min<std::int64_t>(column(uTo), rows.Right() - 1);
            if (!dotted) {
                rows.Fill(y, xFrom, xTo, pen);
                return;
            }
            const std::int64_t flatLimit = shape.FlatLimit(v);
            const bool rowOn = ((y - t) & 1) == 0;
            for (std::int64_t x = xFrom; x <= xTo; ++x) {
                const bool flat = std::abs(2 * x - cx2) <= flatLimit;
                if (flat ? ((x - l) & 1) == 0 : rowOn) rows.Set(x, y, pen);
            }
        };
        if (inner < 0) {
            drawOutline(-here, here);
        } else {
            drawOutline(-here, -inner - 2);
            drawOutline(inner + 2, here);
        }
        above = here;
        here = below;
    }
}

// The text's box is its advance wide and the font's height high; the glyphs are
// blended onto the pixels by their antialiased coverage.
void Canvas::TextOut(int x, int y, const QString& text)
{
    if (image_.isNull() || text.isEmpty()) return;
    const PixelRows rows(image_, DrawableArea());
    if (brushStyle_ == BrushStyle::Solid) {
        const QFontMetrics metrics(font_, &image_);
        const std::int64_t bottom =
            std::min<std::int64_t>(std::int64_t{y} + metrics.height(), rows.Bottom());
        const std::int64_t right = std::int64_t{x} + metrics.horizontalAdvance(text) - 1;
        for (std::int64_t row = std::max<std::int64_t>(y, rows.Top()); row < bottom; ++row)
            rows.Fill(row, x, right, ToQRgb(brushColor_));
    }

    const QImage mask = GlyphMask(glyphCache_, font_, image_, text);
    const std::int64_t left = std::int64_t{x} + mask.offset().x();
    const std::int64_t top = std::int64_t{y} + mask.offset().y();
    const std::int64_t firstRow = std::max<std::int64_t>(top, rows.Top());
    const std::int64_t endRow = std::min<std::int64_t>(top + mask.height(), rows.Bottom());
    const std::int64_t firstColumn = std::max<std::int64_t>(left, rows.Left());
    const std::int64_t endColumn = std::min<std::int64_t>(left + mask.width(), rows.Right());
    const QRgb color = ToQRgb(fontColor_);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const uchar* alpha = mask.constScanLine(static_cast<int>(row - top));
        QRgb* pixels = rows.Row(row);
        for (std::int64_t column = firstColumn; column < endColumn; ++column) {
            const int a = alpha[column - left];
            if (a == kOpaque)
                pixels[column] = color;
            else if (a != 0)
                pixels[column] = Blend(color, pixels[column], a);
        }
    }
}

void Canvas::CopyPoints(const Canvas& source, const std::vector<std::uint32_t>& points,
                        PixelPoint from, PixelPoint to)
{
    if (image_.isNull() || source.image_.isNull() || points.empty()) return;
    const PixelRows rows(image_, Rect{0, 0, image_.width(), image_.height()});
    const std::int64_t width = image_.width();
    const std::int64_t height = image_.height();
    const std::int64_t sourceWidth = source.image_.width();
    const std::int64_t sourceHeight = source.image_.height();
    const uchar* bits = source.image_.constBits();
    const qsizetype stride = source.image_.bytesPerLine();
    for (const std::uint32_t point : points) {
        const std::int64_t x = point & 0xFFFFu;
        const std::int64_t y = point >> 16;
        const std::int64_t sx = x + from.X;
        const std::int64_t sy = y + from.Y;
        const std::int64_t dx = x + to.X;
        const std::int64_t dy = y + to.Y;
        if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight || dx < 0 || dy < 0 ||
            dx >= width || dy >= height)
            continue;
        rows.Set(dx, dy, reinterpret_cast<const QRgb*>(bits + sy * stride)[sx]);
    }
}

void Canvas::Scroll(int dx, int dy)
{
    const std::int64_t width = image_.width();
    const std::int64_t height = image_.height();
    const std::int64_t sx = dx;
    const std::int64_t sy = dy;
    if (image_.isNull() || (sx == 0 && sy == 0) || std::abs(sx) >= width ||
        std::abs(sy) >= height)
        return;
    const PixelRows rows(image_, Rect{0, 0, image_.width(), image_.height()});
    const std::int64_t left = std::max<std::int64_t>(0, sx);   // first column written
    const std::size_t bytes = static_cast<std::size_t>(width - std::abs(sx)) * sizeof(QRgb);
    // Rows are taken in the order that reads each row before it is written over.
    const auto move = [&](std::int64_t y) {
        std::memmove(rows.Row(y) + left, rows.Row(y - sy) + (left - sx), bytes);
    };
    if (sy > 0)
        for (std::int64_t y = height - 1; y >= sy; --y) move(y);
    else
        for (std::int64_t y = 0; y < height + sy; ++y) move(y);
}

// Equal sizes copy rows unchanged; different sizes take for every destination
// pixel the source pixel under its centre. Pixels whose source lies outside the
// source image are left alone.
void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect)
{
    const std::int64_t destWidth = std::int64_t{dest.Right} - dest.Left;
    const std::int64_t destHeight = std::int64_t{dest.Bottom} - dest.Top;
    const std::int64_t sourceWidth = std::int64_t{sourceRect.Right} - sourceRect.Left;
    const std::int64_t sourceHeight = std::int64_t{sourceRect.Bottom} - sourceRect.Top;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    if (image_.isNull() || source.image_.isNull()) return;

    // Shares the source's pixels; when the source is this canvas, writing detaches
    // our image and the copy reads the picture as it was.
    const QImage from = source.image_;
    const PixelRows rows(image_, DrawableArea());
    const std::int64_t fromWidth = from.width();
    const std::int64_t fromHeight = from.height();

    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        const std::int64_t dx = std::int64_t{sourceRect.Left} - dest.Left;
        const std::int64_t dy = std::int64_t{sourceRect.Top} - dest.Top;
        const std::int64_t left = std::max({std::int64_t{dest.Left}, rows.Left(), -dx});
        const std::int64_t right =
            std::min({std::int64_t{dest.Right}, rows.Right(), fromWidth - dx});
        const std::int64_t top = std::max({std::int64_t{dest.Top}, rows.Top(), -dy});
        const std::int64_t bottom =
            std::min({std::int64_t{dest.Bottom}, rows.Bottom(), fromHeight - dy});
        if (left >= right) return;
        const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
        for (std::int64_t y = top; y < bottom; ++y) {
            const auto* line =
                reinterpret_cast<const QRgb*>(from.constScanLine(static_cast<int>(y + dy)));
            std::memcpy(rows.Row(y) + left, line + left + dx, bytes);
        }
        return;
    }

    const auto sourceOf = [](std::int64_t offset, std::int64_t sourceStart, std::int64_t sourceSize,
                             std::int64_t destSize) {
        return sourceStart + static_cast<std::int64_t>((Int128{2} * offset + 1) * sourceSize /
                                                       (Int128{2} * destSize));
    };
    const std::int64_t top = std::max<std::int64_t>(dest.Top, rows.Top());
    const std::int64_t bottom = std::min<std::int64_t>(dest.Bottom, rows.Bottom());
    const std::int64_t left = std::max<std::int64_t>(dest.Left, rows.Left());
    const std::int64_t right = std::min<std::int64_t>(dest.Right, rows.Right());
    for (std::int64_t y = top; y < bottom; ++y) {
        const std::int64_t sy = sourceOf(y - dest.Top, sourceRect.Top, sourceHeight, destHeight);
        if (sy < 0 || sy >= fromHeight) continue;
        const auto* line = reinterpret_cast<const QRgb*>(from.constScanLine(static_cast<int>(sy)));
        QRgb* pixels = rows.Row(y);
        for (std::int64_t x = left; x < right; ++x) {
            const std::int64_t sx =
                sourceOf(x - dest.Left, sourceRect.Left, sourceWidth, destWidth);
            if (sx >= 0 && sx < fromWidth) pixels[x] = line[sx];
        }
    }
}

void Canvas::SetClip(const Rect& clip)
{
    clip_ = clip;
    clipped_ = true;
}

void Canvas::ClearClip() { clipped_ = false; }

Rect Canvas::DrawableArea() const
{
    const Rect whole{0, 0, image_.width(), image_.height()};
    if (!clipped_) return whole;
    const Rect area{std::max(clip_.Left, whole.Left), std::max(clip_.Top, whole.Top),
                    std::min(clip_.Right, whole.Right), std::min(clip_.Bottom, whole.Bottom)};
    // An empty clip leaves nothing to draw on.
    if (area.Left >= area.Right || area.Top >= area.Bottom) return Rect{};
    return area;
}

// The rendered mask covers the text's box (its advance by the font's height) and
// every pixel of its glyphs, so it bounds both kinds of TextOut.
Rect Canvas::TextBox(int x, int y, const QString& text)
{
    if (image_.isNull() || text.isEmpty()) return Rect{x, y, x, y};
    const QImage mask = GlyphMask(glyphCache_, font_, image_, text);
    const auto hold = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    const std::int64_t left = std::int64_t{x} + mask.offset().x();
    const std::int64_t top = std::int64_t{y} + mask.offset().y();
    return Rect{hold(left), hold(top), hold(left + mask.width()), hold(top + mask.height())};
}

Bitmap::Bitmap(int width, int height, DeviceRatio ratio)
    : image_(LargeImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)),
      canvas_(image_)
{
    image_.fill(ToQRgb(kWhite));
    image_.setDevicePixelRatio(ratio.Value);
}

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, DeviceRatio(1)) {}
