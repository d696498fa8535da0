// The chart's costs against their floor: a frame (orbit layer copied, 36 markers,
// the frame copied to the paint box), a whole tick through the core routines,
// and the orbit layer; the floor is two plain copies of a frame of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/summary.h"
#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/chart_pipeline.h"
#include "chart/frame_mender.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/convert.h"
#include "core/simulation_date.h"
#include "core/tick.h"
#include "platform/paint_box.h"

namespace {

// Chart sizes: the designed window's paint box, a full HD frame, and the paint
// box of a window maximised on a full HD screen (its panel takes 209 pixels).
struct Size {
    int Width;
    int Height;
    std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
constexpr Size kSizes[] = {{872, 778}, {1920, 1080}, {1711, 1080}};

// Pixels per AU: the reset scale and the largest zoom.
constexpr double kResetScale = kStartScale;
constexpr double kLargestScale = kMaximumScale;
// The largest step of a tick, days.
constexpr int kLargestStep = kStepLimit;

// Goals: a frame within twice its floor, a tick within 2.5 times, an orbit layer
// within 3 ms, a tick in the sky positions model within 1.2 times the catalogue
// model's at the simulation's default step of a day. At the largest step the
// sky model's tick is a figure only: the giants' true orbits move by a pixel
// between ticks four years apart, so most ticks draw the orbit layer afresh.
constexpr double kFrameGoalRatio = 2.0;
constexpr double kTickGoalRatio = 2.5;
constexpr double kOrbitLayerGoalMs = 3.0;
constexpr double kSkyTickGoalRatio = 1.2;
// A tick with every body's one-year trail, against the same tick without.
constexpr double kTrailTickGoalRatio = 1.3;
constexpr int kYearTrail = 365;
// The step of a followed tick, days: the default step of the simulation, which
// moves the followed Earth by a pixel or two at the reset scale.
constexpr int kFollowStep = 1;
// The followed body: Earth, by catalogue index.
constexpr std::size_t kFollowedBody = 2;

// Everything a frame is made of, with every body of the catalogue checked.
struct Surfaces {
    Surfaces(Size size, double scale)
        : orbit(size.Width, size.Height), frame(size.Width, size.Height), paintBox(nullptr),
          scene(CatalogueScene(LoadCatalogue(CatalogueText())))
    {
        DrawChecked(scene, std::vector<bool>(scene.Bodies.size(), true));
        scene.Width = size.Width;
        scene.Height = size.Height;
        scene.Scale = scale;
        SetFrameFont(frame.GetCanvas(), DeviceRatio(1));
        DrawOrbitLayer(orbit.GetCanvas(), scene);
    }

    // The scene on a day.
    const Scene& On(double dayNumber)
    {
        scene.DayNumber = dayNumber;
        return scene;
    }

    // The window's frame for a day: composed, then handed to the paint box, as
    // the window does it.
    void Compose(double dayNumber)
    {
        paintBox.ReleaseFrame();
        ComposeFrame(frame.GetCanvas(), orbit.GetCanvas(), On(dayNumber));
        paintBox.SetFrame(frame.Image());
    }

    Bitmap orbit;
    Bitmap frame;
    PaintBox paintBox;
    Scene scene;
};

// Floor: two copies of a frame's bytes, as from the orbit layer to the frame
// and from the frame to the paint box.
void TwoMemcpy(benchmark::State& state, Size size)
{
    QImage from(size.Width, size.Height, QImage::Format_RGB32);
    QImage middle(size.Width, size.Height, QImage::Format_RGB32);
    QImage to(size.Width, size.Height, QImage::Format_RGB32);
    for (QImage* image : {&from, &middle, &to}) {
        image->fill(Qt::black);
    }
    const auto bytes = static_cast<std::size_t>(from.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(middle.bits(), from.constBits(), bytes);
        std::memcpy(to.bits(), middle.constBits(), bytes);
        benchmark::ClobberMemory();
    }
}

// The changed rectangles of consecutive ticks of the largest step, as the window's
// ticks mend them: every body checked, the reset scale, from 1 January 2000.
std::vector<std::vector<Rect>> ChangedRectanglesOfTicks(Size size)
{
    constexpr int kTicks = 64;
    Surfaces scene(size, kResetScale);
    FrameMender mender;
    double day = JulianDay(2000, 1, 1);
    mender.Compose(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day));
    std::vector<std::vector<Rect>> ticks;
    for (int k = 0; k < kTicks; ++k) {
        day += kLargestStep;
        ticks.push_back(
            mender.Mend(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day)));
    }
    return ticks;
}

