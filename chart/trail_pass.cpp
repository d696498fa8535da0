// Drawing the trails and sight lines.
#include "chart/trail_pass.h"

void DrawTrails(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin)
{
    if (figure.Trails.empty() && figure.Sights.empty()) return;
    canvas.SetPenStyle(PenStyle::Solid);
    for (const SightLine& sight : figure.Sights) {
        canvas.SetPenColor(TrailShade(sight.Color, kTrailShades - 1));
        canvas.MoveTo(sight.From.X + origin.X, sight.From.Y + origin.Y);
        canvas.LineTo(sight.To.X + origin.X, sight.To.Y + origin.Y);
    }
    for (const TrailLine& line : figure.Trails) {
        for (const TrailRun& run : line.Runs) {
            canvas.SetPenColor(TrailShade(line.Color, run.Shade));
            const PixelPoint first = run.Points.front();
            canvas.MoveTo(first.X + origin.X, first.Y + origin.Y);
            for (std::size_t k = 1; k < run.Points.size(); ++k)
                canvas.LineTo(run.Points[k].X + origin.X, run.Points[k].Y + origin.Y);
        }
    }
    canvas.SetPenColor(kBlack);
}
