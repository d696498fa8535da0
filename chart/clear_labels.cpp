// Markers with labels that keep clear of each other and of the markers.
#include "chart/clear_labels.h"

#include <QHash>
#include <algorithm>

#include "core/shown_position.h"
#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"

namespace {

// The leader line from a moved label to its marker: a dim grey, 1 pixel wide.
constexpr ColorValue kLeaderColor = RgbColor(128, 128, 128);
// The pen the markers' outlines are drawn with on a frame: the canvas's first.
constexpr ColorValue kMarkerPen = kBlack;

PixelBox ToBox(const Rect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

Rect Shifted(const Rect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The box of the pixels a label's glyphs cover with its corner at (0, 0): the
// text drawn once on a black bitmap in the frame's font at the pixel ratio, and
// the pixels it changed found. Kept per text and ratio, as the same few labels
// come on every frame.
Rect InkBox(const QString& text, double pixelRatio)
{
    thread_local QHash<QPair<QString, double>, Rect> kept;
    const QPair<QString, double> key(text, pixelRatio);
    if (const auto found = kept.constFind(key); found != kept.constEnd()) return *found;
    Bitmap measure(1, 1);
    SetFrameFont(measure.GetCanvas(), pixelRatio);
    const Rect cell = measure.GetCanvas().TextBox(0, 0, text);
    Rect ink{0, 0, 0, 0};
    if (cell.Right > cell.Left && cell.Bottom > cell.Top) {
        Bitmap scratch(cell.Right - cell.Left, cell.Bottom - cell.Top);
        Canvas& canvas = scratch.GetCanvas();
        SetFrameFont(canvas, pixelRatio);
        canvas.SetBrushColor(kBlack);
        canvas.FillRect(Rect{0, 0, scratch.Width(), scratch.Height()});
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(-cell.Left, -cell.Top, text);
        Rect found{scratch.Width(), scratch.Height(), 0, 0};
        for (int y = 0; y < scratch.Height(); ++y)
            for (int x = 0; x < scratch.Width(); ++x)
                if (scratch.Image().pixel(x, y) != ToQRgb(kBlack)) {
                    found = {std::min(found.Left, x), std::min(found.Top, y),
                             std::max(found.Right, x + 1), std::max(found.Bottom, y + 1)};
                }
        if (found.Right > found.Left)
            ink = Shifted(found, cell.Left, cell.Top);
    }
    kept.insert(key, ink);
    return ink;
}

// The point of a box nearest to a point.
PixelPoint NearestPoint(const Rect& box, PixelPoint at)
{
    return {std::clamp(at.X, box.Left, box.Right - 1), std::clamp(at.Y, box.Top, box.Bottom - 1)};
}

}  // namespace

std::vector<ClearLabel> ClearLabels(const Scene& scene)
{
    std::vector<ClearLabel> labels;
    std::vector<LabelRequest> requests;
    const double ratio = scene.View.PixelRatio;
    labels.reserve(scene.Drawn.size());
    requests.reserve(scene.Drawn.size());
    for (const std::size_t index : scene.Drawn) {
        ClearLabel label;
        label.Index = index;
        const MarkerPlace place = ShownMarkerPlace(scene, index);
        label.At = place.At;
        label.Hollow = place.FellBack;
        label.ErrorRadius = place.ErrorRadius;
        const Placement placement = PlacementOf(scene.Names[index]);
        label.Marker = MarkerBox(placement, label.At, ratio);
        label.Corner = LabelCorner(label.At, ratio);
        label.Label = Shifted(InkBox(QString::fromStdString(BodyLabel(scene.Names[index])), ratio),
                              label.Corner.X, label.Corner.Y);
        requests.push_back({ToBox(label.Marker), ToBox(label.Label), placement == Placement::Planet});
        labels.push_back(label);
    }
    const std::vector<LabelSpot> spots =
        KeepLabelsClear(requests, PixelBox{0, 0, scene.DeviceWidth(), scene.DeviceHeight()}, ratio);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        ClearLabel& label = labels[k];
        label.Shown = spots[k].Shown;
        label.Moved = spots[k].Moved();
        label.Corner = {label.Corner.X + spots[k].DX, label.Corner.Y + spots[k].DY};
        label.Label = Shifted(label.Label, spots[k].DX, spots[k].DY);
    }
    return labels;
}

void DrawMarkersWithClearLabels(ChartCanvas& canvas, const Scene& scene)
{
    const std::vector<ClearLabel> labels = ClearLabels(scene);
    canvas.SetPenColor(kLeaderColor);
    for (const ClearLabel& label : labels) {
        if (!label.Shown || !label.Moved) continue;
        const PixelPoint end = NearestPoint(label.Label, label.At);
        canvas.MoveTo(label.At.X, label.At.Y);
        canvas.LineTo(end.X, end.Y);
    }
    canvas.SetPenColor(kMarkerPen);
    for (const ClearLabel& label : labels) {
        const ColorValue color = scene.Bodies[label.Index].Color;
        if (label.ErrorRadius > 0) {
            DrawErrorRing(canvas, color, label.At, label.ErrorRadius);
            canvas.SetPenColor(kMarkerPen);
        }
        if (label.Hollow) {
            canvas.SetBrushStyle(BrushStyle::Clear);
            canvas.SetPenColor(color);
        } else {
            canvas.SetBrushColor(color);
        }
        canvas.Ellipse(label.Marker.Left, label.Marker.Top, label.Marker.Right, label.Marker.Bottom);
        canvas.SetPenColor(kMarkerPen);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    for (const ClearLabel& label : labels) {
        if (label.Shown)
            canvas.TextOut(label.Corner.X, label.Corner.Y,
                           QString::fromStdString(BodyLabel(scene.Names[label.Index])));
    }
}