// Floor of a mended tick: two copies of just the changed pixels, as from the orbit
// layer to the frame and from the frame to the paint box, over the changed
// rectangles of real ticks in turn.
void TwoMemcpyOfTheChangedPixels(benchmark::State& state, Size size)
{
    const std::vector<std::vector<Rect>> ticks = ChangedRectanglesOfTicks(size);
    QImage from(size.Width, size.Height, QImage::Format_RGB32);
    QImage middle(size.Width, size.Height, QImage::Format_RGB32);
    QImage to(size.Width, size.Height, QImage::Format_RGB32);
    for (QImage* image : {&from, &middle, &to}) {
        image->fill(Qt::black);
    }
    std::size_t tick = 0;
    std::int64_t pixels = 0;
    const auto copy = [](QImage& dest, const QImage& source, const Rect& r) {
        const auto bytes = static_cast<std::size_t>(r.Right - r.Left) * sizeof(QRgb);
        for (int y = r.Top; y < r.Bottom; ++y) {
            std::memcpy(dest.scanLine(y) + r.Left * sizeof(QRgb),
                        source.constScanLine(y) + r.Left * sizeof(QRgb), bytes);
        }
    };
    for (auto _ : state) {
        for (const Rect& r : ticks[tick]) {
            copy(middle, from, r);
            copy(to, middle, r);
            pixels += std::int64_t{r.Right - r.Left} * (r.Bottom - r.Top);
        }
        benchmark::ClobberMemory();
        tick = (tick + 1) % ticks.size();
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

// The same floor through the canvas: CopyRect twice.
void TwoCopyRect(benchmark::State& state, Size size)
{
    Bitmap a(size.Width, size.Height);
    Bitmap b(size.Width, size.Height);
    Bitmap c(size.Width, size.Height);
    const Rect all{0, 0, size.Width, size.Height};
    for (auto _ : state) {
        b.GetCanvas().CopyRect(all, a.GetCanvas(), all);
        c.GetCanvas().CopyRect(all, b.GetCanvas(), all);
        benchmark::ClobberMemory();
    }
}

void Frame(benchmark::State& state, Size size)
{
    Surfaces scene(size, kResetScale);
    double day = JulianDay(2000, 1, 1);
    for (auto _ : state) {
        scene.Compose(day);
        day += kLargestStep;
    }
}

// A tick's frame mended where the markers moved (the whole frame composed once,
// before the timing).
void MendedFrame(benchmark::State& state, Size size)
{
    Surfaces scene(size, kResetScale);
    FrameMender mender;
    double day = JulianDay(2000, 1, 1);
    mender.Compose(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day));
    for (auto _ : state) {
        day += kLargestStep;
        benchmark::DoNotOptimize(
            mender.Mend(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day)));
    }
}

// A simulation tick in a positions model, as the window runs it: in the sky
// model, when a drawn orbit moves with the day, the orbit layer of the new day
// is drawn and the frame composed on it; otherwise the frame is mended. Every
// body checked, a step of stepDays, the days walking 256 ticks from 2000 and
// starting again, so that the planets stay within the sky model's years.
void ModelTick(benchmark::State& state, Size size, PositionsModel model, int stepDays,
               int trailDays)
{
    constexpr int kTicksPerRound = 256;
    Surfaces scene(size, kResetScale);
    scene.scene.View.Positions = model;
    scene.scene.Trail.Days = trailDays;
    FrameMender mender;
    const double start = JulianDay(2000, 1, 1);
    scene.On(start);
    DrawOrbitLayer(scene.orbit.GetCanvas(), scene.scene);
    mender.Compose(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.scene);
    // Without trails the days come round every kTicksPerRound ticks; trails
    // walk on, as a simulation does, since a jump back draws them afresh.
    std::int64_t tick = 0;
    for (auto _ : state) {
        ++tick;
        if (trailDays == 0) tick %= kTicksPerRound;
        const double day = start + static_cast<double>(tick) * stepDays;
        if (MoveToDay(scene.scene, day).OrbitsMoved)
            DrawOrbitLayer(scene.orbit.GetCanvas(), scene.scene);
        benchmark::DoNotOptimize(
            mender.Mend(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.scene));
    }
}

// The markers alone: the part of a frame that is not a copy.
void Markers(benchmark::State& state, Size size)
{
    Surfaces scene(size, kResetScale);
    double day = JulianDay(2000, 1, 1);
    for (auto _ : state) {
        DrawBodyMarkers(scene.frame.GetCanvas(), scene.On(day));
        day += kLargestStep;
    }
}

