// What the chart shows of its view over the frame: the status line only when
// the view is not the classic one, and pointers at the chart's edge to the
// drawn bodies off the chart, each on the line to where the positions table
// puts the body.
#include <gtest/gtest.h>

#include <QMenu>
#include <cmath>

#include "chart/clear_labels.h"
#include "chart/view_overlay.h"
#include "core/position_table.h"
#include "platform/up_down.h"
#include "tests/window_fixture.h"

namespace {

using ViewOverlayTest = WindowFixture;

constexpr std::size_t kEarth = 2;
constexpr std::size_t kMars = 3;

// The classic view says nothing over the chart; any other view says how it
// is drawn.
TEST_F(ViewOverlayTest, TheStatusLineShowsOnlyWhenTheViewIsNotTheClassicOne)
{
    Show();
    EXPECT_TRUE(form->ShownOverlay().Empty());
    const QImage classic = form->PB1->Frame().copy();
    const struct {
        std::function<void()> Change;
        QString Says;
    } rows[] = {
        {[this] { form->Follow(kEarth); }, "Following Earth"},
        {[this] { form->SetPositions(PositionsModel::Sky); }, "Sky positions (hollow ring: fell back"},
        {[this] { form->SetDistanceScale(DistanceScale::Compressed); },
         "Compressed scale: 60 px/AU to 1 AU, logarithmic beyond"},
        {[this] { form->SetLabelLayout(LabelLayout::KeepClear); }, "Scale: 60 px/AU"},
    };
    for (const auto& row : rows) {
        row.Change();
        EXPECT_TRUE(form->ShownOverlay().Status.contains(row.Says))
            << form->ShownOverlay().Status.toStdString();
        // Back to the classic view: nothing over the chart, the classic frame.
        form->CentreOnSun();
        form->SetPositions(PositionsModel::Catalogue);
        form->SetDistanceScale(DistanceScale::Linear);
        form->SetLabelLayout(LabelLayout::AsPlaced);
        EXPECT_TRUE(form->ShownOverlay().Empty());
        EXPECT_EQ(form->PB1->Frame(), classic);
    }
}

// The default bodies on 16 December 2026 at 60 pixels per AU: Saturn, Uranus
// and Neptune lie off the 872 x 778 chart. With the pointers on (the chart
// menu's toggle) each gets one, on the line from the chart's middle to its
// place in the positions table, 10 pixels inside the edge, with its distance;
// the bodies on the chart get none. The frame stays the classic chart.
TEST_F(ViewOverlayTest, OffChartPointersPointWhereThePositionsTablePutsTheBody)
{
    Show();
    const QImage classic = form->PB1->Frame().copy();
    const std::unique_ptr<QMenu> menu = form->ChartMenu(QPoint(3, 3));
    bool toggled = false;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Off-chart pointers") {
            EXPECT_FALSE(action->isChecked()) << "off by default";
            action->trigger();
            toggled = true;
        }
    }
    ASSERT_TRUE(toggled);
    Settle();
    const Scene& scene = form->ShownScene();
    const std::vector<PositionRow> rows = PositionRows(scene, "2026-12-16");
    const double middleX = scene.Width / 2;
    const double middleY = scene.Height / 2;
    std::vector<std::string> off;
    for (const PositionRow& row : rows)
        if (row.X < 0 || row.Y < 0 || row.X >= scene.Width || row.Y >= scene.Height) off.push_back(row.Body);
    EXPECT_EQ(off, (std::vector<std::string>{"Saturn", "Uranus", "Neptune"}));
    const std::vector<OffChartPointer>& pointers = form->ShownOverlay().Pointers;
    ASSERT_EQ(pointers.size(), off.size());
    const QImage shown = form->PB1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const OffChartPointer& p : pointers) {
        const std::string name = scene.Names[p.Index];
        SCOPED_TRACE(name);
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const PositionRow& r) { return r.Body == name; });
        ASSERT_NE(row, rows.end());
        const double bx = row->X - middleX;
        const double by = row->Y - middleY;
        // On the line to the body, pointing towards it.
        EXPECT_NEAR((p.Tip.x() - middleX) * by - (p.Tip.y() - middleY) * bx, 0, 1e-6 * std::hypot(bx, by));
        EXPECT_GT((p.Tip.x() - middleX) * bx + (p.Tip.y() - middleY) * by, 0);
        // 10 pixels inside the edge it leaves by, and inside on the other axis.
        const double dx = std::abs(p.Tip.x() - middleX);
        const double dy = std::abs(p.Tip.y() - middleY);
        EXPECT_TRUE(std::abs(dx - (middleX - kPointerInset)) < 1e-9 || std::abs(dy - (middleY - kPointerInset)) < 1e-9);
        EXPECT_LE(dx, middleX - kPointerInset + 1e-9);
        EXPECT_LE(dy, middleY - kPointerInset + 1e-9);
        EXPECT_EQ(p.Text, QString("%1 %2 AU").arg(QString::fromStdString(name)).arg(row->DistanceAu, 0, 'f', 1));
        // The arrow in the body's colour on the screen, just behind its tip.
        const QPointF back = p.Tip - QPointF(p.DX, p.DY) / std::hypot(p.DX, p.DY) * 4.0;
        EXPECT_EQ(shown.pixel(back.toPoint()), Rgb(scene.Bodies[p.Index].Color));
    }
    EXPECT_EQ(form->PB1->Frame(), classic);
    EXPECT_TRUE(messages.isEmpty());
}

