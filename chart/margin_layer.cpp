// An orbit layer with a margin, for a view that moves by whole pixels.
#include "chart/margin_layer.h"

#include <cstdint>
#include <cstdlib>

#include "chart/chart.h"

namespace {

// Largest Sun offset, pixels, at which the layer is moved rather than drawn: the
// Sun's pixel in the layer (half the layer plus the offset) must never be held
// at the edge of the int range, or the window would no longer be a shift.
constexpr int kLargestMovedOffset = 1 << 28;
// Largest margin, pixels.
constexpr int kLargestMargin = 1 << 12;

// Where the chart's top-left pixel lies in a layer drawn with its Sun at
// layerOffset, for the Sun at offset (one axis), pixels.
std::int64_t OriginOf(int margin, int layerOffset, int offset)
{
    return std::int64_t{margin} + layerOffset - offset;
}

// How far ahead of the view a layer is drawn on one axis: the margin in the
// direction of a move of at most the margin, nothing otherwise.
int Lead(std::int64_t moved, int margin)
{
    if (moved == 0 || std::abs(moved) > margin) return 0;
    return moved > 0 ? margin : -margin;
}

bool Moderate(PixelPoint offset)
{
    return std::abs(offset.X) <= kLargestMovedOffset && std::abs(offset.Y) <= kLargestMovedOffset;
}

}  // namespace

void MarginLayer::Draw(const Scene& scene, int margin)
{
    DrawAt(scene, margin, scene.View.SunOffset);
}

bool MarginLayer::Follow(const Scene& scene, int margin)
{
    const PixelPoint offset = scene.View.SunOffset;
    if (kept_ && margin == margin_ && Moderate(offset) && Moderate(layerOffset_)) {
        if (SameLayerBesidesOffset(scene, drawn_)) {
            const std::int64_t x = OriginOf(margin_, layerOffset_.X, offset.X);
            const std::int64_t y = OriginOf(margin_, layerOffset_.Y, offset.Y);
            if (x >= 0 && y >= 0 && x <= 2 * std::int64_t{margin_} && y <= 2 * std::int64_t{margin_}) {
                origin_ = {static_cast<int>(x), static_cast<int>(y)};
                return false;
            }
            const PixelPoint shown{margin_ - origin_.X + layerOffset_.X,
                                   margin_ - origin_.Y + layerOffset_.Y};
            const PixelPoint ahead{
                offset.X + Lead(std::int64_t{offset.X} - shown.X, margin),
                offset.Y + Lead(std::int64_t{offset.Y} - shown.Y, margin)};
            DrawAt(scene, margin, ahead);
            return true;
        }
    }
    Draw(scene, margin);
    return true;
}

void MarginLayer::DrawAt(const Scene& scene, int margin, PixelPoint layerOffset)
{
    if (margin < 0 || margin > kLargestMargin || !Moderate(scene.View.SunOffset) ||
        !Moderate(layerOffset))
        margin = 0;
    if (margin == 0) layerOffset = scene.View.SunOffset;

    // The layer is the chart of a scene larger by the margin on every side, with
    // its Sun at the layer's offset: its middle, (Width + 2·margin) / 2, lies the
    // margin beyond the chart's.
    kept_ = false;
    Scene layer = scene;
    layer.Width = scene.Width + 2 * margin;
    layer.Height = scene.Height + 2 * margin;
    layer.View.SunOffset = layerOffset;
    // The layer holds the chart's device pixels.
    const int deviceWidth = layer.DeviceWidth();
    const int deviceHeight = layer.DeviceHeight();
    if (!bitmap_ || bitmap_->Width() != deviceWidth || bitmap_->Height() != deviceHeight)
        bitmap_ = std::make_unique<Bitmap>(deviceWidth, deviceHeight);
    DrawOrbitLayer(bitmap_->GetCanvas(), layer);

    margin_ = margin;
    layerOffset_ = layerOffset;
    origin_ = {static_cast<int>(OriginOf(margin, layerOffset.X, scene.View.SunOffset.X)),
               static_cast<int>(OriginOf(margin, layerOffset.Y, scene.View.SunOffset.Y))};
    if (margin > 0) {
        // What Follow compares with: the scene of the chart, its Sun where the
        // layer has it.
        drawn_ = std::move(layer);
        drawn_.Width = scene.Width;
        drawn_.Height = scene.Height;
        kept_ = true;
    }
}
