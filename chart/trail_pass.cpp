// Drawing the trails and sight lines.
#include "chart/trail_pass.h"

#include <algorithm>
#include <cstring>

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

void DrawSightLines(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin)
{
    if (figure.Sights.empty()) return;
    canvas.SetPenStyle(PenStyle::Solid);
    for (const SightLine& sight : figure.Sights) {
        canvas.SetPenColor(TrailShade(sight.Color, kTrailShades - 1));
        canvas.MoveTo(sight.From.X + origin.X, sight.From.Y + origin.Y);
        canvas.LineTo(sight.To.X + origin.X, sight.To.Y + origin.Y);
    }
    canvas.SetPenColor(kBlack);
}

void DrawTrails(ChartCanvas& canvas, const TrailFigure& figure, PixelPoint origin)
{
    if (figure.Segments.empty() && figure.Sights.empty()) return;
    DrawSightLines(canvas, figure, origin);
    canvas.SetPenStyle(PenStyle::Solid);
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

void TrailPixels::Bring(const TrailFigure& figure, int width, int height, PixelPoint origin)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool grows = valid_ && !figure.Whole && figure.Kept == segments_ &&
                       origin == origin_ && drawn_ && drawn_->Image.width() == width &&
                       drawn_->Image.height() == height;
    segments_ = figure.Segments.size();
    origin_ = origin;
    valid_ = true;
    if (grows) {
        boxes_.clear();
        DrawTrailSegments(drawn_->Paint, figure, figure.Kept, origin, boxes_);
        for (const Rect& box : boxes_) List(box);
        return;
    }
    if (!drawn_ || drawn_->Image.width() != width || drawn_->Image.height() != height)
        drawn_ = std::make_unique<Drawn>(width, height);
    QImage& image = drawn_->Image;
    // Every drawn pixel has its alpha set: 0 is no pixel of a segment.
    if (!image.isNull()) std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));
    DrawSegments(drawn_->Paint, figure, 0, origin, nullptr);
    drawn_->Paint.SetPenColor(kBlack);
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    listed_.assign(size, 0);
    pixels_.clear();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
            listed_[k] = 1;
            pixels_.push_back(static_cast<std::uint32_t>(k));
        }
    }
}

void TrailPixels::List(const Rect& box)
{
    const QImage& image = drawn_->Image;
    const int width = image.width();
    const int left = std::max(box.Left, 0);
    const int right = std::min(box.Right, width);
    const int top = std::max(box.Top, 0);
    const int bottom = std::min(box.Bottom, image.height());
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x < right; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
            if (row[x] == 0 || listed_[k]) continue;
            listed_[k] = 1;
            pixels_.push_back(static_cast<std::uint32_t>(k));
        }
    }
}

void TrailPixels::Put(Canvas& canvas) const
{
    if (valid_ && drawn_) canvas.CopyPixels(drawn_->Paint, pixels_);
}
