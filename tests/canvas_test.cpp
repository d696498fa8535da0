// Pixel rules of the canvas, checked on small bitmaps.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "chart/canvas.h"
#include "tests/gui_environment.h"

namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr ColorValue kBlue = RgbColor(0, 0, 255);
constexpr ColorValue kGreen = RgbColor(0, 160, 0);

QRgb At(const Bitmap& bitmap, int x, int y) { return bitmap.Image().pixel(x, y); }

// Every pixel of the bitmap that holds the colour.
PixelSet PixelsOf(const Bitmap& bitmap, ColorValue color)
{
    PixelSet pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (At(bitmap, x, y) == ToQRgb(color)) pixels.insert({x, y});
    return pixels;
}

void Paint(Bitmap& bitmap, ColorValue color)
{
    bitmap.GetCanvas().SetBrushColor(color);
    bitmap.GetCanvas().FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

void Line(Canvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

TEST(CanvasState, NewBitmapIsWhiteWithBlackPenAndWhiteBrush)
{
    Bitmap bitmap(20, 10);
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_EQ(PixelsOf(bitmap, kWhite).size(), 200u);
    const Canvas& canvas = bitmap.GetCanvas();
    EXPECT_EQ(canvas.PenColor(), kBlack);
    EXPECT_EQ(canvas.GetPenStyle(), PenStyle::Solid);
    EXPECT_EQ(canvas.BrushColor(), kWhite);
    EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
    // The pen starts at (0, 0).
    bitmap.GetCanvas().LineTo(3, 0);
    EXPECT_EQ(PixelsOf(bitmap, kBlack), (PixelSet{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(CanvasState, ColourValueHasRedInTheLowestByte)
{
    EXPECT_EQ(ToQRgb(RgbColor(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(ToQRgb(kRed), 0xFFFF0000u);
}

TEST(CanvasState, ClearBrushTurnsWhiteAndAColourMakesItSolid)
{
    Bitmap bitmap(4, 4);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetBrushColor(kRed);
    canvas.SetBrushStyle(BrushStyle::Clear);
    EXPECT_EQ(canvas.BrushColor(), kWhite);
    EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Clear);
    canvas.SetBrushColor(kYellow);
    EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
    EXPECT_EQ(canvas.BrushColor(), kYellow);
    canvas.SetBrushStyle(BrushStyle::Solid);
    EXPECT_EQ(canvas.BrushColor(), kYellow);
}

TEST(CanvasFill, FillsTheClippedRectangleWithoutItsRightColumnAndBottomRow)
{
    Bitmap bitmap(10, 10);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetBrushColor(kRed);
    canvas.FillRect({-5, -5, 3, 4});
    PixelSet expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            expected.insert({x, y});
    EXPECT_EQ(PixelsOf(bitmap, kRed), expected);

    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(PixelsOf(bitmap, kRed), expected);

    canvas.SetBrushColor(kBlue);
    canvas.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(PixelsOf(bitmap, kBlue).size(), 100u);
}

// Each row: a line and the pixels it draws, from the rule "minor coordinate
// rounded to the nearest pixel, halves away from the start; end pixel excluded".
TEST(CanvasLine, DrawsTheRoundedLineWithoutItsEndPixel)
{
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    };
    const Case cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},  // the same line backwards
        {1, 1, 2, 5, {{1, 1}, {1, 2}, {2, 3}, {2, 4}}},          // y-major
        {3, 3, 0, 6, {{3, 3}, {2, 4}, {1, 5}}},                  // diagonal
        {2, 7, 6, 7, {{2, 7}, {3, 7}, {4, 7}, {5, 7}}},          // horizontal
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},          // a half at i = 2
        {4, 4, 4, 4, {}},                                        // zero length
    };
    for (const Case& c : cases) {
        Bitmap bitmap(10, 10);
        Line(bitmap.GetCanvas(), c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(PixelsOf(bitmap, kBlack), c.pixels)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
    }
}

TEST(CanvasLine, ClosedPolygonPaintsEveryVertexOnceFromItsOutgoingSide)
{
    Bitmap bitmap(12, 12);
    Canvas& canvas = bitmap.GetCanvas();
    const Pixel vertices[] = {{2, 2}, {9, 3}, {8, 9}, {2, 8}};
    const ColorValue colors[] = {kRed, kBlue, kGreen, kYellow};
    canvas.MoveTo(2, 2);
    for (int k = 0; k < 4; ++k) {
        canvas.SetPenColor(colors[k]);
        const Pixel& to = vertices[(k + 1) % 4];
        canvas.LineTo(to.first, to.second);
    }
    // Each vertex carries the colour of the edge that leaves it, so no edge
    // painted over the start of the next one.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(At(bitmap, vertices[k].first, vertices[k].second), ToQRgb(colors[k])) << k;
    // The outline is closed: 7 + 6 + 6 + 6 pixels, none lost or doubled.
    EXPECT_EQ(bitmap.Image().width() * bitmap.Image().height() -
                  static_cast<int>(PixelsOf(bitmap, kWhite).size()),
              25);
}

TEST(CanvasLine, DottedPenDrawsEveryOtherPixelAndLeavesTheGapsAlone)
{
    Bitmap bitmap(12, 4);
    Paint(bitmap, kRed);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetPenColor(kBlack);
    canvas.SetPenStyle(PenStyle::Dot);
    Line(canvas, 0, 1, 11, 1);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(At(bitmap, x, 1), ToQRgb(x % 2 == 0 && x < 11 ? kBlack : kRed)) << x;
    EXPECT_EQ(PixelsOf(bitmap, kBlack).size(), 6u);
}

// A 20 × 20 window of a 2000 × 2000 bitmap: lines drawn on both with the same
// geometry must agree in the window, whatever part of them is clipped away.
TEST(CanvasLine, ClippedLineHasThePixelsOfTheWholeLine)
{
    constexpr int kBig = 2000;
    constexpr int kWindow = 20;
    Bitmap big(kBig, kBig);
    Bitmap small(kWindow, kWindow);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(0, kBig - 1);
    std::uniform_int_distribution<int> near(-40, 40);
    std::uniform_int_distribution<int> corner(100, kBig - 100 - kWindow);
    for (int n = 0; n < 3000; ++n) {
        const int wx = corner(random);
        const int wy = corner(random);
        // Half the lines pass near the window, the rest anywhere.
        const bool close = n % 2 == 0;
        const int x0 = close ? wx + near(random) : coordinate(random);
        const int y0 = close ? wy + near(random) : coordinate(random);
        const int x1 = coordinate(random);
        const int y1 = coordinate(random);
        const PenStyle style = n % 3 == 0 ? PenStyle::Dot : PenStyle::Solid;

        big.GetCanvas().SetPenStyle(style);
        big.GetCanvas().SetPenColor(kRed);
        Line(big.GetCanvas(), x0, y0, x1, y1);
        small.GetCanvas().SetPenStyle(style);
        small.GetCanvas().SetPenColor(kRed);
        Line(small.GetCanvas(), x0 - wx, y0 - wy, x1 - wx, y1 - wy);
        for (int y = 0; y < kWindow; ++y)
            for (int x = 0; x < kWindow; ++x)
                ASSERT_EQ(At(small, x, y), At(big, x + wx, y + wy))
                    << "line " << n << " at " << x << "," << y;
        // Rub both out again.
        big.GetCanvas().SetPenColor(kWhite);
        big.GetCanvas().SetPenStyle(PenStyle::Solid);
        Line(big.GetCanvas(), x0, y0, x1, y1);
        Paint(small, kWhite);
    }
}

// Reference for lines too long for any bitmap: every step walked in 128 bits.
PixelSet WalkedLineInWindow(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                            int width, int height)
{
    __extension__ using Wide = __int128;
    PixelSet pixels;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t x;
        std::int64_t y;
        if (std::abs(dx) >= std::abs(dy)) {
            x = x0 + (dx > 0 ? i : -i);
            const auto g =
                static_cast<std::int64_t>((Wide{2} * i * std::abs(dy) + n) / (Wide{2} * n));
            y = y0 + (dy >= 0 ? g : -g);
        } else {
            y = y0 + (dy > 0 ? i : -i);
            const auto g =
                static_cast<std::int64_t>((Wide{2} * i * std::abs(dx) + n) / (Wide{2} * n));
            x = x0 + (dx >= 0 ? g : -g);
        }
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return pixels;
}

TEST(CanvasLine, LinesFromFarOutsideMatchTheWalkedLine)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> far(-500000, 500000);
    std::uniform_int_distribution<int> inside(-5, 25);
    int crossing = 0;
    for (int n = 0; n < 60; ++n) {
        // A far point, and a second one chosen so that the line often crosses.
        const int x0 = far(random);
        const int y0 = far(random);
        const int x1 = n % 2 == 0 ? inside(random) + (inside(random) - x0) / 1000 : far(random);
        const int y1 = n % 2 == 0 ? inside(random) + (inside(random) - y0) / 1000 : far(random);
        Bitmap bitmap(20, 20);
        Line(bitmap.GetCanvas(), x0, y0, x1, y1);
        const PixelSet expected = WalkedLineInWindow(x0, y0, x1, y1, 20, 20);
        crossing += expected.empty() ? 0 : 1;
        EXPECT_EQ(PixelsOf(bitmap, kBlack), expected) << x0 << "," << y0 << " " << x1 << "," << y1;
    }
    EXPECT_GT(crossing, 20);
}

TEST(CanvasLine, ExtremeEndPointsDoNotOverflow)
{
    Bitmap bitmap(20, 20);
    Line(bitmap.GetCanvas(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    PixelSet diagonal;
    for (int i = 0; i < 20; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(PixelsOf(bitmap, kBlack), diagonal);

    Bitmap other(20, 20);
    Line(other.GetCanvas(), INT_MAX, 5, INT_MIN, 5);
    EXPECT_EQ(PixelsOf(other, kBlack).size(), 20u);
    // The other diagonal runs where x + y = −1: never through the bitmap.
    const PixelSet row = PixelsOf(other, kBlack);
    Line(other.GetCanvas(), INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_EQ(PixelsOf(other, kBlack), row);
}

// The canvas works on a 20 × 20 view into a larger buffer: whatever is drawn,
// the guard band round the view keeps its colour. Lines whose minor coordinate
// ties exactly at the edges (slopes 1/2, 3/2 …) are the ones that could slip a row.
TEST(CanvasClipping, NothingIsWrittenOutsideTheImage)
{
    constexpr int kSide = 40;
    constexpr int kGuard = 10;
    constexpr int kView = 20;
    constexpr QRgb kSentinel = 0xFF123456u;
    std::vector<QRgb> buffer(kSide * kSide, kSentinel);
    QImage view(reinterpret_cast<uchar*>(&buffer[kGuard * kSide + kGuard]), kView, kView,
                kSide * static_cast<qsizetype>(sizeof(QRgb)), QImage::Format_RGB32);
    Canvas canvas(view);
    canvas.SetPenColor(kRed);
    canvas.SetBrushColor(kBlue);
    canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));

    std::mt19937 random(5);
    std::uniform_int_distribution<int> start(-3, 22);
    std::uniform_int_distribution<int> slope(-4, 4);
    std::uniform_int_distribution<int> length(1, 30);
    for (int n = 0; n < 20000; ++n) {
        const int x0 = start(random);
        const int y0 = start(random);
        const int k = length(random);
        canvas.SetPenStyle(n % 2 == 0 ? PenStyle::Solid : PenStyle::Dot);
        canvas.MoveTo(x0, y0);
        if (n % 2 == 0)
            canvas.LineTo(x0 + 2 * k * (slope(random) < 0 ? -1 : 1), y0 + k * slope(random));
        else
            canvas.LineTo(x0 + k * slope(random), y0 + 2 * k * (slope(random) < 0 ? -1 : 1));
    }
    for (int n = 0; n < 500; ++n) {
        const int l = start(random) - 10;
        const int t = start(random) - 10;
        canvas.Ellipse(l, t, l + length(random), t + length(random));
        canvas.TextOut(start(random), start(random), "Vesta");
    }
    canvas.FillRect({-5, -5, 25, 25});
    canvas.CopyRect({-3, -3, 23, 23}, canvas, {0, 0, 26, 26});
    canvas.CopyRect({-3, -3, 23, 23}, canvas, {0, 0, 13, 13});

    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool inView =
                x >= kGuard && x < kGuard + kView && y >= kGuard && y < kGuard + kView;
            if (!inView)
                ASSERT_EQ(buffer[static_cast<std::size_t>(y * kSide + x)], kSentinel)
                    << x << "," << y;
        }
}

// The 9 × 9 Sun: '.' untouched, 'W' the white rim, 'Y' the yellow inside.
TEST(CanvasEllipse, NinePixelDiscHasARoundRimAndAFilledInside)
{
    const char* const expected[] = {
        "...WWW...", ".WWYYYWW.", ".WYYYYYW.", "WYYYYYYYW", "WYYYYYYYW",
        "WYYYYYYYW", ".WYYYYYW.", ".WWYYYWW.", "...WWW...",
    };
    Bitmap bitmap(14, 14);
    Paint(bitmap, kBlack);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetPenColor(kWhite);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetBrushColor(kYellow);
    canvas.Ellipse(2, 3, 11, 12);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const bool inBox = x >= 2 && x < 11 && y >= 3 && y < 12;
            const char cell = inBox ? expected[y - 3][x - 2] : '.';
            const ColorValue color = cell == 'W' ? kWhite : cell == 'Y' ? kYellow : kBlack;
            EXPECT_EQ(At(bitmap, x, y), ToQRgb(color)) << x << "," << y;
        }
}

// For every box of 1 to 12 pixels a side: the figure stays inside its box,
// touches all four edges, is mirror-symmetric, and its outline is closed (no
// pixel of the inside touches the outside), and a w × h box is an h × w box turned.
TEST(CanvasEllipse, FigureFillsItsBoxExactlyForOddAndEvenSizes)
{
    constexpr int kMargin = 3;
    for (int w = 1; w <= 12; ++w) {
        for (int h = 1; h <= 12; ++h) {
            Bitmap bitmap(w + 2 * kMargin, h + 2 * kMargin);
            Canvas& canvas = bitmap.GetCanvas();
            canvas.SetPenColor(kRed);
            canvas.SetBrushColor(kBlue);
            canvas.Ellipse(kMargin, kMargin, kMargin + w, kMargin + h);
            const auto state = [&](int x, int y) {
                const QRgb c = At(bitmap, x, y);
                return c == ToQRgb(kRed) ? 'o' : c == ToQRgb(kBlue) ? 'i' : '.';
            };
            bool left = false, right = false, top = false, bottom = false;
            for (int y = 0; y < bitmap.Height(); ++y) {
                for (int x = 0; x < bitmap.Width(); ++x) {
                    const char s = state(x, y);
                    if (s == '.') continue;
                    ASSERT_TRUE(x >= kMargin && x < kMargin + w && y >= kMargin && y < kMargin + h)
                        << w << "x" << h << " paints " << x << "," << y;
                    left |= x == kMargin;
                    right |= x == kMargin + w - 1;
                    top |= y == kMargin;
                    bottom |= y == kMargin + h - 1;
                    EXPECT_EQ(s, state(2 * kMargin + w - 1 - x, y)) << w << "x" << h;
                    EXPECT_EQ(s, state(x, 2 * kMargin + h - 1 - y)) << w << "x" << h;
                    if (s == 'i')
                        for (const Pixel d : {Pixel{1, 0}, Pixel{-1, 0}, Pixel{0, 1}, Pixel{0, -1}})
                            EXPECT_NE(state(x + d.first, y + d.second), '.') << w << "x" << h;
                }
            }
            EXPECT_TRUE(left && right && top && bottom) << w << "x" << h;

            Bitmap turned(h + 2 * kMargin, w + 2 * kMargin);
            turned.GetCanvas().SetPenColor(kRed);
            turned.GetCanvas().SetBrushColor(kBlue);
            turned.GetCanvas().Ellipse(kMargin, kMargin, kMargin + h, kMargin + w);
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < bitmap.Width(); ++x)
                    ASSERT_EQ(At(bitmap, x, y), At(turned, y, x)) << w << "x" << h;
        }
    }
}

TEST(CanvasEllipse, ClippedEllipseHasThePixelsOfTheWholeEllipse)
{
    constexpr int kBig = 800;
    constexpr int kWindow = 20;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> size(1, 500);
    std::uniform_int_distribution<int> offset(-8, 8);
    Bitmap big(kBig, kBig);
    Bitmap small(kWindow, kWindow);
    std::uniform_int_distribution<int> anywhere(0, 1000);
    int outlined = 0;
    for (int n = 0; n < 400; ++n) {
        const int w = size(random);
        const int h = size(random);
        const int l = 150;
        const int t = 150;
        // A window round a point of the ellipse, where the outline runs, its
        // middle moved by up to 8 pixels.
        const double angle = anywhere(random) * 0.00628318;  // up to a full turn, radians
        const int wx =
            l + static_cast<int>(w * (1 + std::cos(angle)) / 2) + offset(random) - kWindow / 2;
        const int wy =
            t + static_cast<int>(h * (1 + std::sin(angle)) / 2) + offset(random) - kWindow / 2;
        const PenStyle style = n % 3 == 0 ? PenStyle::Solid : PenStyle::Dot;
        const bool clear = n % 8 < 4;
        for (Bitmap* bitmap : {&big, &small}) {
            Paint(*bitmap, kWhite);
            Canvas& canvas = bitmap->GetCanvas();
            canvas.SetPenColor(kRed);
            canvas.SetPenStyle(style);
            if (clear)
                canvas.SetBrushStyle(BrushStyle::Clear);
            else
                canvas.SetBrushColor(kBlue);
        }
        big.GetCanvas().Ellipse(l, t, l + w, t + h);
        small.GetCanvas().Ellipse(l - wx, t - wy, l + w - wx, t + h - wy);
        for (int y = 0; y < kWindow; ++y)
            for (int x = 0; x < kWindow; ++x)
                ASSERT_EQ(At(small, x, y), At(big, x + wx, y + wy))
                    << "ellipse " << n << " " << w << "x" << h << " at " << x << "," << y;
        outlined += PixelsOf(small, kRed).empty() ? 0 : 1;
    }
    EXPECT_GT(outlined, 300);
}

TEST(CanvasEllipse, HugeCircleDrawsOnlyItsNearbyEdge)
{
    // Radius 25 000: the box's left edge at x = 5, its middle row at y = 10.
    Bitmap bitmap(20, 20);
    Paint(bitmap, kBlack);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetPenColor(kRed);
    canvas.SetBrushColor(kBlue);
    canvas.Ellipse(5, 10 - 25000, 5 + 50001, 10 + 25001);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(At(bitmap, x, y), ToQRgb(x < 5    ? kBlack
                                               : x == 5 ? kRed
                                                        : kBlue))
                << x << "," << y;

    // Whole rings far larger than any bitmap, and boxes at the int limits: their
    // outlines pass millions of pixels away, and the clear brush fills nothing.
    const QImage before = bitmap.Image().copy();
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.SetPenColor(kYellow);
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.Ellipse(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    canvas.Ellipse(-1000000, -1000000, 1000021, 1000021);
    EXPECT_TRUE(PixelsOf(bitmap, kYellow).empty());
    EXPECT_TRUE(bitmap.Image() == before) << "the picture is left as it was";
}

// A dotted ring with a clear brush: the dots lie on the solid ring's outline,
// every other one along it; the gaps and the inside keep the background.
TEST(CanvasEllipse, DottedRingAlternatesAlongTheOutlineAndLeavesGapsTransparent)
{
    Bitmap solid(50, 50);
    Bitmap dotted(50, 50);
    for (Bitmap* bitmap : {&solid, &dotted}) {
        Paint(*bitmap, kGreen);
        bitmap->GetCanvas().SetBrushStyle(BrushStyle::Clear);
        bitmap->GetCanvas().SetPenColor(kRed);
    }
    dotted.GetCanvas().SetPenStyle(PenStyle::Dot);
    solid.GetCanvas().Ellipse(4, 5, 45, 44);
    dotted.GetCanvas().Ellipse(4, 5, 45, 44);

    const PixelSet outline = PixelsOf(solid, kRed);
    const PixelSet dots = PixelsOf(dotted, kRed);
    EXPECT_EQ(PixelsOf(dotted, kGreen).size() + dots.size(), 2500u);
    for (const Pixel& p : dots)
        EXPECT_TRUE(outline.count(p)) << p.first << "," << p.second;
    EXPECT_EQ(PixelsOf(solid, kGreen).size(), 2500u - outline.size());
    // Every outline pixel has a neighbour on the outline in the other state.
    for (const Pixel& p : outline) {
        bool other = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Pixel q{p.first + dx, p.second + dy};
                if (q != p && outline.count(q) && dots.count(q) != dots.count(p)) other = true;
            }
        EXPECT_TRUE(other) << p.first << "," << p.second;
    }
    // The dotted ring still touches its box on all four sides.
    bool left = false, right = false, top = false, bottom = false;
    for (const Pixel& p : dots) {
        left |= p.first == 4;
        right |= p.first == 44;
        top |= p.second == 5;
        bottom |= p.second == 43;
    }
    EXPECT_TRUE(left && right && top && bottom);
}

// Box of the pixels that differ from the background colour.
QRect ChangedArea(const Bitmap& bitmap, ColorValue background)
{
    QRect area;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (At(bitmap, x, y) != ToQRgb(background)) area |= QRect(x, y, 1, 1);
    return area;
}

TEST(CanvasText, ClearBrushDrawsOnlyTheGlyphs)
{
    Bitmap bitmap(80, 30);
    Paint(bitmap, kRed);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(5, 6, "l   l");
    const QRect ink = ChangedArea(bitmap, kRed);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 4);
    EXPECT_GE(ink.top(), 6);
    // Glyph pixels are white laid over the red, some of them nearly opaque.
    int strongest = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb c = At(bitmap, x, y);
            EXPECT_EQ(qRed(c), 255);
            EXPECT_EQ(qGreen(c), qBlue(c));
            strongest = std::max(strongest, qGreen(c));
        }
    EXPECT_GT(strongest, 150);
    // Between the two letters a whole column of the text keeps the background.
    bool clearColumn = false;
    for (int x = ink.left() + 1; x < ink.right(); ++x) {
        bool untouched = true;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            untouched &= At(bitmap, x, y) == ToQRgb(kRed);
        clearColumn |= untouched;
    }
    EXPECT_TRUE(clearColumn);
}

TEST(CanvasText, SolidBrushFillsTheTextBoxOfAnElevenPixelFont)
{
    Bitmap bitmap(100, 40);
    Paint(bitmap, kRed);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));  // 8 points at 96 dpi: 11 pixels
    canvas.SetBrushColor(kBlue);
    canvas.TextOut(3, 4, "Ceres");
    QFont font("Verdana");
    font.setPixelSize(11);
    const QFontMetrics metrics(font, &bitmap.Image());
    EXPECT_EQ(ChangedArea(bitmap, kRed),
              QRect(3, 4, metrics.horizontalAdvance("Ceres"), metrics.height()));
    EXPECT_EQ(At(bitmap, 3, 4), ToQRgb(kBlue));
}

