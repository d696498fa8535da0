// The chart: the orbit layer and the body markers of a frame.
#include "chart/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "chart/canvas.h"
#include "core/projection.h"
#include "core/shown_position.h"

namespace {

// Radii of the belt rings, AU: the asteroid belt (3.4 and 2) and the Kuiper belt (30, 50).
constexpr std::array<long double, 4> kBeltRadii = {3.4L, 2.0L, 30.0L, 50.0L};
// Sun box: from 4 chart pixels left of and above its centre to 5 right of and below it.
constexpr int kSunBefore = 4;
constexpr int kSunAfter = 5;

// Distance rings of the compressed scale, AU, and how they are drawn: a faint
// pen, and the figure in a small font just outside the ring's top, so that
// what lies within a ring is drawn as on the linear chart.
constexpr std::array<long double, 12> kDistanceRingsAu = {1, 5, 10, 30, 50, 100, 300,
                                                          500, 1000, 3000, 5000, 10000};
constexpr ColorValue kDistanceRingColor = RgbColor(56, 64, 88);
constexpr ColorValue kDistanceFigureColor = RgbColor(110, 120, 150);
constexpr const char* kDistanceFigureFamily = "Verdana";
constexpr int kDistanceFigurePoints = 7;
constexpr int kDistanceFigureLeft = 3;   // chart pixels right of the Sun's vertical
constexpr int kDistanceFigureUp = 12;    // chart pixels from the figure's top to the ring's top

// Culling of orbit segments: a segment whose two vertices lie farther from the
// Sun than every pixel of the bitmap by this margin (device pixels) draws nothing. The
// margin covers the rounding of both ends and of the line's pixels, the factor
// the sagitta of a one-degree chord (cos 1° > 0.9998).
constexpr double kCullMargin = 4.0;
constexpr double kChordFactor = 0.9998;
// Culling is safe only while no coordinate is held at the limit.
constexpr double kCullRadiusLimit = 536870912.0;  // 2^29 device pixels

// Largest distance from the Sun's pixel to a pixel of the image, device pixels.
double FarthestPixel(const Projection& projection, const ChartCanvas& canvas)
{
    const double x = projection.Geometry().CenterX;
    const double y = projection.Geometry().CenterY;
    const double dx = std::max(std::abs(x), std::abs(x - (canvas.Width() - 1)));
    const double dy = std::max(std::abs(y), std::abs(y - (canvas.Height() - 1)));
    return std::hypot(dx, dy);
}

// Draws one orbit: 360 chords from the perihelion, one per degree of true anomaly.
// Chords that cannot reach the bitmap are skipped; the pen is moved to where the
// next drawn chord starts, so the pixels are those of the full polygon.
// On the compressed scale each vertex's distance goes through the mapping; the
// culling holds as it is, since a chord one degree wide keeps as close to the
// Sun as its nearer end times the chord factor on any scale.
void DrawOrbit(ChartCanvas& canvas, const Projection& projection, const BodyRecord& body,
               double reach)
{
    const ChartGeometry& chart = projection.Geometry();
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const auto& cosines = VertexCosines();
    std::array<double, kOrbitSteps + 1> radius{};
    for (std::size_t s = 0; s <= kOrbitSteps; ++s)
        radius[s] = RadiusAtCosine(chart.Scale, p, body.Eccentricity, cosines[s]);
    if (projection.Distance() != DistanceScale::Linear)
        for (double& r : radius)
            r = projection.DrawnRadius(r);
    const VertexDirections& directions = DirectionsOf(body.PerihelionLongitude);
    const auto vertex = [&](int s) {
        const auto i = static_cast<std::size_t>(s);
        return projection.InPlane(directions[i], radius[i]);
    };
    const bool cullable = std::abs(static_cast<double>(chart.CenterX)) < kCullRadiusLimit &&
                          std::abs(static_cast<double>(chart.CenterY)) < kCullRadiusLimit;
    const auto outside = [&](int s) {
        const double nearer =
            std::min(radius[static_cast<std::size_t>(s - 1)], radius[static_cast<std::size_t>(s)]);
        const double farther =
            std::max(radius[static_cast<std::size_t>(s - 1)], radius[static_cast<std::size_t>(s)]);
        return cullable && farther < kCullRadiusLimit &&
               nearer * kChordFactor > reach + kCullMargin;
    };

    int penAt = -1;
    for (int s = 1; s <= kOrbitSteps; ++s) {
        if (outside(s)) continue;
        if (penAt != s - 1) {
            const PixelPoint from = vertex(s - 1);
            canvas.MoveTo(from.X, from.Y);
        }
        const PixelPoint to = vertex(s);
        canvas.LineTo(to.X, to.Y);
        penAt = s;
    }
    if (penAt != kOrbitSteps) {
        const PixelPoint end = vertex(kOrbitSteps);
        canvas.MoveTo(end.X, end.Y);
    }
}

// Draws an orbit of the sky model: the polyline of its points, back to the first
// when it is closed. The canvas clips what falls outside the bitmap.
void DrawSkyOrbit(ChartCanvas& canvas, const SkyOrbitPath& path)
{
    canvas.MoveTo(path.Points.front().X, path.Points.front().Y);
    for (std::size_t k = 1; k < path.Points.size(); ++k)
        canvas.LineTo(path.Points[k].X, path.Points[k].Y);
    if (path.Closed) canvas.LineTo(path.Points.front().X, path.Points.front().Y);
}

// A circle round the Sun of radius r device pixels, as the belt rings are drawn.
void DrawRing(ChartCanvas& canvas, const Projection& projection, long double r)
{
    const long double cx = projection.Geometry().CenterX;
    const long double cy = projection.Geometry().CenterY;
    canvas.Ellipse(RoundCoordinate(cx - r), RoundCoordinate(cy - r), RoundCoordinate(cx + r + 1),
                   RoundCoordinate(cy + r + 1));
}

// Where a ring's figure is written (its text's top-left corner): just outside
// the ring's top, figureLeft right of the Sun's vertical and figureUp above the
// ring, when the whole figure lies on the canvas there, clear of the figures
// taken by smaller rings. Otherwise the first such place along the ring, going
// from the top both ways round in steps of about two pixels, written beside the
// ring in the same way: to the right of the ring on its right half, to the left
// on its left half, else on the other side (a ring that only cuts a corner of
// the canvas); none when the ring has no such place. cell is the figure's text
// box with its corner at (0, 0).
std::optional<PixelPoint> FigureCorner(const ChartCanvas& canvas, const ChartGeometry& chart,
                                       double r, int figureLeft, int figureUp, const Rect& cell,
                                       const std::vector<Rect>& taken)
{
    const auto fits = [&](int x, int y) {
        const std::int64_t left = std::int64_t{x} + cell.Left;
        const std::int64_t top = std::int64_t{y} + cell.Top;
        const std::int64_t right = std::int64_t{x} + cell.Right;
        const std::int64_t bottom = std::int64_t{y} + cell.Bottom;
        if (left < 0 || top < 0 || right > canvas.Width() || bottom > canvas.Height()) return false;
        return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) {
            return left < t.Right && t.Left < right && top < t.Bottom && t.Top < bottom;
        });
    };
    const long double radius = r;
    const int topX = ShiftCoordinate(chart.CenterX, figureLeft);
    const int topY = RoundCoordinate(chart.CenterY - radius - figureUp);
    if (fits(topX, topY)) return PixelPoint{topX, topY};
    const long double pi = 3.14159265358979323846L;
    const long double step = radius > 1 ? std::max(2 / radius, pi / 100000) : pi / 180;
    for (long double turned = step; turned <= pi; turned += step) {
        for (const int way : {1, -1}) {
            const long double angle = way * turned;
            const int ringX = RoundCoordinate(chart.CenterX + radius * std::sin(angle));
            const int ringY = RoundCoordinate(chart.CenterY - radius * std::cos(angle));
            const int right = ShiftCoordinate(ringX, figureLeft);
            const int left = ShiftCoordinate(ringX, -figureLeft - cell.Right);
            const int y = ShiftCoordinate(ringY, -figureUp);
            for (const int x : way > 0 ? std::array{right, left} : std::array{left, right})
                if (fits(x, y)) return PixelPoint{x, y};
        }
    }
    return std::nullopt;
}