// Unchecking the followed body ends the follow and brings the Sun back.
TEST_F(ViewOverlayTest, UncheckingTheFollowedBodyBringsTheSunBack)
{
    Show();
    form->Follow(kMars);
    ASSERT_NE(form->ShownScene().View.SunOffset, PixelPoint{});
    form->CL1->item(static_cast<int>(kMars))->setCheckState(Qt::Unchecked);
    Click(form->Button1);
    EXPECT_FALSE(form->ShownScene().View.Followed.has_value());
    EXPECT_EQ(form->ShownScene().View.SunOffset, PixelPoint{});
    EXPECT_TRUE(form->ShownOverlay().Empty());
}

// A simulation with labels that keep clear: after each tick the window keeps
// where the frame's labels went (what a fresh layout of the shown scene, given
// the spots kept before it, puts there), so that the next frame's labels keep
// still; and what is drawn over the frame is the shown scene's overlay, made
// again as the pointers move and when the scale changes, never left behind.
TEST_F(ViewOverlayTest, TicksKeepTheFramesLabelSpotsAndAFreshOverlay)
{
    Show();
    form->SetLabelLayout(LabelLayout::KeepClear);
    form->UpDown1->SetPosition(400);
    for (const bool pointers : {true, false}) {
        SCOPED_TRACE(pointers ? "pointers shown" : "no pointers");
        form->SetOffChartPointers(pointers);
        for (int tick = 0; tick < 4; ++tick) {
            Scene laidOut = form->ShownScene();
            form->Timer1Event();
            const Scene& shown = form->ShownScene();
            ASSERT_NE(shown.DayNumber, laidOut.DayNumber);
            laidOut.DayNumber = shown.DayNumber;
            EXPECT_EQ(shown.LabelsBefore, ClearLabelSpots(laidOut));
            EXPECT_EQ(form->ShownOverlay(), ViewOverlayOf(shown, pointers));
        }
        EXPECT_EQ(form->ShownOverlay().Pointers.empty(), !pointers);
        Click(form->S1);
        EXPECT_EQ(form->ShownOverlay(), ViewOverlayOf(form->ShownScene(), pointers));
        form->Timer1Event();
        EXPECT_EQ(form->ShownOverlay(), ViewOverlayOf(form->ShownScene(), pointers));
    }
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
