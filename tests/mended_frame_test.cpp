// A simulation tick mends the frame where markers moved and repaints only there.
// Whatever it does, the frame the paint box holds and the one on the screen must
// equal a whole composition of the same state after every tick: long runs of the
// real window with every body checked, both ways, at both ends of the date range,
// across the calendar reform, with zoom and maximise in between.
#include <gtest/gtest.h>

#include <QPainter>

#include "chart/view_overlay.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QScreen>
#include <limits>
#include <string>

#include "chart/frame.h"
#include "main_window/chart_controller.h"
#include "platform/up_down.h"
#include "tests/image_difference.h"
#include "tests/window_fixture.h"

namespace {

constexpr int kAllBodies = 36;

// Records the area of every paint event of a widget.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::int64_t area = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                area += std::int64_t{r.width()} * r.height();
            areas.push_back(area);
        }
        return false;
    }
    std::vector<std::int64_t> areas;
};

class MendedFrameTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form->Today = [](int& year, int& month, int& day) {
            year = 2000;
            month = 1;
            day = 1;
        };
    }

    void CheckAllAndDraw()
    {
        CheckOnly(AllBodies());
        Click(form->Button1);
        ASSERT_EQ(form->SelectedBodies().at(0), kAllBodies);
    }

    static std::vector<int> AllBodies()
    {
        std::vector<int> all(kAllBodies);
        for (int i = 0; i < kAllBodies; ++i) all[static_cast<std::size_t>(i)] = i;
        return all;
    }

    void Zoom(int clicks)
    {
        Click(form->S2);
        for (int i = 0; i < clicks; ++i) Click(form->S1);
        for (int i = 0; i > clicks; --i) Click(form->S3);
    }

    // The frame a whole composition gives for the window's present state.
    QImage Composed() const
    {
        Bitmap frame(form->FrameBuffer()->Width(), form->FrameBuffer()->Height());
        SetFrameFont(frame.GetCanvas(), DeviceRatio(1));
        ComposeFrame(frame.GetCanvas(), form->OrbitLayer()->GetCanvas(), form->ShownScene());
        return frame.Image();
    }

    // Where two frames differ: the count of pixels and the first of them.
    static std::string Difference(const QImage& a, const QImage& b) { return DifferenceOf(a, b).Text(); }

    // Lets the window paint what the last tick asked for, then compares the frame
    // it holds and the one on the screen with a whole composition; false (and a
    // failure recorded) when either differs.
    bool ShownFrameIsComposed(const std::string& where)
    {
        QApplication::sendPostedEvents();
        const QImage expected = Composed();
        const QImage held = form->PB1->Frame();
        if (held != expected) {
            ADD_FAILURE() << where << ": the paint box holds another frame, "
                          << Difference(held, expected);
            return false;
        }
        // What the paint box draws over the frame in a view that is not the
        // classic one (the status line, chart/view_overlay.h) is not the
        // frame's: left out of the comparison.
        QImage shown = ShownChart();
        const QRect overlay = ViewOverlayBounds(form->ShownOverlay(), form->PB1->size()) & shown.rect();
        if (!overlay.isEmpty()) {
            QPainter painter(&shown);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(overlay.topLeft(), expected, overlay);
        }
        if (shown != expected) {
            ADD_FAILURE() << where << ": the screen shows another frame, "
                          << Difference(shown, expected);
            return false;
        }
        return true;
    }

    // Runs ticks through the tick handler until `ticks` have run or the date stops
    // moving, comparing after each; returns the ticks run.
    int Run(int ticks, const std::string& why)
    {
        int done = 0;
        for (; done < ticks; ++done) {
            const QStringList before{form->E1->text(), form->E2->text(), form->E3->text()};
            form->Timer1Event();
            if (!ShownFrameIsComposed(why + ", tick " + std::to_string(done + 1))) break;
            if (QStringList{form->E1->text(), form->E2->text(), form->E3->text()} == before)
                break;
        }
        return done;
    }

    // Maximises or restores the window and waits until the screen shows the chart
    // at its new size.
    void ResizeTo(bool maximised, QSize size)
    {
        if (maximised)
            form->showMaximized();
        else
            form->showNormal();
        ASSERT_TRUE(WaitUntil([&] { return form->size() == size; }));
        ASSERT_TRUE(WaitUntil([&] { return ShownChart().size() == form->PB1->size(); }));
        Settle();
    }
};

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST_F(MendedFrameTest, EveryTickShowsTheWholeComposition)
{
    Show();
    CheckAllAndDraw();
    struct Case {
        const char* why;
        int day, month, year;
        int step;
        int zoom;    // zoom-in clicks from the reset scale, negative to zoom out
        int ticks;
    };
    const Case cases[] = {
        {"four years a tick, zoomed out: labels over labels", 1, 1, 2000, 1461, -4, 150},
        {"four years back, zoomed in: markers leave and enter the chart", 1, 1, 2000, -1461, 6,
         150},
        {"at the reset scale both ways", 1, 1, 1900, 1461, 0, 100},
        {"day by day across 15 October 1582", 25, 9, 1582, 1, 7, 40},
        {"and back across it", 20, 10, 1582, -1, 7, 40},
        {"a day at a time at the reset scale", 1, 1, 2000, 1, 0, 60},
        {"up to the largest year the calendar counts", 1, 1, kMax - 200, 1461, 0, 60},
        {"down to the smallest", 1, 1, kMin + 200, -1461, 0, 60},
    };
    for (const Case& c : cases) {
        messages.clear();
        Zoom(c.zoom);
        TypeDate(c.day, c.month, c.year);
        form->UpDown1->SetPosition(c.step);
        Click(form->Button1);
        ASSERT_TRUE(ShownFrameIsComposed(std::string(c.why) + ", first frame"));
        const int ticks = Run(c.ticks, c.why);
        if (HasFailure()) return;
        if (c.year > kMax - 1000 || c.year < kMin + 1000) {
            EXPECT_LT(ticks, c.ticks) << c.why;       // the walk reached the edge
            EXPECT_EQ(messages.size(), 1) << c.why;
        } else {
            EXPECT_EQ(ticks, c.ticks) << c.why;
            EXPECT_TRUE(messages.isEmpty()) << c.why;
        }
    }
}