TEST(CanvasText, ChangingTheFontRendersTheTextAfresh)
{
    Bitmap bitmap(120, 60);
    Paint(bitmap, kBlack);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
    canvas.TextOut(2, 2, "Eris");
    const QRect small = ChangedArea(bitmap, kBlack);
    Paint(bitmap, kBlack);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFont(kYellow, "Verdana", 20, DeviceRatio(1));
    canvas.TextOut(2, 2, "Eris");
    const QRect large = ChangedArea(bitmap, kBlack);
    EXPECT_GT(large.height(), small.height() * 3 / 2);
    EXPECT_GT(large.width(), small.width() * 3 / 2);
    EXPECT_FALSE(PixelsOf(bitmap, kYellow).empty());
    EXPECT_TRUE(PixelsOf(bitmap, kWhite).empty());
}

// Text hanging over the edges of a 20 × 20 bitmap equals the same text drawn
// whole on a larger one, in the window where the two overlap.
TEST(CanvasText, TextIsClippedAtTheImageEdges)
{
    const QPoint origins[] = {{-8, -6}, {12, 13}, {-3, 15}};
    for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
        for (const QPoint origin : origins) {
            Bitmap small(20, 20);
            Bitmap large(60, 60);
            for (Bitmap* bitmap : {&small, &large}) {
                Paint(*bitmap, kBlack);
                bitmap->GetCanvas().SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
                bitmap->GetCanvas().SetBrushColor(kBlue);
                bitmap->GetCanvas().SetBrushStyle(style);
            }
            small.GetCanvas().TextOut(origin.x(), origin.y(), "Juno");
            large.GetCanvas().TextOut(origin.x() + 20, origin.y() + 20, "Juno");
            EXPECT_NE(ChangedArea(small, kBlack), QRect());
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(At(small, x, y), At(large, x + 20, y + 20)) << x << "," << y;
        }
    }
    Bitmap bitmap(20, 20);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.TextOut(INT_MAX, INT_MAX, "Juno");
    canvas.TextOut(INT_MIN, INT_MIN, "Juno");
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(INT_MAX, INT_MIN, "Juno");
    EXPECT_EQ(PixelsOf(bitmap, kWhite).size(), 400u);
}

