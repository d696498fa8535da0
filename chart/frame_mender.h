#pragma once
// The frame of a running simulation, mended from one day to the next instead of
// composed afresh: only the pixels round the markers that moved are drawn again.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/marker_pass.h"
#include "core/projection.h"
#include "core/scene.h"
#include "chart/trail_pass.h"
#include "core/trail.h"

// Composes a frame as ComposeFrame does and remembers the spot of every body's
// marker and label (the marker pass's; its Cover box covers both), so that the
// frame of another day can be mended where something moved:
//  - the box a moved body left and the box it takes are the changed rectangles;
//  - each of them gets the orbit layer copied back, then every marker and label
//    that touches it is drawn again, clipped to it, in catalogue order, so that a
//    later marker still covers an earlier label.
// The mended frame equals ComposeFrame of the same inputs, pixel for pixel.
// Labels that keep clear are laid out together, so a frame with them is always
// composed whole. Trails (core/trail.h) are drawn over a copy of the orbit layer
// kept with them, which the changed rectangles are restored from: Sun-centred,
// a day that only adds to the trails draws what it adds there and mends as
// above, the new segments' boxes among the changed rectangles; any other change
// of the trails composes the frame whole, and so does every frame of a followed
// body's trails (the orbit layer moves under them), which keeps the trails'
// pixels (TrailPixels) and draws only a new day's segments. The markers take the
// places the trails found for the shown day wherever they follow exactly
// (TrailSampler::ShownPlace).
//
// Nothing is allocated while the bodies and their boxes stay the same, and the
// labels are not laid out again.
class FrameMender {
public:
    // Composes the whole frame (ComposeFrame, same inputs) and remembers the scene.
    // The orbit layer may be larger than the chart (a MarginLayer): the chart's
    // top-left pixel then lies at layerOrigin in it. So may the frame, with labels
    // as placed (a MarginFrame): the chart's top-left pixel lies at frameOrigin in
    // it (both origins in device pixels), the whole frame is drawn from the layer
    // under it and every marker is placed on the chart, then moved by frameOrigin
    // into the frame.
    void Compose(Canvas& frame, const Canvas& orbitLayer, const Scene& scene,
                 PixelPoint layerOrigin = {}, PixelPoint frameOrigin = {});

    // Brings the frame last composed to the scene's day.
    //
    // Given:   the canvases of Compose, and the scene to show
    // Returns: the rectangles of the frame that changed, device pixels, within the chart
    //          (within the frame, for a frame larger than the chart);
    //          they may overlap; empty when no marker moved. The reference stays
    //          valid until the next call.
    //
    // Notes:
    //  1. The orbit layer must be the scene's: it is drawn from everything in the
    //     scene but the day (and, in the sky positions model, the days over which
    //     its orbits stay, SkyOrbitsMove), so a
    //     scene that differs in anything else is composed whole (SameLayer), and
    //     so is one whose layer was drawn afresh in between.
    //  2. When the canvases or the frame's size differ from the last Compose, or
    //     nothing was composed since Forget, the whole frame is composed and the
    //     whole chart is returned.
    //  3. A scene whose Sun moved in the frame (its offset plus frameOrigin
    //     changed), by less than the frame's size (a followed body), moves the frame
    //     by that many pixels, composes the strips it uncovers from the orbit layer
    //     and mends the markers that moved against the frame; the whole frame is
    //     returned. A Sun that stays in the frame while the chart's window moves in
    //     it (a MarginFrame) moves nothing: only the markers that moved are mended.
    const std::vector<Rect>& Mend(Canvas& frame, const Canvas& orbitLayer, const Scene& scene,
                                  PixelPoint layerOrigin = {}, PixelPoint frameOrigin = {});

    // Forgets the frame: the next Mend composes the whole of it.
    void Forget() { composed_ = false; }

    // The spots of the frame as the last Compose or Mend left it, in the order of
    // the scene's drawn bodies, in the frame's device pixels (the chart's top-left
    // pixel at frameOrigin); with labels that keep clear, where each label went.
    // Empty before the first Compose.
    const std::vector<MarkerSpot>& Spots() const { return shown_; }

private:
    // The spot of the k-th drawn body on the scene's day, placed on the chart
    // and moved into the frame by frameOrigin_ (the chart's own rounding).
    MarkerSpot Place(std::size_t k, const Projection& projection) const;
    // Adds a changed rectangle, clipped to the chart, unless empty.
    void AddChanged(const Rect& box);
    // Joins changed rectangles that lie close together into their bounding box.
    void JoinNearbyRectangles();
    // Moves the frame and the boxes last shown by (dx, dy) device pixels, less than the
    // frame, and adds the uncovered strips as changed rectangles. Returns false,
    // doing nothing, for a move of the frame's size or more.
    bool FollowOffset(Canvas& frame, std::int64_t dx, std::int64_t dy);
    // True when the scene's trails are drawn on the kept trail layer: Sun-centred.
    static bool TrailsOnLayer(const Scene& scene);
    // True when a frame of the scene can be mended from the kept pixels of its
    // trails: a followed body's, without sight lines (which move every tick).
    static bool KeepsTrailPixels(const Scene& scene);
    // Where a pixel of the frame lies in the orbit layer, less the pixel itself.
    PixelPoint LayerShift(PixelPoint layerOrigin) const;

    bool composed_ = false;
    const Canvas* frame_ = nullptr;
    const Canvas* orbitLayer_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    Rect area_;                    // the frame's drawn area: the chart, or the whole frame
    PixelPoint frameOrigin_;       // where the chart's top-left pixel lies in the frame
    Scene scene_;                  // the scene last shown
    MarkerPass pass_;              // its drawn bodies: what stays between Compose calls
    TrailSampler trails_;          // the trails' places, kept over the scenes shown
    std::unique_ptr<Bitmap> trailLayer_;   // the orbit layer with the Sun-centred trails
    TrailPixels trailPixels_;              // a followed body's trails, kept
    bool trailsKept_ = false;              // the frame shows trailPixels_ (KeepsTrailPixels)
    std::vector<Rect> trailBoxes_;
    std::vector<MarkerSpot> shown_;
    std::vector<MarkerSpot> next_;
    std::vector<Rect> changed_;
};
