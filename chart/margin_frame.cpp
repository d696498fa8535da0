// The frame of a chart on an orbit layer with a margin.
#include "chart/margin_frame.h"

#include <algorithm>

#include "chart/frame.h"

namespace {

// Bytes of one pixel of a frame (QImage::Format_RGB32).
constexpr int kPixelBytes = 4;

}  // namespace

MarginFrame::MarginFrame(int width, int height, DeviceRatio ratio)
    : width_(width), height_(height), ratio_(ratio),
      chart_(std::make_unique<Bitmap>(width, height, ratio)), frame_(chart_.get())
{
    SetFrameFont(chart_->GetCanvas(), ratio);
}

bool MarginFrame::PickFrame(const MarginLayer& layer, const Scene& scene)
{
    const Bitmap& drawn = *layer.Layer();
    // Trails are drawn relative to the followed body, so they move with the
    // window: their kept pixels are moved in the frame (FrameMender), but sight
    // lines change every tick, and a frame with them is the chart's size,
    // composed whole.
    const bool wide = layer.Margin() > 0 && scene.View.Labels == LabelLayout::AsPlaced &&
                      !(HasTrails(scene) && scene.Trail.SightLines);
    if (!wide) {
        margin_.reset();
        frame_ = chart_.get();
        return false;
    }
    if (!margin_ || margin_->Width() != drawn.Width() || margin_->Height() != drawn.Height()) {
        margin_ = std::make_unique<Bitmap>(drawn.Width(), drawn.Height(), ratio_);
        SetFrameFont(margin_->GetCanvas(), ratio_);
        mender_.Forget();
    }
    frame_ = margin_.get();
    return true;
}

const std::vector<Rect>& MarginFrame::Draw(const MarginLayer& layer, const Scene& scene,
                                            bool whole)
{
    static const std::vector<Rect> kNone;
    Canvas& frame = frame_->GetCanvas();
    const Canvas& orbit = layer.Layer()->GetCanvas();
    // A frame the layer's size holds the window where the layer does.
    const PixelPoint frameOrigin = frame_ == chart_.get() ? PixelPoint{} : layer.Origin();
    if (whole) {
        mender_.Compose(frame, orbit, scene, layer.Origin(), frameOrigin);
        return kNone;
    }
    return mender_.Mend(frame, orbit, scene, layer.Origin(), frameOrigin);
}

void MarginFrame::Compose(const MarginLayer& layer, const Scene& scene)
{
    const bool wide = PickFrame(layer, scene);
    Draw(layer, scene, true);
    origin_ = wide ? layer.Origin() : PixelPoint{};
    shown_ = true;
}

const std::vector<Rect>& MarginFrame::Mend(const MarginLayer& layer, const Scene& scene)
{
    const Bitmap* before = frame_;
    const bool wide = PickFrame(layer, scene);
    const Rect chart{0, 0, width_, height_};
    if (frame_ != before) {
        // Another bitmap than last time: the mender composes it whole.
        Draw(layer, scene, true);
        changed_.assign(1, chart);
    } else if (!wide) {
        changed_ = Draw(layer, scene, false);
    } else {
        const std::vector<Rect>& mended = Draw(layer, scene, false);
        if (!shown_ || layer.Origin() != origin_) {
            changed_.assign(1, chart);
        } else {
            changed_.clear();
            for (const Rect& r : mended) {
                const Rect in{std::max(r.Left - origin_.X, 0), std::max(r.Top - origin_.Y, 0),
                              std::min(r.Right - origin_.X, width_),
                              std::min(r.Bottom - origin_.Y, height_)};
                if (in.Left < in.Right && in.Top < in.Bottom) changed_.push_back(in);
            }
        }
    }
    origin_ = wide ? layer.Origin() : PixelPoint{};
    shown_ = true;
    return changed_;
}

QImage MarginFrame::Window() const
{
    const QImage& image = frame_->Image();
    if (frame_ == chart_.get()) return image;
    const qsizetype line = image.bytesPerLine();
    const uchar* topLeft =
        image.constBits() + origin_.Y * line + qsizetype{origin_.X} * kPixelBytes;
    return QImage(topLeft, width_, height_, line, image.format());
}
