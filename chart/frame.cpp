// One frame of the chart.
#include "chart/frame.h"

#include "chart/trail_pass.h"

namespace {

// Label font of the frame: colour, family and size in points.
constexpr ColorValue kLabelColor = kWhite;
constexpr const char* kLabelFamily = "Verdana";
constexpr int kLabelPoints = 8;

}  // namespace

void SetFrameFont(ChartCanvas& frame, DeviceRatio ratio)
{
    frame.SetFont(kLabelColor, kLabelFamily, kLabelPoints, ratio);
}

void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Scene& scene)
{
    TrailSampler trails;
    ComposeFrame(frame, orbitLayer, scene, trails);
}

void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Scene& scene,
                  TrailSampler& trails)
{
    const Rect chart{0, 0, scene.DeviceWidth(), scene.DeviceHeight()};
    frame.CopyRect(chart, orbitLayer, chart);
    DrawTrails(frame, trails.Figure(scene), {});
    DrawBodyMarkers(frame, scene);
}

void DrawWholeFrame(const Scene& scene, const CanvasMaker& newCanvas)
{
    {
        const std::unique_ptr<ChartCanvas> orbits = newCanvas();
        DrawOrbitLayer(*orbits, scene);
    }
    const std::unique_ptr<ChartCanvas> markers = newCanvas();
    SetFrameFont(*markers, DeviceRatio(scene.View.PixelRatio));
    TrailSampler trails;
    DrawTrails(*markers, trails.Figure(scene), {});
    DrawBodyMarkers(*markers, scene);
}

void DrawFrameInPlace(QImage& image, const Scene& scene)
{
    DrawWholeFrame(scene, [&image] { return std::make_unique<Canvas>(image); });
}