// A tick as the window runs it, through the core routines: the three date texts
// read, the tick of 1461 days (Tick), the date written back, the frame.
void TickThroughTheCore(benchmark::State& state, Size size)
{
    Surfaces scene(size, kResetScale);
    std::string dayText = "1";
    std::string monthText = "1";
    std::string yearText = "2000";
    for (auto _ : state) {
        const std::int32_t year = StrToInt(yearText);
        const std::int32_t month = StrToInt(monthText);
        const std::int32_t day = StrToInt(dayText);
        FieldDate date{day, month, year};
        if (!Tick(scene.scene, date, kLargestStep).Walked) {
            state.SkipWithError("the date left the calendar's range");
            break;
        }
        dayText = IntToStr(date.Day);
        monthText = IntToStr(date.Month);
        yearText = IntToStr(date.Year);
        scene.Compose(scene.scene.DayNumber);
    }
}

// A tick of the window while it follows a body: the view centred on the body's
// new place, the orbit layer kept with its margin (drawn again when the view
// leaves it), the frame kept with the same margin and mended where the markers
// moved in it, and its window handed to the paint box. Every body is checked;
// the linear scale and the classic labels.
void FollowTick(benchmark::State& state, Size size, int trailDays)
{
    Surfaces scene(size, kResetScale);
    scene.scene.View.Followed = kFollowedBody;
    scene.scene.Trail.Days = trailDays;
    ChartPipeline pipeline(size.Width, size.Height, DeviceRatio(1));
    double day = JulianDay(2000, 1, 1);
    MoveToDay(scene.scene, day);
    pipeline.DrawLayer(scene.scene);
    pipeline.Compose(scene.scene);
    std::int64_t moved = 0;
    std::int64_t drawn = 0;
    for (auto _ : state) {
        day += kFollowStep;
        const TickChange change = MoveToDay(scene.scene, day);
        scene.paintBox.ReleaseFrame();
        benchmark::DoNotOptimize(pipeline.Advance(scene.scene, change));
        scene.paintBox.SetFrame(pipeline.Window());
        if (change.ViewMoved) {
            ++moved;
            if (pipeline.LayerDrawn()) ++drawn;
        }
    }
    state.counters["view moved"] =
        benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
    state.counters["layer drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

// A tick with labels that keep clear, the Sun in the middle: laid out and
// composed whole each time.
void KeepClearTick(benchmark::State& state, Size size)
{
    Surfaces scene(size, kResetScale);
    scene.scene.View.Labels = LabelLayout::KeepClear;
    FrameMender mender;
    double day = JulianDay(2000, 1, 1);
    mender.Compose(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day));
    for (auto _ : state) {
        day += kLargestStep;
        scene.paintBox.ReleaseFrame();
        benchmark::DoNotOptimize(
            mender.Mend(scene.frame.GetCanvas(), scene.orbit.GetCanvas(), scene.On(day)));
        scene.paintBox.SetFrame(scene.frame.Image());
    }
}

void OrbitLayer(benchmark::State& state, Size size, double scale)
{
    Surfaces scene(size, scale);
    for (auto _ : state) {
        DrawOrbitLayer(scene.orbit.GetCanvas(), scene.scene);
        benchmark::ClobberMemory();
    }
}

std::string ScaleName(double scale) { return "scale " + std::to_string(static_cast<int>(scale)); }

}  // namespace

std::string FloorName(const std::string& size) { return "floor: memcpy x2/" + size; }
std::string ChangedFloorName(const std::string& size)
{
    return "floor: changed pixels x2/" + size;
}