// While Earth is followed a day at a time the chart is a window into a frame kept
// with the orbit layer's margin: on every tick, those that move the chart, those
// on which Earth keeps its pixel and those that draw the layer again, the paint
// box, the screen and the frame the window gives out show the whole composition,
// and Ctrl+C copies the chart.
TEST_F(MendedFrameTest, AFollowedBodyShowsTheWholeCompositionOnEveryTick)
{
    constexpr std::size_t kEarth = 2;   // catalogue index
    constexpr int kTicks = 150;         // past the layer's 64-pixel margin, at a pixel a day
    Show();
    CheckAllAndDraw();
    form->UpDown1->SetPosition(1);
    form->Follow(kEarth);
    ASSERT_TRUE(ShownFrameIsComposed("Earth followed, first frame"));
    EXPECT_EQ(Run(kTicks, "Earth followed a day at a time"), kTicks);
    EXPECT_EQ(form->FrameBuffer()->Image(), Composed());
    QTest::keyClick(form->PB1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              Composed());
}

// Trails in the running window: one-year trails and sight lines while Earth is
// followed through Mars' opposition of October 2020, then Sun-centred, then a
// month's trail: on every tick the paint box and the screen show the whole
// composition.
TEST_F(MendedFrameTest, TrailsShowTheWholeCompositionOnEveryTick)
{
    constexpr std::size_t kEarth = 2;   // catalogue index
    Show();
    CheckAllAndDraw();
    TypeDate(1, 9, 2020);
    Click(form->Button1);
    form->UpDown1->SetPosition(1);
    form->Chart()->SetTrail(TrailSpan::Year);
    form->Chart()->SetSightLines(true);
    form->Follow(kEarth);
    ASSERT_TRUE(ShownFrameIsComposed("Earth followed with trails, first frame"));
    EXPECT_EQ(Run(40, "Earth followed with trails"), 40);
    form->Chart()->CentreOnSun();
    ASSERT_TRUE(ShownFrameIsComposed("Sun-centred trails, first frame"));
    EXPECT_EQ(Run(60, "Sun-centred one-year trails"), 60);
    form->Chart()->SetTrail(TrailSpan::Month);
    EXPECT_EQ(Run(20, "Sun-centred month's trails"), 20);
    form->Chart()->SetTrail(TrailSpan::Off);
    EXPECT_EQ(Run(5, "trails off again"), 5);
}

