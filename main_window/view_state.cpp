// What the window keeps of a frame for the next one, and what it shows of the
// view over the frame.
#include "chart/clear_labels.h"
#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"

void Tform1::FrameDrawn()
{
    // The frame's own marker pass laid the labels out: they are taken from it.
    if (scene_.View.Labels == LabelLayout::KeepClear) {
        scene_.LabelsBefore = LabelSpotsByIndex(pipeline_->Spots(), scene_.Bodies.size());
    } else {
        scene_.LabelsBefore.clear();
    }
    // The overlay is made again only when what it shows may have changed, and
    // given to the paint box (which repaints under it) only when it did.
    std::optional<ViewOverlayInputs> inputs = ViewOverlayInputsOf(scene_, offChartPointers_);
    if (inputs && inputs == overlayInputs_) return;
    overlayInputs_ = std::move(inputs);
    ViewOverlay overlay = ViewOverlayOf(scene_, offChartPointers_);
    if (overlay == overlay_) return;
    overlay_ = std::move(overlay);
    const QSize chart(scene_.Width, scene_.Height);
    if (overlay_.Empty()) {
        PB1->SetOverlay({}, {});
    } else {
        PB1->SetOverlay([overlay = overlay_, chart](QPainter& painter) {
            DrawViewOverlay(painter, overlay, chart);
        }, ViewOverlayBounds(overlay_, chart));
    }
}

void Tform1::SetOffChartPointers(bool shown)
{
    offChartPointers_ = shown;
    RedrawView();
}
