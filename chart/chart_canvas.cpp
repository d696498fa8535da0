#include "chart/chart_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Resolution of the drawing surface, pixels per inch, and points per inch:
// a font of n points is n·96/72 pixels high.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
// Smallest and largest font size, pixels.
constexpr long double kSmallestFont = 1;
constexpr long double kLargestFont = 4096;

}  // namespace

QFont ChartFont(const QString& family, int points, DeviceRatio ratio)
{
    const double pixelRatio = ratio.Value;
    const long double pixels = std::nearbyint(
        std::nearbyint(static_cast<long double>(points) * kPixelsPerInch / kPointsPerInch) *
        pixelRatio);
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::clamp(pixels, kSmallestFont, kLargestFont)));
    // A window on a screen scaled above 1 renders its glyphs unhinted; the chart
    // drawn at such a ratio anywhere else does the same, so that an image of it
    // is the window's, glyph for glyph.
    if (pixelRatio != 1) font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
