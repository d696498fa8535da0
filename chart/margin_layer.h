#pragma once
// The orbit layer of a view that moves by whole pixels, as it does while the
// chart follows a body: drawn larger than the chart by a margin on every side,
// so that the chart at a new Sun offset is a window into the layer already
// drawn, and the layer is drawn again only when that window leaves it.
//
// Drawing lands on whole pixels relative to the Sun, so the window equals the
// layer DrawOrbitLayer draws for the chart itself at that offset, pixel for
// pixel; with no margin the layer is exactly the chart's own.
#include <memory>

#include "chart/canvas.h"
#include "core/placement.h"
#include "core/scene.h"

// The margin of the layer while the chart follows a body, pixels: at the start
// scale Earth moves the chart about a pixel a day, so at a step of one day the
// layer is drawn again once in a hundred ticks or so.
inline constexpr int kFollowedLayerMargin = 64;

class MarginLayer {
public:
    // Draws the scene's orbit layer afresh, with the Sun at the scene's offset.
    //
    // Given:  scene   what is shown
    //         margin  pixels drawn beyond every edge of the chart (0 or more);
    //                 ChartPipeline::LayerMargin decides it
    void Draw(const Scene& scene, int margin);

    // Brings the layer to the scene, drawing it only where it must.
    //
    // Given:  scene   what is shown
    //         margin  as for Draw
    // Returns true when the layer was drawn afresh.
    //
    // Notes:
    //  1. The layer is kept when the scene differs from the one last drawn in the
    //     Sun offset alone (and in the day, in the catalogue positions model), the
    //     margin is the same and the chart's window lies inside the layer.
    //  2. When the offset has left the layer, it is drawn again ahead of the
    //     move: the Sun shifted by the margin in the direction the view last moved
    //     (for a move of at most the margin), so that a steady move keeps inside
    //     the new layer twice as long.
    bool Follow(const Scene& scene, int margin);

    // The layer, and where the chart's top-left pixel lies in it, pixels; null
    // before the first Draw.
    const Bitmap* Layer() const { return bitmap_.get(); }
    PixelPoint Origin() const { return origin_; }
    int Margin() const { return margin_; }

private:
    // Draws the layer with its Sun at the given offset.
    void DrawAt(const Scene& scene, int margin, PixelPoint layerOffset);

    std::unique_ptr<Bitmap> bitmap_;
    bool kept_ = false;          // drawn_ holds the layer's scene (a margin was drawn)
    Scene drawn_;                // the scene last drawn, with the layer's Sun offset
    PixelPoint layerOffset_;     // the Sun offset the layer was drawn at
    PixelPoint origin_;
    int margin_ = 0;
};
