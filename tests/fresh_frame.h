#pragma once
// The frame a whole composition gives for a scene: what the tests hold every
// mended, followed or windowed frame to.
#include <QImage>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "core/scene.h"

// The scene's orbit layer drawn afresh at the chart's own size, device pixels:
// the frame without its markers and labels.
inline QImage FreshOrbitLayer(Scene scene)
{
    Bitmap orbit(scene.DeviceWidth(), scene.DeviceHeight());
    DrawOrbitLayer(orbit.GetCanvas(), scene);
    return orbit.Image().copy();
}

// The scene's frame as ComposeFrame makes it on an orbit layer drawn afresh at
// the chart's own size, device pixels; a copy that outlives the bitmaps.
inline QImage FreshFrame(Scene scene)
{
    Bitmap orbit(scene.DeviceWidth(), scene.DeviceHeight());
    Bitmap frame(scene.DeviceWidth(), scene.DeviceHeight());
    DrawOrbitLayer(orbit.GetCanvas(), scene);
    SetFrameFont(frame.GetCanvas(), DeviceRatio(scene.View.PixelRatio));
    ComposeFrame(frame.GetCanvas(), orbit.GetCanvas(), scene);
    return frame.Image().copy();
}
