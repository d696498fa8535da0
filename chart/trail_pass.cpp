// Drawing the trails and sight lines.
#include "chart/trail_pass.h"

#include <algorithm>

namespace {

// Draws segments [first, end) of a figure, moved by origin; with boxes, appends
// the box of each.
void DrawSegments(ChartCanvas& canvas, const TrailFigure& figure, std::size_t first,
                  PixelPoint origin, std::vector<Rect>* boxes)
{
    ColorValue pen = kBlack;
    canvas.SetPenColor(pen);
    for (std::size_t k = first; k < figure.Segments.size(); ++k) {
        const TrailSegment& s = figure.Segments[k];
        if (s.Color != pen) {
            pen = s.Color;
            canvas.SetPenColor(pen);
        }
        const int x0 = s.From.X + origin.X;
        const int y0 = s.From.Y + origin.Y;
        const int x1 = s.To.X + origin.X;
        const int y1 = s.To.Y + origin.Y;
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
        if (boxes)
            boxes->push_back(Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                                  std::max(y0, y1) + 1});
    }
}

}  // namespace

void DrawTrails(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin)
{
    if (figure.Segments.empty() && figure.Sights.empty()) return;
    canvas.SetPenStyle(PenStyle::Solid);
    for (const SightLine& sight : figure.Sights) {
        canvas.SetPenColor(TrailShade(sight.Color, kTrailShades - 1));
        canvas.MoveTo(sight.From.X + origin.X, sight.From.Y + origin.Y);
        canvas.LineTo(sight.To.X + origin.X, sight.To.Y + origin.Y);
    }
    DrawSegments(canvas, figure, 0, origin, nullptr);
    canvas.SetPenColor(kBlack);
}

void DrawTrailSegments(ChartCanvas& canvas, const TrailFigure& figure, std::size_t first,
                       PixelPoint origin, std::vector<Rect>& boxes)
{
    canvas.SetPenStyle(PenStyle::Solid);
    DrawSegments(canvas, figure, first, origin, &boxes);
    canvas.SetPenColor(kBlack);
}