// A source with a distinct colour in every pixel.
void PaintPattern(Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            bitmap.GetCanvas().SetBrushColor(RgbColor(x * 10, y * 10, 77));
            bitmap.GetCanvas().FillRect({x, y, x + 1, y + 1});
        }
}

TEST(CanvasCopy, EqualSizesCopyPixelsUnchangedAndClipOnBothSides)
{
    Bitmap source(10, 10);
    PaintPattern(source);
    Bitmap dest(10, 10);
    Paint(dest, kBlack);
    // Source rectangle hangs over the source's left edge, destination over the
    // destination's bottom edge.
    dest.GetCanvas().CopyRect({3, 6, 9, 12}, source.GetCanvas(), {-2, 1, 4, 7});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const int sx = x - 3 - 2;
            const int sy = y - 6 + 1;
            const bool copied = x >= 3 && x < 9 && y >= 6 && sx >= 0 && sx < 10;
            EXPECT_EQ(At(dest, x, y), copied ? At(source, sx, sy) : ToQRgb(kBlack))
                << x << "," << y;
        }
}

TEST(CanvasCopy, CopyOntoItselfReadsThePictureAsItWas)
{
    Bitmap bitmap(10, 10);
    PaintPattern(bitmap);
    const QImage before = bitmap.Image().copy();
    bitmap.GetCanvas().CopyRect({2, 3, 10, 10}, bitmap.GetCanvas(), {0, 0, 8, 7});
    for (int y = 3; y < 10; ++y)
        for (int x = 2; x < 10; ++x)
            EXPECT_EQ(At(bitmap, x, y), before.pixel(x - 2, y - 3));
    EXPECT_EQ(At(bitmap, 1, 1), before.pixel(1, 1));
}

