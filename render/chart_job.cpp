// The chart of one kestrova-render run and every call into the chart drawing.
#include "render/chart_job.h"

#include <algorithm>

#include "chart/frame.h"
#include "core/calendar.h"
#include "core/tick.h"

ChartJob::ChartJob(const RenderOptions& options)
    : scene_(CatalogueScene(LoadCatalogue(CatalogueText())))
{
    for (const AddedBody& body : options.Added) AddToScene(scene_, body, false);
    DrawChecked(scene_, options.Checked);
    scene_.Scale = options.Scale;
    scene_.Width = options.Width;
    scene_.Height = options.Height;
    scene_.Belts = options.Belts;
    scene_.View.Positions = options.Positions;
    scene_.View.Distance = options.Distance;
    scene_.View.Labels = options.Labels;
    scene_.View.Followed = options.Centre;
    scene_.Trail = options.Trail;
    // Shapes and tables have no device pixels: only images are drawn at the ratio.
    const OutputKind kind = OutputKindOf(options);
    if (kind == OutputKind::Png || kind == OutputKind::Gif || kind == OutputKind::Jpeg)
        scene_.View.PixelRatio = options.PixelRatio;
    // The first image's day: in the sky model and for a followed body the orbit
    // layer depends on it.
    MoveToDay(scene_, JulianDay(static_cast<int>(options.Date.Year), options.Date.Month,
                                options.Date.Day));
}

bool ChartJob::DrawOrbits()
{
    orbitLayer_ = std::make_unique<Bitmap>(ImageWidth(), ImageHeight());
    if (orbitLayer_->Image().isNull()) return false;
    DrawOrbitLayer(orbitLayer_->GetCanvas(), scene_);
    background_ = std::make_unique<PaletteBackground>(orbitLayer_->Image());
    return true;
}

std::vector<QRgb> ChartJob::SolidColours() const
{
    std::vector<QRgb> colours{ToQRgb(kBlack), ToQRgb(kWhite)};
    const QImage& layer = orbitLayer_->Image();
    QRgb last = 0;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (row[x] == last) continue;
            last = row[x];
            if (std::find(colours.begin(), colours.end(), last) == colours.end())
                colours.push_back(last);
        }
    }
    // Trails and sight lines: every shade of every colour they take.
    for (int shade = 0; shade < kTrailShades; ++shade) {
        for (const BodyRecord& body : scene_.Bodies)
            colours.push_back(ToQRgb(TrailShade(body.Color, shade)));
        colours.push_back(ToQRgb(TrailShade(kSunTrailColor, shade)));
    }
    return colours;
}

// As a Bitmap starts (white), then the frame drawn in place (DrawFrameInPlace).
QImage ChartJob::DrawSingle(double dayNumber) const
{
    QImage image(ImageWidth(), ImageHeight(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(ToQRgb(kWhite));
    DrawFrameInPlace(image, On(dayNumber));
    return image;
}

Scene ChartJob::On(double dayNumber) const
{
    Scene scene = scene_;
    MoveToDay(scene, dayNumber);
    return scene;
}

bool ChartJob::WalkDates(const RenderOptions& options, int count,
                         const std::function<bool(const Scene&, const FieldDate&)>& take) const
{
    FieldDate date{options.Date.Day, options.Date.Month, static_cast<int>(options.Date.Year)};
    Scene scene = On(JulianDay(date.Year, date.Month, date.Day));
    for (int k = 0; k < count; ++k) {
        if (k > 0) Tick(scene, date, options.Step);
        if (!take(scene, date)) return false;
    }
    return true;
}

ChartJob::Composer::Composer(const ChartJob& job)
    : scene_(job.scene_), layer_(job.orbitLayer_.get()),
      frame_(job.ImageWidth(), job.ImageHeight())
{
    SetFrameFont(frame_.GetCanvas(), DeviceRatio(scene_.View.PixelRatio));
    if (scene_.View.Positions == PositionsModel::Sky)
        ownLayer_ = std::make_unique<Bitmap>(job.ImageWidth(), job.ImageHeight());
}

const QImage& ChartJob::Composer::Compose(double dayNumber)
{
    // The layer in hand is the scene's as it stands: it is drawn again only when
    // the new day moves a sky orbit or the followed body moves the chart.
    const TickChange change = MoveToDay(scene_, dayNumber);
    if (change.ViewMoved || change.OrbitsMoved) {
        if (!ownLayer_)
            ownLayer_ = std::make_unique<Bitmap>(scene_.DeviceWidth(), scene_.DeviceHeight());
        if (ownLayer_->Image().isNull()) return ownLayer_->Image();
        DrawOrbitLayer(ownLayer_->GetCanvas(), scene_);
        layer_ = ownLayer_.get();
    }
    ComposeFrame(frame_.GetCanvas(), layer_->GetCanvas(), scene_, trails_);
    return frame_.Image();
}
