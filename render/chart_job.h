#pragma once
// The chart of one kestrova-render run: the scene its options give, and every
// call into the chart drawing (the orbit layer, the frames, the one-image
// drawing and the vector chart) made from here.
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/scene.h"
#include "core/trail.h"
#include "core/tick.h"
#include "render/options.h"
#include "render/png_encoding.h"
#include "render/vector_output.h"

class ChartJob {
public:
    explicit ChartJob(const RenderOptions& options);

    // Draws the orbit layer that every frame copies; false when its bitmap could
    // not be allocated.
    bool DrawOrbits();

    // The orbit layer's palette indexes, shared by the PNG encoders of all jobs
    // (after DrawOrbits).
    const PaletteBackground& Background() const { return *background_; }

    // The colours the chart draws solid: those of the orbit layer, the markers'
    // colours and the shades of their trails, their black outline and the label
    // white (after DrawOrbits).
    std::vector<QRgb> SolidColours() const;

    // The one image of a run, drawn in place: the orbit layer and then the
    // markers of the day into a single bitmap, so that the largest image is held
    // once. A null image when memory ran out.
    QImage DrawSingle(double dayNumber) const;

    // The size of the images, pixels: --size times --pixel-ratio (rounded up) for
    // PNG, GIF and JPEG, --size itself for shapes and tables.
    int ImageWidth() const { return scene_.DeviceWidth(); }
    int ImageHeight() const { return scene_.DeviceHeight(); }

    // The scene on a day, a followed body on the middle pixel (MoveToDay).
    Scene On(double dayNumber) const;

    // The dates of a run's images or table rows, walked as the window's
    // simulation walks them: the first at --date, each next one a tick (Tick) of
    // --step days later.
    //
    // Given:   options  the run's date and step
    //          count    how many dates
    //          take     called with the scene on each date in turn (a followed
    //                   body on the middle pixel) and that date; false stops
    // Returns false when take stopped the walk.
    bool WalkDates(const RenderOptions& options, int count,
                   const std::function<bool(const Scene&, const FieldDate&)>& take) const;

    // A job's frame bitmap; composes the frames of its days over the orbit layer.
    // The orbit layer moves with the day in the sky positions model, and a
    // followed body moves the chart under it: the job then draws an orbit layer
    // of its own for each such day.
    class Composer {
    public:
        explicit Composer(const ChartJob& job);
        bool Ready() const
        {
            return !frame_.Image().isNull() && (!ownLayer_ || !ownLayer_->Image().isNull());
        }
        const QImage& Compose(double dayNumber);

    private:
        Scene scene_;
        const Bitmap* layer_;                // the orbit layer of scene_'s view
        std::unique_ptr<Bitmap> ownLayer_;   // drawn for a day that moves the orbit layer
        Bitmap frame_;
        TrailSampler trails_;                // the trails' places over the job's days
    };

private:
    Scene scene_;
    std::unique_ptr<Bitmap> orbitLayer_;
    std::unique_ptr<PaletteBackground> background_;
};
