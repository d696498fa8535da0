// The simulation tick through the real main window on the offscreen platform:
// the handler Timer1 runs, with every body checked and the largest step, at the
// designed size and maximised on a full HD screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "bench/summary.h"
#include "chart/frame.h"
#include "core/simulation_date.h"
#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"
#include "platform/up_down.h"

namespace {

constexpr int kLargestStep = kStepLimit;
// Goals, as ratios to two copies of the whole frame: the tick's own work, and
// the tick with the repaint it asks for.
constexpr double kTickGoalRatio = 2.5;
constexpr double kTickAndRepaintGoalRatio = 1.0;
// How long a window may take to be shown or maximised, milliseconds.
constexpr int kWindowWaitMs = 5000;

// The main window, shared by the benchmarks of this file.
class BenchWindow {
public:
    BenchWindow() : form_(std::make_unique<Tform1>())
    {
        form_->Reporter->SetPresenter([this](const QString&, const QString&) { ++messages_; });
    }

    // Shows the window at the designed size or maximised, every body checked,
    // the date 1 January 2000, the step 1461 and the labels laid out as asked;
    // false if that failed.
    bool Prepare(bool maximised, LabelLayout labels)
    {
        if (maximised) {
            form_->showMaximized();
        } else {
            form_->showNormal();
        }
        const QSize wanted = maximised ? QSize(1920, 1080)
                                       : QSize(Tform1::kDesignedWidth, Tform1::kDesignedHeight);
        if (!WaitFor([&] { return form_->isVisible() && form_->size() == wanted; })) {
            return false;
        }
        Drain();
        {
            const QSignalBlocker blocker(form_->CL1);
            for (int i = 0; i < form_->CL1->count(); ++i) {
                form_->CL1->item(i)->setCheckState(Qt::Checked);
            }
        }
        form_->E1->setText("1");
        form_->E2->setText("1");
        form_->E3->setText("2000");
        form_->UpDown1->SetPosition(kLargestStep);
        form_->Button1->click();
        form_->SetLabelLayout(labels);
        Drain();
        return form_->SelectedBodies().at(0) == form_->CL1->count() && messages_ == 0;
    }

    Tform1& Form() { return *form_; }
    int Messages() const { return messages_; }

    // Handles every pending event.
    static void Drain()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }

private:
    template <typename Condition>
    static bool WaitFor(Condition condition)
    {
        QDeadlineTimer deadline(kWindowWaitMs);
        while (!condition() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return condition();
    }

    std::unique_ptr<Tform1> form_;
    int messages_ = 0;
};

// The window of the benchmarks, made by the first of them; released before the
// application ends (a window must not outlive it).
std::unique_ptr<BenchWindow> sharedWindow;

// One tick: the handler alone, or the handler and the repaint it asks for
// (the changed parts of the chart and the date fields that changed, into the
// window's backing store). Each iteration repaints; only the handler's part is
// timed for the handler alone.
void WindowTick(benchmark::State& state, bool maximised, bool repaint, LabelLayout labels)
{
    if (!sharedWindow) {
        sharedWindow = std::make_unique<BenchWindow>();
    }
    BenchWindow& window = *sharedWindow;
    if (!window.Prepare(maximised, labels)) {
        state.SkipWithError("the window could not be prepared");
        return;
    }
    Tform1& form = window.Form();
    for (auto _ : state) {
        form.Timer1Event();
        if (!repaint) {
            state.PauseTiming();
        }
        QApplication::processEvents();
        if (!repaint) {
            state.ResumeTiming();
        }
    }
    if (window.Messages() != 0) {
        state.SkipWithError("a tick reported an error");
    }
}

}  // namespace

void RegisterWindowBenchmarks(std::vector<Goal>& goals)
{
    struct Variant {
        const char* name;
        bool maximised;
        bool repaint;
        const char* floorSize;
        LabelLayout labels;
    };
    constexpr LabelLayout kPlaced = LabelLayout::AsPlaced;
    const Variant variants[] = {
        {"tick (window)/872x778", false, false, "872x778", kPlaced},
        {"tick (window) + repaint/872x778", false, true, "872x778", kPlaced},
        {"tick (window)/1711x1080 maximised", true, false, "1711x1080", kPlaced},
        {"tick (window) + repaint/1711x1080 maximised", true, true, "1711x1080", kPlaced},
        // Labels that keep clear: every frame composed whole, a status line shown.
        {"tick (window), keep-clear labels/872x778", false, false, "872x778",
         LabelLayout::KeepClear},
        {"tick (window) + repaint, keep-clear labels/872x778", false, true, "872x778",
         LabelLayout::KeepClear},
    };
    for (const Variant& v : variants) {
        Configure(benchmark::RegisterBenchmark(v.name, WindowTick, v.maximised, v.repaint,
                                               v.labels));
        // Labels that keep clear compose whole frames: their figures have no goal.
        const double goal = v.labels != kPlaced ? 0
                            : v.repaint         ? kTickAndRepaintGoalRatio
                                                : kTickGoalRatio;
        goals.push_back({v.name, FloorName(v.floorSize), goal, 0, 1});
        if (v.repaint) {
            // Beside it, what a tick cannot avoid: copying the changed pixels.
            goals.push_back({v.name, ChangedFloorName(v.floorSize), 0, 0, 1});
        }
    }
}

void ReleaseWindowBenchmarks() { sharedWindow.reset(); }
