// The marker pass: the spots of a scene's markers and labels, and their drawing.
#include "chart/marker_pass.h"

#include <QHash>
#include <algorithm>
#include <string>

#include "chart/canvas.h"
#include "chart/clear_labels.h"
#include "chart/frame.h"
#include "core/shown_position.h"

namespace {

// Marker boxes round the marker point, chart pixels.
constexpr int kPlanetBefore = 3;
constexpr int kPlanetAfter = 4;
constexpr int kOtherBefore = 4;
constexpr int kOtherAfter = 4;
// The label's top-left corner relative to the marker point, chart pixels.
constexpr int kLabelLeft = -6;
constexpr int kLabelDown = 4;
// The leader line from a moved label to its marker: a dim grey, 1 pixel wide.
constexpr ColorValue kLeaderColor = RgbColor(128, 128, 128);
// The pen the markers' outlines are drawn with on a frame: the canvas's first.
constexpr ColorValue kMarkerPen = kBlack;

bool Empty(const Rect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

Rect Bounds(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
}

// A box moved by (dx, dy) pixels. Label corners are held within ±2^30 and labels
// are a few thousand pixels at most, so the sums fit an int.
Rect Shifted(const Rect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// What a label covers with its corner at (0, 0): its text's box (Canvas::TextBox)
// and, when asked for, the pixels its glyphs change.
struct LabelMeasure {
    Rect Cell;
    bool Inked = false;
    Rect Ink;
};

// The measure of a label in the frame's font at a pixel ratio; its ink is found
// by drawing the text once on a black bitmap and finding the pixels it changed.
// Kept per text and ratio.
LabelMeasure MeasureLabel(const QString& text, double pixelRatio, bool withInk)
{
    thread_local QHash<QPair<QString, double>, LabelMeasure> kept;
    const QPair<QString, double> key(text, pixelRatio);
    const auto found = kept.constFind(key);
    if (found != kept.constEnd() && (found->Inked || !withInk)) return *found;
    Bitmap measure(1, 1);
    SetFrameFont(measure.GetCanvas(), DeviceRatio(pixelRatio));
    const Rect cell = measure.GetCanvas().TextBox(0, 0, text);
    Rect ink{0, 0, 0, 0};
    if (!withInk) {
        const LabelMeasure measured{cell, false, ink};
        kept.insert(key, measured);
        return measured;
    }
    if (cell.Right > cell.Left && cell.Bottom > cell.Top) {
        Bitmap scratch(cell.Right - cell.Left, cell.Bottom - cell.Top);
        Canvas& canvas = scratch.GetCanvas();
        SetFrameFont(canvas, DeviceRatio(pixelRatio));
        canvas.SetBrushColor(kBlack);
        canvas.FillRect(Rect{0, 0, scratch.Width(), scratch.Height()});
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(-cell.Left, -cell.Top, text);
        Rect drawn{scratch.Width(), scratch.Height(), 0, 0};
        for (int y = 0; y < scratch.Height(); ++y)
            for (int x = 0; x < scratch.Width(); ++x)
                if (scratch.Image().pixel(x, y) != ToQRgb(kBlack)) {
                    drawn = {std::min(drawn.Left, x), std::min(drawn.Top, y),
                             std::max(drawn.Right, x + 1), std::max(drawn.Bottom, y + 1)};
                }
        if (drawn.Right > drawn.Left) ink = Shifted(drawn, cell.Left, cell.Top);
    }
    const LabelMeasure measured{cell, true, ink};
    kept.insert(key, measured);
    return measured;
}

}  // namespace

Rect MarkerBox(Placement placement, PixelPoint at, DeviceRatio ratio)
{
    const int before =
        DeviceLength(placement == Placement::Planet ? kPlanetBefore : kOtherBefore, ratio);
    const int after =
        DeviceLength(placement == Placement::Planet ? kPlanetAfter : kOtherAfter, ratio);
    return Rect{ShiftCoordinate(at.X, -before), ShiftCoordinate(at.Y, -before),
                ShiftCoordinate(at.X, after), ShiftCoordinate(at.Y, after)};
}

PixelPoint LabelCorner(PixelPoint at, DeviceRatio ratio)
{
    return {ShiftCoordinate(at.X, DeviceLength(kLabelLeft, ratio)),
            ShiftCoordinate(at.Y, DeviceLength(kLabelDown, ratio))};
}

Rect ErrorRingBox(PixelPoint at, int radius)
{
    if (radius <= 0) return Rect{at.X, at.Y, at.X, at.Y};
    return Rect{ShiftCoordinate(at.X, -radius), ShiftCoordinate(at.Y, -radius),
                ShiftCoordinate(at.X, radius + 1), ShiftCoordinate(at.Y, radius + 1)};
}

namespace {

// The marker's box and its error ring's.
Rect MarkerCover(const MarkerSpot& spot)
{
    if (spot.ErrorRadius <= 0) return spot.Marker;
    return Bounds(spot.Marker, ErrorRingBox(spot.At, spot.ErrorRadius));
}

// The error ring round a marker point, dotted in the body's colour; the brush is
// left clear and the pen solid in `pen`.
void DrawErrorRing(ChartCanvas& canvas, const MarkerSpot& spot, ColorValue color, ColorValue pen)
{
    const Rect ring = ErrorRingBox(spot.At, spot.ErrorRadius);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(color);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.Ellipse(ring.Left, ring.Top, ring.Right, ring.Bottom);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(pen);
}

}  // namespace

MarkerPass::MarkerPass(const Scene& scene) : pixelRatio_(scene.View.PixelRatio)
{
    const bool withInk = scene.View.Labels == LabelLayout::KeepClear;
    // The bodies of the pass last made on this thread. Frame after frame draws
    // the same bodies: they are taken from here, without naming and looking up
    // each label's measure again, while their names, ratio and layout match.
    thread_local struct {
        std::vector<std::string> Names;   // by drawn body
        double PixelRatio = 0;
        bool WithInk = false;
        std::vector<Body> Bodies;
    } last;
    const auto sameBodies = [&] {
        if (last.PixelRatio != pixelRatio_ || last.WithInk != withInk ||
            last.Bodies.size() != scene.Drawn.size())
            return false;
        for (std::size_t k = 0; k < scene.Drawn.size(); ++k) {
            const std::size_t index = scene.Drawn[k];
            if (last.Bodies[k].Index != index || last.Names[k] != scene.Names[index]) return false;
        }
        return true;
    };
    if (sameBodies()) {
        bodies_ = last.Bodies;
        return;
    }
    bodies_.reserve(scene.Drawn.size());
    for (const std::size_t index : scene.Drawn) {
        Body body;
        body.Index = index;
        body.Where = PlacementOf(scene.Names[index]);
        body.Text = QString::fromStdString(BodyLabel(scene.Names[index]));
        const LabelMeasure measure = MeasureLabel(body.Text, pixelRatio_, withInk);
        body.Cell = measure.Cell;
        body.Box = withInk ? measure.Ink : measure.Cell;
        bodies_.push_back(std::move(body));
    }
    last.Names.clear();
    for (const std::size_t index : scene.Drawn) last.Names.push_back(scene.Names[index]);
    last.PixelRatio = pixelRatio_;
    last.WithInk = withInk;
    last.Bodies = bodies_;
}

MarkerSpot MarkerPass::Spot(std::size_t k, const Scene& scene, const Projection& projection,
                            PixelPoint origin) const
{
    return Spot(k, ShownMarkerPlace(scene, projection, bodies_[k].Index), origin);
}

MarkerSpot MarkerPass::Spot(std::size_t k, const MarkerPlace& place, PixelPoint origin) const
{
    const Body& body = bodies_[k];
    MarkerSpot spot;
    spot.Index = body.Index;
    spot.Where = body.Where;
    spot.At = {ShiftCoordinate(place.At.X, origin.X), ShiftCoordinate(place.At.Y, origin.Y)};
    spot.Fill = place.FellBack ? MarkerFill::Hollow : MarkerFill::Solid;
    spot.ErrorRadius = place.ErrorRadius;
    spot.Marker = MarkerBox(body.Where, spot.At, DeviceRatio(pixelRatio_));
    spot.Corner = LabelCorner(spot.At, DeviceRatio(pixelRatio_));
    spot.Label = Shifted(body.Box, spot.Corner.X, spot.Corner.Y);
    spot.LeaderEnd = spot.At;
    spot.Cover = MarkerCover(spot);
    if (!Empty(body.Cell))
        spot.Cover = Bounds(spot.Cover, Shifted(body.Cell, spot.Corner.X, spot.Corner.Y));
    return spot;
}

std::vector<MarkerSpot> MarkerPass::Spots(const Scene& scene) const
{
    const Projection projection(scene);
    std::vector<MarkerSpot> spots;
    spots.reserve(bodies_.size());
    for (std::size_t k = 0; k < bodies_.size(); ++k)
        spots.push_back(Spot(k, scene, projection, {}));
    if (scene.View.Labels != LabelLayout::KeepClear) return spots;
    KeepSpotLabelsClear(spots, projection, scene.LabelsBefore);
    for (std::size_t k = 0; k < spots.size(); ++k) {
        MarkerSpot& spot = spots[k];
        spot.Cover = MarkerCover(spot);
        if (spot.Shown && !Empty(bodies_[k].Cell))
            spot.Cover = Bounds(spot.Cover, Shifted(bodies_[k].Cell, spot.Corner.X, spot.Corner.Y));
    }
    return spots;
}

// A planet's marker takes the brush as its colour left it (solid); the others
// set the style solid again first. A hollow marker is the ring of the box in
// the body's colour, with the black pen of the frame put back after it.
void DrawMarkerSpot(ChartCanvas& canvas, const MarkerSpot& spot, ColorValue color,
                    const QString& text)
{
    if (spot.ErrorRadius > 0) DrawErrorRing(canvas, spot, color, kBlack);
    const Rect& box = spot.Marker;
    if (spot.Fill == MarkerFill::Hollow) {
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenColor(color);
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        canvas.SetPenColor(kBlack);
    } else {
        canvas.SetBrushColor(color);
        if (spot.Where != Placement::Planet) canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(spot.Corner.X, spot.Corner.Y, text);
}

void DrawMarkerSpots(ChartCanvas& canvas, const Scene& scene, const MarkerPass& pass,
                     const std::vector<MarkerSpot>& spots)
{
    if (scene.View.Labels != LabelLayout::KeepClear) {
        for (std::size_t k = 0; k < spots.size(); ++k)
            DrawMarkerSpot(canvas, spots[k], scene.Bodies[spots[k].Index].Color, pass.Text(k));
        return;
    }
    canvas.SetPenColor(kLeaderColor);
    for (const MarkerSpot& spot : spots) {
        if (!spot.Shown || !spot.Moved) continue;
        canvas.MoveTo(spot.At.X, spot.At.Y);
        canvas.LineTo(spot.LeaderEnd.X, spot.LeaderEnd.Y);
    }
    canvas.SetPenColor(kMarkerPen);
    for (const MarkerSpot& spot : spots) {
        const ColorValue color = scene.Bodies[spot.Index].Color;
        if (spot.ErrorRadius > 0) DrawErrorRing(canvas, spot, color, kMarkerPen);
        if (spot.Fill == MarkerFill::Hollow) {
            canvas.SetBrushStyle(BrushStyle::Clear);
            canvas.SetPenColor(color);
        } else {
            canvas.SetBrushColor(color);
        }
        canvas.Ellipse(spot.Marker.Left, spot.Marker.Top, spot.Marker.Right, spot.Marker.Bottom);
        canvas.SetPenColor(kMarkerPen);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    for (std::size_t k = 0; k < spots.size(); ++k)
        if (spots[k].Shown) canvas.TextOut(spots[k].Corner.X, spots[k].Corner.Y, pass.Text(k));
}
