// The chart: the orbit layer and the body markers of a frame.
#include "chart/chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/shown_position.h"
#include "chart/clear_labels.h"

namespace {

// Radii of the belt rings, AU: the asteroid belt (3.4 and 2) and the Kuiper belt (30, 50).
constexpr std::array<long double, 4> kBeltRadii = {3.4L, 2.0L, 30.0L, 50.0L};
// Sun box: from 4 pixels left of and above its centre to 5 right of and below it.
constexpr int kSunBefore = 4;
constexpr int kSunAfter = 5;
// Marker boxes round the marker point, pixels.
constexpr int kPlanetBefore = 3;
constexpr int kPlanetAfter = 4;
constexpr int kOtherBefore = 4;
constexpr int kOtherAfter = 4;
// The label's top-left corner relative to the marker point, pixels.
constexpr int kLabelLeft = -6;
constexpr int kLabelDown = 4;

// Distance rings of the compressed scale, AU, and how they are drawn: a faint
// pen, and the figure in a small font just outside the ring's top, so that
// what lies within a ring is drawn as on the linear chart.
constexpr std::array<long double, 12> kDistanceRingsAu = {1, 5, 10, 30, 50, 100, 300,
                                                          500, 1000, 3000, 5000, 10000};
constexpr ColorValue kDistanceRingColor = RgbColor(56, 64, 88);
constexpr ColorValue kDistanceFigureColor = RgbColor(110, 120, 150);
constexpr const char* kDistanceFigureFamily = "Verdana";
constexpr int kDistanceFigurePoints = 7;
constexpr int kDistanceFigureLeft = 3;   // pixels right of the Sun's vertical
constexpr int kDistanceFigureUp = 12;    // pixels from the figure's top to the ring's top

// Culling of orbit segments: a segment whose two vertices lie farther from the
// Sun than every pixel of the bitmap by this margin (pixels) draws nothing. The
// margin covers the rounding of both ends and of the line's pixels, the factor
// the sagitta of a one-degree chord (cos 1° > 0.9998).
constexpr double kCullMargin = 4.0;
constexpr double kChordFactor = 0.9998;
// Culling is safe only while no coordinate is held at the limit.
constexpr double kCullRadiusLimit = 536870912.0;  // 2^29 pixels

// Largest distance from the Sun's pixel to a pixel of the image, pixels.
double FarthestPixel(const ChartGeometry& chart, const ChartCanvas& canvas)
{
    const double x = chart.CenterX;
    const double y = chart.CenterY;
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
void DrawOrbit(ChartCanvas& canvas, const ChartGeometry& chart, DistanceScale distance,
               const BodyRecord& body, double reach)
{
    const double p = SemiLatusRectum(body.SemiMajorAxis, body.Eccentricity);
    const auto& cosines = VertexCosines();
    std::array<double, kOrbitSteps + 1> radius{};
    for (std::size_t s = 0; s <= kOrbitSteps; ++s)
        radius[s] = RadiusAtCosine(chart.Scale, p, body.Eccentricity, cosines[s]);
    if (distance != DistanceScale::Linear)
        for (double& r : radius)
            r = MappedRadius(distance, chart.Scale, r);
    const VertexDirections& directions = DirectionsOf(body.PerihelionLongitude);
    const auto vertex = [&](int s) {
        const auto i = static_cast<std::size_t>(s);
        return PointAt(chart, directions[i], radius[i]);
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

// A circle round the Sun of radius r pixels, as the belt rings are drawn.
void DrawRing(ChartCanvas& canvas, const ChartGeometry& chart, long double r)
{
    const long double cx = chart.CenterX;
    const long double cy = chart.CenterY;
    canvas.Ellipse(RoundCoordinate(cx - r), RoundCoordinate(cy - r), RoundCoordinate(cx + r + 1),
                   RoundCoordinate(cy + r + 1));
}

// Draws the faint distance rings of the compressed scale that reach into the
// chart, each with its distance in AU.
void DrawDistanceRings(ChartCanvas& canvas, const ChartGeometry& chart, DistanceScale distance,
                       double reach, double pixelRatio)
{
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(kDistanceRingColor);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetFont(kDistanceFigureColor, kDistanceFigureFamily, kDistanceFigurePoints, pixelRatio);
    const int figureLeft = DeviceLength(kDistanceFigureLeft, pixelRatio);
    const int figureUp = DeviceLength(kDistanceFigureUp, pixelRatio);
    for (const long double au : kDistanceRingsAu) {
        const double r =
            MappedRadius(distance, chart.Scale, static_cast<double>(au * chart.Scale));
        if (r > reach) break;
        DrawRing(canvas, chart, r);
        canvas.TextOut(ShiftCoordinate(chart.CenterX, figureLeft),
                       RoundCoordinate(chart.CenterY - static_cast<long double>(r) - figureUp),
                       QString("%1 AU").arg(static_cast<double>(au)));
    }
}

// Draws the four dotted belt rings round the Sun.
void DrawBeltRings(ChartCanvas& canvas, const ChartGeometry& chart, DistanceScale distance)
{
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dot);
    const long double cx = chart.CenterX;
    const long double cy = chart.CenterY;
    for (const long double au : kBeltRadii) {
        if (distance != DistanceScale::Linear) {
            DrawRing(canvas, chart,
                     MappedRadius(distance, chart.Scale, static_cast<double>(au * chart.Scale)));
            continue;
        }
        const long double r = au * chart.Scale;
        canvas.Ellipse(RoundCoordinate(cx - r), RoundCoordinate(cy - r),
                       RoundCoordinate(cx + r + 1), RoundCoordinate(cy + r + 1));
    }
    canvas.SetPenStyle(PenStyle::Solid);
}

// Draws the Sun: a yellow disc with a white rim, 9 pixels across (at ratio 1).
void DrawSun(ChartCanvas& canvas, const ChartGeometry& chart, double pixelRatio)
{
    const int before = DeviceLength(kSunBefore, pixelRatio);
    const int after = DeviceLength(kSunAfter, pixelRatio);
    canvas.SetPenColor(kWhite);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetBrushColor(kYellow);
    canvas.Ellipse(ShiftCoordinate(chart.CenterX, -before), ShiftCoordinate(chart.CenterY, -before),
                   ShiftCoordinate(chart.CenterX, after), ShiftCoordinate(chart.CenterY, after));
}
}  // namespace

void DrawOrbitLayer(ChartCanvas& canvas, Scene& scene)
{
    const ChartGeometry chart = scene.Geometry();
    canvas.SetBrushColor(kBlack);  // a colour makes the brush solid
    canvas.FillRect(Rect{0, 0, scene.DeviceWidth(), scene.DeviceHeight()});

    const double reach = FarthestPixel(chart, canvas);
    const DistanceScale distance = scene.View.Distance;
    if (distance != DistanceScale::Linear) DrawDistanceRings(canvas, chart, distance, reach, scene.View.PixelRatio);
    for (const std::size_t index : scene.Drawn) {
        BodyRecord& body = scene.Bodies[index];
        const ColorValue color = OrbitColors[index % OrbitColors.size()];
        canvas.SetPenColor(color);
        body.Color = color;
        if (scene.View.Positions == PositionsModel::Sky) {
            const SkyOrbitPath path = SkyOrbitPathOf(scene, index);
            if (!path.Points.empty()) {
                DrawSkyOrbit(canvas, path);
                continue;
            }
        }
        DrawOrbit(canvas, chart, distance, body, reach);
    }
    if (scene.Belts) DrawBeltRings(canvas, chart, distance);
    DrawSun(canvas, chart, scene.View.PixelRatio);
}

Rect MarkerBox(Placement placement, PixelPoint at, double pixelRatio)
{
    const int before =
        DeviceLength(placement == Placement::Planet ? kPlanetBefore : kOtherBefore, pixelRatio);
    const int after =
        DeviceLength(placement == Placement::Planet ? kPlanetAfter : kOtherAfter, pixelRatio);
    return Rect{ShiftCoordinate(at.X, -before), ShiftCoordinate(at.Y, -before), ShiftCoordinate(at.X, after),
                ShiftCoordinate(at.Y, after)};
}

PixelPoint LabelCorner(PixelPoint at, double pixelRatio)
{
    return {ShiftCoordinate(at.X, DeviceLength(kLabelLeft, pixelRatio)),
            ShiftCoordinate(at.Y, DeviceLength(kLabelDown, pixelRatio))};
}

// A planet's marker takes the brush as its colour left it (solid); the others
// set the style solid again first. A hollow marker is the ring of the box in
// the body's colour, with the black pen of the frame put back after it.
Rect ErrorRingBox(PixelPoint at, int radius)
{
    if (radius <= 0) return Rect{at.X, at.Y, at.X, at.Y};
    return Rect{ShiftCoordinate(at.X, -radius), ShiftCoordinate(at.Y, -radius),
                ShiftCoordinate(at.X, radius + 1), ShiftCoordinate(at.Y, radius + 1)};
}

void DrawErrorRing(ChartCanvas& canvas, ColorValue color, PixelPoint at, int radius)
{
    if (radius <= 0) return;
    const Rect ring = ErrorRingBox(at, radius);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(color);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.Ellipse(ring.Left, ring.Top, ring.Right, ring.Bottom);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(kBlack);
}

void DrawBodyMarker(ChartCanvas& canvas, Placement placement, ColorValue color, PixelPoint at,
                    const QString& label, MarkerFill fill, double pixelRatio, int errorRadius)
{
    DrawErrorRing(canvas, color, at, errorRadius);
    const Rect box = MarkerBox(placement, at, pixelRatio);
    if (fill == MarkerFill::Hollow) {
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenColor(color);
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        canvas.SetPenColor(kBlack);
    } else {
        canvas.SetBrushColor(color);
        if (placement != Placement::Planet) canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    const PixelPoint corner = LabelCorner(at, pixelRatio);
    canvas.TextOut(corner.X, corner.Y, label);
}

void DrawBodyMarkers(ChartCanvas& canvas, const Scene& scene)
{
    if (scene.View.Labels == LabelLayout::KeepClear) {
        DrawMarkersWithClearLabels(canvas, scene);
        return;
    }
    for (const std::size_t index : scene.Drawn) {
        const std::string& name = scene.Names[index];
        const MarkerPlace place = ShownMarkerPlace(scene, index);
        DrawBodyMarker(canvas, PlacementOf(name), scene.Bodies[index].Color, place.At,
                       QString::fromStdString(BodyLabel(name)),
                       place.FellBack ? MarkerFill::Hollow : MarkerFill::Solid,
                       scene.View.PixelRatio, place.ErrorRadius);
    }
}