void RegisterChartBenchmarks(std::vector<Goal>& goals)
{
    for (const Size size : kSizes) {
        const std::string n = size.Name();
        Configure(benchmark::RegisterBenchmark(FloorName(n).c_str(), TwoMemcpy, size));
        Configure(benchmark::RegisterBenchmark(("floor: CopyRect x2/" + n).c_str(), TwoCopyRect,
                                               size));
        goals.push_back({"floor: CopyRect x2/" + n, FloorName(n), 0, 0, 1});
        if (size.Width != 1920) {
            // The window's sizes: what a mended tick cannot avoid, and the mend itself.
            Configure(benchmark::RegisterBenchmark(ChangedFloorName(n).c_str(),
                                                   TwoMemcpyOfTheChangedPixels, size));
            Configure(benchmark::RegisterBenchmark(("frame mended/" + n).c_str(), MendedFrame,
                                                   size));
            goals.push_back({ChangedFloorName(n), FloorName(n), 0, 0, 1});
            goals.push_back({"frame mended/" + n, ChangedFloorName(n), 0, 0, 1});
            // The views that compose whole frames, beside the frame floor.
            Configure(
                benchmark::RegisterBenchmark(("follow tick/" + n).c_str(), FollowTick, size, 0));
            Configure(benchmark::RegisterBenchmark(("keep-clear tick/" + n).c_str(), KeepClearTick,
                                                   size));
            goals.push_back({"follow tick/" + n, FloorName(n), 0, 0, 1});
            goals.push_back({"keep-clear tick/" + n, FloorName(n), 0, 0, 1});
        }
        if (size.Width == 872) {
            // The largest step, as tools/measure_program.sh runs, and a step of a day.
            for (const int step : {kLargestStep, 1}) {
                const std::string suffix = step == 1 ? ", step 1/" : "/";
                const std::string catalogue = "tick, catalogue model" + suffix + n;
                const std::string sky = "tick, sky model" + suffix + n;
                Configure(benchmark::RegisterBenchmark(catalogue.c_str(), ModelTick, size,
                                                       PositionsModel::Catalogue, step, 0));
                Configure(benchmark::RegisterBenchmark(sky.c_str(), ModelTick, size,
                                                       PositionsModel::Sky, step, 0));
                goals.push_back({catalogue, ChangedFloorName(n), 0, 0, 1});
                goals.push_back({sky, catalogue, step == 1 ? kSkyTickGoalRatio : 0, 0, 1});
            }
            // Every body with a year's trail, a day a tick, against the same tick
            // without trails; and while following.
            for (const PositionsModel model : {PositionsModel::Catalogue, PositionsModel::Sky}) {
                const std::string plain = std::string("tick, ") +
                                          (model == PositionsModel::Sky ? "sky" : "catalogue") +
                                          " model, step 1/" + n;
                const std::string trails = plain + ", one-year trails";
                Configure(benchmark::RegisterBenchmark(trails.c_str(), ModelTick, size, model, 1,
                                                       kYearTrail));
                goals.push_back({trails, plain, kTrailTickGoalRatio, 0, 1});
            }
            const std::string followTrails = "follow tick/" + n + ", one-year trails";
            Configure(benchmark::RegisterBenchmark(followTrails.c_str(), FollowTick, size,
                                                   kYearTrail));
            goals.push_back({followTrails, "follow tick/" + n, kTrailTickGoalRatio, 0, 1});
        }
        if (size.Width == 1711) {
            // The maximised window: a day a tick with and without every body's
            // year's trail, Sun-centred and following.
            const std::string plain = "tick, catalogue model, step 1/" + n;
            const std::string trails = plain + ", one-year trails";
            Configure(benchmark::RegisterBenchmark(plain.c_str(), ModelTick, size,
                                                   PositionsModel::Catalogue, 1, 0));
            Configure(benchmark::RegisterBenchmark(trails.c_str(), ModelTick, size,
                                                   PositionsModel::Catalogue, 1, kYearTrail));
            goals.push_back({plain, ChangedFloorName(n), 0, 0, 1});
            goals.push_back({trails, plain, kTrailTickGoalRatio, 0, 1});
            const std::string followTrails = "follow tick/" + n + ", one-year trails";
            Configure(benchmark::RegisterBenchmark(followTrails.c_str(), FollowTick, size,
                                                   kYearTrail));
            goals.push_back({followTrails, "follow tick/" + n, kTrailTickGoalRatio, 0, 1});
            continue;   // the maximised window's floor, for the window's figures
        }
        Configure(benchmark::RegisterBenchmark(("frame/" + n).c_str(), Frame, size));
        Configure(benchmark::RegisterBenchmark(("markers only/" + n).c_str(), Markers, size));
        Configure(benchmark::RegisterBenchmark(("tick (core)/" + n).c_str(), TickThroughTheCore,
                                               size));
        goals.push_back({"frame/" + n, FloorName(n), kFrameGoalRatio, 0, 1});
        goals.push_back({"markers only/" + n, FloorName(n), 0, 0, 1});
        goals.push_back({"tick (core)/" + n, FloorName(n), kTickGoalRatio, 0, 1});
        for (const double scale : {kResetScale, kLargestScale}) {
            const std::string name = "orbit layer/" + ScaleName(scale) + "/" + n;
            Configure(benchmark::RegisterBenchmark(name.c_str(), OrbitLayer, size, scale));
            goals.push_back({name, "", 0, kOrbitLayerGoalMs, 1});
        }
    }
}