// Zoom, the belt box, the check list and maximise come in between the ticks of
// a run. The ticks go through the timer's handler, as many as the test asks for,
// so that the same frames are compared on every machine.
TEST_F(MendedFrameTest, ZoomMaximiseAndRedrawsDuringARunKeepTheFrameWhole)
{
    Show();
    CheckAllAndDraw();
    TypeDate(1, 1, 2000);
    form->UpDown1->SetPosition(1461);
    const auto run = [&](int ticks, const std::string& after) {
        return Run(ticks, "after " + after) == ticks && !HasFailure();
    };

    ASSERT_TRUE(run(20, "the first draw"));
    Click(form->S1);
    ASSERT_TRUE(run(20, "zooming in"));
    Click(form->S3);
    Click(form->S3);
    Click(form->S3);
    ASSERT_TRUE(run(20, "zooming out"));
    Click(form->CheckBox1);
    ASSERT_TRUE(run(10, "the belt box"));
    QTest::mouseClick(form->CL1->viewport(), Qt::LeftButton, {},
                      form->CL1->visualItemRect(form->CL1->item(3)).center());
    ASSERT_TRUE(run(10, "a click in the check list"));

    ResizeTo(true, QSize(1920, 1080));
    ASSERT_TRUE(ShownFrameIsComposed("maximised"));
    CheckAllAndDraw();
    ASSERT_TRUE(run(30, "maximising"));
    Click(form->S1);
    ASSERT_TRUE(run(20, "zooming in maximised"));

    ResizeTo(false, QSize(Tform1::kDesignedWidth, Tform1::kDesignedHeight));
    ASSERT_TRUE(ShownFrameIsComposed("restored"));
    CheckAllAndDraw();
    ASSERT_TRUE(run(20, "restoring"));
    EXPECT_TRUE(messages.isEmpty());
}

// A tick repaints the boxes of the markers that moved, a small part of the chart;
// a tick that moves nothing repaints nothing; a paint the window system asks for
// redraws the whole chart.
TEST_F(MendedFrameTest, ATickRepaintsOnlyWhereMarkersMoved)
{
    Show();
    CheckAllAndDraw();
    TypeDate(1, 1, 2000);
    Click(form->Button1);
    PaintRecorder recorder;
    form->PB1->installEventFilter(&recorder);
    const std::int64_t chartArea = std::int64_t{form->PB1->width()} * form->PB1->height();

    form->UpDown1->SetPosition(1461);
    for (int i = 0; i < 5; ++i) {
        form->Timer1Event();
        Settle();
    }
    ASSERT_EQ(recorder.areas.size(), 5u);
    for (const std::int64_t area : recorder.areas) {
        EXPECT_GT(area, 0);
        EXPECT_LT(area, chartArea / 4);
    }

    recorder.areas.clear();
    form->UpDown1->SetPosition(0);
    form->Timer1Event();
    Settle();
    EXPECT_TRUE(recorder.areas.empty());

    form->PB1->update();
    Settle();
    ASSERT_EQ(recorder.areas.size(), 1u);
    EXPECT_EQ(recorder.areas[0], chartArea);
    EXPECT_TRUE(ShownFrameIsComposed("after an expose"));
    form->PB1->removeEventFilter(&recorder);
}

}  // namespace
