#pragma once
// The chart pipeline: from a scene to the chart on screen. It owns the orbit
// layer (a MarginLayer), the frame composed over it (a MarginFrame, with its
// mender), decides once per scene whether the layer gets a margin, and never
// edits the scene it is given. The window hands it a scene and shows what it
// returns; so do the benchmarks.
#include <QImage>
#include <vector>

#include "chart/canvas.h"
#include "chart/margin_frame.h"
#include "chart/margin_layer.h"
#include "core/scene.h"
#include "core/tick.h"

class ChartPipeline {
public:
    // A pipeline for a chart of width × height device pixels at a pixel ratio
    // (device pixels per chart pixel).
    ChartPipeline(int width, int height, DeviceRatio ratio);

    // Pixels the orbit layer is drawn beyond the chart's edges for a scene: a
    // margin (kFollowedLayerMargin) while a body is followed in the catalogue
    // positions model at a pixel ratio of 1, none otherwise. The one place this
    // rule is held: a layer window moves by whole device pixels only where they
    // are the chart's own pixels.
    static int LayerMargin(const Scene& scene);

    // Draws the scene's orbit layer afresh (a whole redraw: check marks, belts,
    // zoom, view, size).
    void DrawLayer(const Scene& scene);

    // Composes the whole frame of the scene over the layer drawn for it. Does
    // nothing before the first DrawLayer; true when a frame was composed.
    bool Compose(const Scene& scene);

    // Brings the layer and the frame to the scene after a tick (core/tick.h):
    // the layer is drawn afresh when a sky orbit moved, followed when the view
    // moved, and the frame is mended where the markers moved.
    //
    // Returns the rectangles of the chart that changed, device pixels (see
    // MarginFrame::Mend); empty before the first layer. Valid until the next call.
    const std::vector<Rect>& Advance(const Scene& scene, const TickChange& change);

    // Whether the last DrawLayer or Advance drew the orbit layer afresh.
    bool LayerDrawn() const { return layerDrawn_; }

    // The chart, the frame's window (see MarginFrame::Window).
    QImage Window() const;

    // The marker spots of the frame last composed or mended, in the order of the
    // scene's drawn bodies, in the frame's device pixels (the chart's top-left
    // pixel at FrameOrigin()): with labels that keep clear, where each label went
    // (LabelSpotsByIndex gives what the next scene takes as LabelsBefore). Empty
    // before the first frame.
    const std::vector<MarkerSpot>& Spots() const { return frame_.Spots(); }

    // The bitmaps kept, and where the chart's top-left pixel lies in each, for
    // tests and benchmarks; the layer is null before the first DrawLayer.
    const Bitmap& Frame() const { return frame_.Frame(); }
    PixelPoint FrameOrigin() const { return frame_.Origin(); }
    const Bitmap* Layer() const { return layer_.Layer(); }
    PixelPoint LayerOrigin() const { return layer_.Origin(); }

private:
    MarginLayer layer_;
    MarginFrame frame_;
    bool layerDrawn_ = false;
    std::vector<Rect> none_;
};