TEST(CanvasCopy, DifferentSizesTakeThePixelUnderEachCentre)
{
    Bitmap source(2, 2);
    PaintPattern(source);
    Bitmap dest(6, 6);
    Paint(dest, kBlack);
    dest.GetCanvas().CopyRect({1, 1, 5, 5}, source.GetCanvas(), {0, 0, 2, 2});
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(At(dest, x, y), At(source, (x - 1) / 2, (y - 1) / 2));
    EXPECT_EQ(At(dest, 0, 0), ToQRgb(kBlack));
    EXPECT_EQ(At(dest, 5, 5), ToQRgb(kBlack));
}

TEST(CanvasState, CanvasOnAnImageOfAnotherFormatWorksIn32Bits)
{
    QImage image(6, 6, QImage::Format_RGB16);
    image.fill(Qt::white);
    Canvas canvas(image);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    canvas.SetPenColor(kRed);
    canvas.LineTo(5, 0);
    EXPECT_EQ(image.pixel(4, 0), ToQRgb(kRed));
    EXPECT_EQ(image.pixel(5, 0), qRgb(255, 255, 255));
}

// Every operation under a clip: inside the clip the pixels are those of the same
// drawing without it, outside the clip the picture stays as it was.
TEST(CanvasClip, ClippedDrawingEqualsTheWholeDrawingInsideTheClipAndNothingOutside)
{
    constexpr int kSide = 40;
    Bitmap pattern(kSide, kSide);
    PaintPattern(pattern);
    using Operation = std::function<void(Canvas&)>;
    const std::pair<const char*, Operation> operations[] = {
        {"fill", [](Canvas& c) { c.SetBrushColor(kBlue); c.FillRect({-5, 7, 33, 50}); }},
        {"solid lines", [](Canvas& c) {
             c.SetPenColor(kRed);
             c.MoveTo(-30, -7);
             c.LineTo(55, 31);
             c.LineTo(3, 39);
             c.LineTo(21, -100000);
         }},
        {"dotted line", [](Canvas& c) {
             c.SetPenColor(kGreen);
             c.SetPenStyle(PenStyle::Dot);
             c.MoveTo(38, 1);
             c.LineTo(1, 29);
         }},
        {"filled ellipse", [](Canvas& c) { c.SetBrushColor(kBlue); c.Ellipse(4, 2, 31, 36); }},
        {"dotted ring", [](Canvas& c) {
             c.SetBrushStyle(BrushStyle::Clear);
             c.SetPenStyle(PenStyle::Dot);
             c.Ellipse(-20, 3, 37, 60);
         }},
        {"text, clear brush", [](Canvas& c) {
             c.SetBrushStyle(BrushStyle::Clear);
             c.TextOut(2, 12, "Halley");
         }},
        {"text, solid brush", [](Canvas& c) { c.SetBrushColor(kBlue); c.TextOut(-4, 20, "Vesta"); }},
        {"copy", [&pattern](Canvas& c) { c.CopyRect({5, 5, 45, 30}, pattern.GetCanvas(), {0, 3, 40, 28}); }},
        {"scaled copy", [&pattern](Canvas& c) { c.CopyRect({0, 0, 37, 17}, pattern.GetCanvas(), {2, 2, 30, 40}); }},
    };
    const Rect clips[] = {
        {10, 11, 23, 19},      // inside
        {-8, 25, 12, 90},      // over two edges
        {30, 0, 31, 40},       // one column
        {-10, -10, 60, 60},    // larger than the image
        {20, 20, 20, 30},      // empty
        {50, 5, 70, 10},       // outside
    };
    for (const auto& [name, draw] : operations) {
        Bitmap whole(kSide, kSide);
        Paint(whole, kBlack);
        whole.GetCanvas().SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
        draw(whole.GetCanvas());
        for (const Rect& clip : clips) {
            Bitmap clipped(kSide, kSide);
            Paint(clipped, kBlack);
            clipped.GetCanvas().SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
            clipped.GetCanvas().SetClip(clip);
            draw(clipped.GetCanvas());
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const bool inside =
                        x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                    ASSERT_EQ(At(clipped, x, y), inside ? At(whole, x, y) : ToQRgb(kBlack))
                        << name << " clip " << clip.Left << "," << clip.Top << " pixel " << x
                        << "," << y;
                }
        }
    }
}

