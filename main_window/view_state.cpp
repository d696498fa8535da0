// What the window keeps of a frame for the next one, and what it shows of the
// view over the frame.
#include "chart/clear_labels.h"
#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"

void Tform1::FrameDrawn()
{
    if (scene_.View.Labels == LabelLayout::KeepClear) {
        scene_.LabelsBefore = ClearLabelSpots(scene_);
    } else {
        scene_.LabelsBefore.clear();
    }
    overlay_ = ViewOverlayOf(scene_, offChartPointers_);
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