// Draws the faint distance rings of the compressed scale that reach into the
// chart, each with its distance in AU where the ring crosses the chart
// (FigureCorner). While a body is followed the figures stay at the rings' tops:
// the chart moves under the followed body from tick to tick, over a layer drawn
// with a margin and kept while it can be, and a figure placed by the chart's
// edges would no longer be where the chart drawn afresh puts it.
void DrawDistanceRings(ChartCanvas& canvas, const Projection& projection, double reach,
                       bool followed)
{
    const ChartGeometry& chart = projection.Geometry();
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(kDistanceRingColor);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetFont(kDistanceFigureColor, kDistanceFigureFamily, kDistanceFigurePoints,
                   projection.Ratio());
    // The figures are measured in the same font on a bitmap canvas.
    Bitmap measure(1, 1);
    measure.GetCanvas().SetFont(kDistanceFigureColor, kDistanceFigureFamily,
                                kDistanceFigurePoints, projection.Ratio());
    const int figureLeft = projection.DeviceLength(kDistanceFigureLeft);
    const int figureUp = projection.DeviceLength(kDistanceFigureUp);
    std::vector<Rect> taken;   // the figures written so far
    for (const long double au : kDistanceRingsAu) {
        const double r = projection.DrawnRadius(static_cast<double>(au * chart.Scale));
        if (r > reach) break;
        DrawRing(canvas, projection, r);
        const QString figure = QString("%1 AU").arg(static_cast<double>(au));
        const Rect cell = measure.GetCanvas().TextBox(0, 0, figure);
        if (followed) {
            canvas.TextOut(ShiftCoordinate(chart.CenterX, figureLeft),
                           RoundCoordinate(chart.CenterY - static_cast<long double>(r) - figureUp),
                           figure);
            continue;
        }
        const std::optional<PixelPoint> corner =
            FigureCorner(canvas, chart, r, figureLeft, figureUp, cell, taken);
        if (!corner) continue;
        canvas.TextOut(corner->X, corner->Y, figure);
        taken.push_back(Rect{corner->X + cell.Left, corner->Y + cell.Top, corner->X + cell.Right,
                             corner->Y + cell.Bottom});
    }
}

