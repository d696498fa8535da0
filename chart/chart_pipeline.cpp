// The chart pipeline: the orbit layer, the frame and its mending for a scene.
#include "chart/chart_pipeline.h"

ChartPipeline::ChartPipeline(int width, int height, DeviceRatio ratio)
    : frame_(width, height, ratio)
{
}

int ChartPipeline::LayerMargin(const Scene& scene)
{
    return scene.View.Followed && scene.View.Positions == PositionsModel::Catalogue &&
                   scene.View.PixelRatio == 1
               ? kFollowedLayerMargin
               : 0;
}

void ChartPipeline::DrawLayer(const Scene& scene)
{
    layer_.Draw(scene, LayerMargin(scene));
    layerDrawn_ = true;
}

bool ChartPipeline::Compose(const Scene& scene)
{
    if (!layer_.Layer()) return false;
    frame_.Compose(layer_, scene);
    return true;
}

const std::vector<Rect>& ChartPipeline::Advance(const Scene& scene, const TickChange& change)
{
    layerDrawn_ = false;
    if (change.OrbitsMoved) {
        layer_.Draw(scene, LayerMargin(scene));
        layerDrawn_ = true;
    } else if (change.ViewMoved) {
        layerDrawn_ = layer_.Follow(scene, LayerMargin(scene));
    }
    if (!layer_.Layer()) return none_;
    return frame_.Mend(layer_, scene);
}

QImage ChartPipeline::Window() const { return frame_.Window(); }
