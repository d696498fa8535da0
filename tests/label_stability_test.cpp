// Labels that keep clear and keep still: over a simulated month of a crowded
// chart, fed each frame's spots as the window feeds them, a label leaves its
// place only when that place is taken.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>

#include "chart/canvas.h"
#include "chart/clear_labels.h"
#include "core/calendar.h"
#include "core/label_layout.h"
#include "core/scene.h"

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "label_stability_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

bool Intersect(const Rect& a, const Rect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

Rect Shifted(const Rect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Every body of the catalogue checked at the start scale on the designed chart
// (872 x 778): the inner system is crowded with markers and labels.
Scene CrowdedScene(PositionsModel positions)
{
    Scene scene = CatalogueScene(LoadCatalogue(CatalogueText()));
    scene.Drawn.clear();
    for (std::size_t k = 0; k < scene.Names.size(); ++k) scene.Drawn.push_back(k);
    scene.Width = 872;
    scene.Height = 778;
    scene.View.Labels = LabelLayout::KeepClear;
    scene.View.Positions = positions;
    return scene;
}

struct MonthCount {
    int Moves = 0;        // a shown label put elsewhere, shown again or left out
    int Frames = 0;
};

// Steps a scene STEP days at a time over a month (31 frames after the first),
// each frame laid out with the spots of the frame before when keepStill; counts
// the labels whose spot changed and checks that each such move was forced: the
// label's old place, by its marker in the new frame, is outside the chart or
// covers a marker or another label now shown.
MonthCount CountMoves(Scene scene, std::int32_t year, std::int32_t month, std::int32_t day,
                      int step, bool keepStill)
{
    MonthCount count;
    scene.DayNumber = JulianDay(year, month, day);
    std::vector<MarkerSpot> before = ClearLabels(scene);
    for (int frame = 0; frame < 31; ++frame) {
        if (keepStill) scene.LabelsBefore = ClearLabelSpots(scene);
        if (!WalkDate(day, month, year, step)) break;
        scene.DayNumber = JulianDay(year, month, day);
        const std::vector<MarkerSpot> now = ClearLabels(scene);
        ++count.Frames;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const LabelSpot& was = before[i].Shift;
            if (now[i].Shift == was || (!was.Shown && !now[i].Shown)) continue;
            ++count.Moves;
            if (!was.Shown) continue;   // a label coming back is no move from a place
            // Where the label would be had it kept its shift.
            const Rect old = Shifted(now[i].Label, was.DX - now[i].Shift.DX, was.DY - now[i].Shift.DY);
            bool taken = old.Left < 0 || old.Top < 0 || old.Right > scene.DeviceWidth() ||
                         old.Bottom > scene.DeviceHeight();
            for (std::size_t j = 0; j < now.size() && !taken; ++j) {
                taken = Intersect(old, now[j].Marker) ||
                        (j != i && now[j].Shown && Intersect(old, now[j].Label));
            }
            if (keepStill) {
                EXPECT_TRUE(taken) << scene.Names[now[i].Index] << " moved from a free place on "
                                   << year << "-" << month << "-" << day;
            }
        }
        before = now;
    }
    return count;
}

class LabelStability : public ::testing::Test {
protected:
    void SetUp() override { App(); }
};

TEST_F(LabelStability, CrowdedMonthMovesOnlyWhereCrowded)
{
    const struct {
        int Year, Month, Day, Step;
        PositionsModel Positions;
    } runs[] = {
        {2026, 12, 16, 1, PositionsModel::Catalogue},
        {1986, 2, 1, 1, PositionsModel::Catalogue},
        {2026, 12, 16, 1, PositionsModel::Sky},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.Year) + "-" + std::to_string(run.Month) + "-" +
                     std::to_string(run.Day));
        const Scene scene = CrowdedScene(run.Positions);
        const MonthCount still = CountMoves(scene, run.Year, run.Month, run.Day, run.Step, true);
        const MonthCount fresh = CountMoves(scene, run.Year, run.Month, run.Day, run.Step, false);
        ASSERT_EQ(still.Frames, 31);
        // Every move is forced (checked in CountMoves). A day moves the fastest
        // marker of the inner system, Mercury's, about 4 degrees, less than 2
        // pixels at 60 pixels per AU, so a label's neighbourhood changes only
        // where two markers pass each other: fewer moves in a month than there
        // are labels, each label moving at most about once (measured: 6, 1 and
        // 5 moves, against 10, 7 and 12 for a layout without memory).
        EXPECT_LE(still.Moves, static_cast<int>(scene.Drawn.size()))
            << "without the frame before: " << fresh.Moves;
        // And no more than a layout without memory makes.
        EXPECT_LE(still.Moves, fresh.Moves);
    }
}

}  // namespace
