#pragma once
// The frame of a chart whose orbit layer has a margin (MarginLayer): as large as
// the layer and composed over all of it, so that the Sun stands still in it
// between layer draws and only the markers move. The chart is the frame's window
// at the layer's origin, so a tick that moves the followed chart by whole pixels
// costs a mended tick and no move of the frame.
#include <QImage>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/frame_mender.h"
#include "chart/margin_layer.h"
#include "core/scene.h"

// Composes and mends the frame of a chart on its MarginLayer.
//  - On a layer with a margin, labels as placed and no trails, the frame is the
//    layer's size:
//    each marker is placed on the chart, with the chart's own rounding, and moved
//    by the window's origin into the frame (FrameMender's frameOrigin); a marker
//    by the chart's edge is drawn whole, for the window to cut.
//  - Otherwise (no margin, labels that keep clear, which are laid out within
//    the chart's own edges, or trails, which move with a followed body) the
//    frame is the chart's size, mended on the chart's window of the layer as
//    FrameMender does.
// Either way the window equals ComposeFrame of the scene on an orbit layer drawn
// for the chart itself, pixel for pixel.
class MarginFrame {
public:
    // A frame for a chart of width × height device pixels at a pixel ratio; the
    // chart-sized bitmap is made at once, with the label font (SetFrameFont).
    MarginFrame(int width, int height, DeviceRatio ratio);

    // Composes the whole frame of the scene on the layer, drawn for the scene.
    //
    // Given:  layer   the orbit layer, drawn or followed to the scene
    //         scene   what is shown
    void Compose(const MarginLayer& layer, const Scene& scene);

    // Brings the frame to the scene, mending where markers moved (FrameMender::Mend).
    //
    // Given:   as for Compose
    // Returns: the rectangles of the chart that changed, device pixels, within the
    //          chart: the whole chart when the window moved in the frame or the
    //          frame was composed whole, else the mended ones in the chart's pixels;
    //          empty when nothing changed. Valid until the next call.
    const std::vector<Rect>& Mend(const MarginLayer& layer, const Scene& scene);

    // The chart: the frame's window, sharing the frame's pixels (the bitmap's own
    // image when the frame is the chart's size). It shows the frame as it is now:
    // let go of it before the frame is drawn on, or copy it to keep it.
    QImage Window() const;

    // The bitmap drawn on, and where the chart's top-left pixel lies in it.
    const Bitmap& Frame() const { return *frame_; }
    PixelPoint Origin() const { return origin_; }

    // Forgets the frame: the next Mend composes the whole of it.
    void Forget() { mender_.Forget(); }

    // The marker spots of the frame as the last Compose or Mend left it, in the
    // frame's device pixels (the chart's top-left pixel at Origin());
    // FrameMender::Spots.
    const std::vector<MarkerSpot>& Spots() const { return mender_.Spots(); }

private:
    // Picks the bitmap for the layer and the scene's labels, making the
    // layer-sized one when its size changed; true when it is the layer-sized one.
    bool PickFrame(const MarginLayer& layer, const Scene& scene);
    // Composes (whole) or mends the picked frame; the mender's rectangles.
    const std::vector<Rect>& Draw(const MarginLayer& layer, const Scene& scene, bool whole);

    int width_;
    int height_;
    DeviceRatio ratio_;
    std::unique_ptr<Bitmap> chart_;    // the chart's size
    std::unique_ptr<Bitmap> margin_;   // the layer's size, while a margin is used
    Bitmap* frame_ = nullptr;          // the one drawn on
    FrameMender mender_;
    PixelPoint origin_;
    bool shown_ = false;               // origin_ is where the window last given lay
    std::vector<Rect> changed_;
};