// Draws the four dotted belt rings round the Sun.
void DrawBeltRings(ChartCanvas& canvas, const Projection& projection)
{
    const ChartGeometry& chart = projection.Geometry();
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dot);
    const long double cx = chart.CenterX;
    const long double cy = chart.CenterY;
    for (const long double au : kBeltRadii) {
        if (projection.Distance() != DistanceScale::Linear) {
            DrawRing(canvas, projection,
                     projection.DrawnRadius(static_cast<double>(au * chart.Scale)));
            continue;
        }
        const long double r = au * chart.Scale;
        canvas.Ellipse(RoundCoordinate(cx - r), RoundCoordinate(cy - r),
                       RoundCoordinate(cx + r + 1), RoundCoordinate(cy + r + 1));
    }
    canvas.SetPenStyle(PenStyle::Solid);
}

// Draws the Sun: a yellow disc with a white rim, 9 pixels across (at ratio 1).
void DrawSun(ChartCanvas& canvas, const Projection& projection)
{
    const ChartGeometry& chart = projection.Geometry();
    const int before = projection.DeviceLength(kSunBefore);
    const int after = projection.DeviceLength(kSunAfter);
    canvas.SetPenColor(kWhite);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetBrushColor(kYellow);
    canvas.Ellipse(ShiftCoordinate(chart.CenterX, -before), ShiftCoordinate(chart.CenterY, -before),
                   ShiftCoordinate(chart.CenterX, after), ShiftCoordinate(chart.CenterY, after));
}
}  // namespace

void DrawOrbitLayer(ChartCanvas& canvas, const Scene& scene)
{
    const Projection projection(scene);
    canvas.SetBrushColor(kBlack);  // a colour makes the brush solid
    canvas.FillRect(Rect{0, 0, projection.DeviceWidth(), projection.DeviceHeight()});

    const double reach = FarthestPixel(projection, canvas);
    if (projection.Distance() != DistanceScale::Linear)
        DrawDistanceRings(canvas, projection, reach, scene.View.Followed.has_value());
    for (const std::size_t index : scene.Drawn) {
        const BodyRecord& body = scene.Bodies[index];
        canvas.SetPenColor(body.Color);
        if (scene.View.Positions == PositionsModel::Sky) {
            const SkyOrbitPath path = SkyOrbitPathOf(scene, index);
            if (!path.Points.empty()) {
                DrawSkyOrbit(canvas, path);
                continue;
            }
        }
        DrawOrbit(canvas, projection, body, reach);
    }
    if (scene.Belts) DrawBeltRings(canvas, projection);
    DrawSun(canvas, projection);
}

void DrawBodyMarkers(ChartCanvas& canvas, const Scene& scene)
{
    const MarkerPass pass(scene);
    DrawMarkerSpots(canvas, scene, pass, pass.Spots(scene));
}
