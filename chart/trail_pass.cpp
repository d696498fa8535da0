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

bool TrailPixels::Grows(const TrailFigure& figure) const
{
    return valid_ && !figure.Whole && figure.Kept == segments_;
}

bool TrailPixels::Bring(const TrailFigure& figure, int width, int height)
{
    constexpr int kLimit = 1 << 16;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width > kLimit || height > kLimit) {
        valid_ = false;
        drawn_.reset();
        return false;
    }
    const bool sized = drawn_ && drawn_->Image.width() == width && drawn_->Image.height() == height;
    const bool grows = sized && Grows(figure);
    segments_ = figure.Segments.size();
    valid_ = true;
    if (!grows) {
        if (!sized) {
            drawn_ = std::make_unique<Drawn>(width, height);
            // Every drawn pixel has its alpha set: 0 is no pixel of a segment.
            if (!drawn_->Image.isNull())
                std::memset(drawn_->Image.bits(), 0,
                            static_cast<std::size_t>(drawn_->Image.sizeInBytes()));
            listed_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        } else {
            // Only the pixels kept are cleared.
            QImage& image = drawn_->Image;
            for (const std::uint32_t point : points_) {
                const int x = static_cast<int>(point & 0xFFFFu);
                const int y = static_cast<int>(point >> 16);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = 0;
                listed_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] = 0;
            }
        }
        points_.clear();
    }
    boxes_.clear();
    DrawTrailSegments(drawn_->Paint, figure, grows ? figure.Kept : 0, {}, boxes_);
    if (grows) {
        for (const Rect& box : boxes_) List(box);
    } else {
        // Listed row by row, so that the frame is gone through in order.
        List(Rect{0, 0, width, height});
    }
    return true;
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
            points_.push_back(static_cast<std::uint32_t>(x) |
                              (static_cast<std::uint32_t>(y) << 16));
        }
    }
}

void TrailPixels::Put(Canvas& frame, PixelPoint origin) const
{
    if (valid_ && drawn_) frame.CopyPoints(drawn_->Paint, points_, {}, origin);
}

void TrailPixels::Erase(Canvas& frame, PixelPoint origin, const Canvas& under,
                        PixelPoint shift) const
{
    if (valid_)
        frame.CopyPoints(under, points_, {origin.X + shift.X, origin.Y + shift.Y}, origin);
}