TEST(CanvasClip, ClearingTheClipDrawsOnTheWholeImageAgain)
{
    Bitmap bitmap(10, 10);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.SetClip({2, 2, 4, 4});
    canvas.SetBrushColor(kRed);
    canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(PixelsOf(bitmap, kRed).size(), 4u);
    canvas.ClearClip();
    canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(PixelsOf(bitmap, kRed).size(), 100u);
}

// TextBox bounds what TextOut changes, for either brush; it is no larger than the
// text's box over a solid brush and a pixel or two round it.
TEST(CanvasText, TextBoxHoldsEveryPixelTheTextChanges)
{
    for (const BrushStyle style : {BrushStyle::Clear, BrushStyle::Solid}) {
        for (const char* text : {"Mercury", "Pluto", "Hale-Bopp", "j", "W", " "}) {
            Bitmap bitmap(120, 40);
            Paint(bitmap, kBlack);
            Canvas& canvas = bitmap.GetCanvas();
            canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
            canvas.SetBrushColor(kBlue);
            canvas.SetBrushStyle(style);
            const Rect box = canvas.TextBox(30, 12, text);
            canvas.TextOut(30, 12, text);
            const QRect changed = ChangedArea(bitmap, kBlack);
            if (changed.isEmpty()) continue;
            EXPECT_GE(changed.left(), box.Left) << text;
            EXPECT_GE(changed.top(), box.Top) << text;
            EXPECT_LT(changed.right(), box.Right) << text;
            EXPECT_LT(changed.bottom(), box.Bottom) << text;
            if (style == BrushStyle::Solid) {
                EXPECT_LE(box.Right - box.Left, changed.width() + 4) << text;
                EXPECT_LE(box.Bottom - box.Top, changed.height() + 4) << text;
            }
        }
    }
    Bitmap bitmap(10, 10);
    EXPECT_EQ(bitmap.GetCanvas().TextBox(3, 4, ""), (Rect{3, 4, 3, 4}));
}

}  // namespace
