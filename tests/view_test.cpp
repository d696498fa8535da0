// The chart looked at another way in the window: centred on a body, following
// one while the simulation runs, panned by a drag, zoomed about the middle,
// kept through a resize. Each picture is compared with the Sun-centred one.
#include <gtest/gtest.h>

#include <QMenu>
#include <optional>

#include "chart/frame.h"
#include "tests/window_fixture.h"
#include "tests/fresh_frame.h"

namespace {

// Catalogue indexes (core/catalogue.cpp).
constexpr int kVenus = 1;
constexpr int kEarth = 2;
constexpr int kMars = 3;
constexpr int kJupiter = 4;
constexpr int kCeres = 8;
constexpr int kHalley = 18;

class ViewTest : public WindowFixture {
protected:
    void Draw(const std::vector<int>& bodies)
    {
        Show();
        CheckOnly(bodies);
        Click(form->Button1);
    }

    QPoint Middle() const { return {form->PB1->width() / 2, form->PB1->height() / 2}; }

    QPoint MarkerOf(int index) const
    {
        const PixelPoint p = SceneMarkerPoint(form->ShownScene(), static_cast<std::size_t>(index));
        return {p.X, p.Y};
    }

    QRgb ColourOf(int index) const
    {
        return Rgb(form->ShownScene().Bodies[static_cast<std::size_t>(index)].Color);
    }

    // Runs the entry of the context menu opened at a point, by its text; false
    // when the menu has no such entry.
    bool ChooseFromMenu(QPoint at, const QString& text)
    {
        const std::unique_ptr<QMenu> menu = form->ChartMenu(at);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                Settle();
                return true;
            }
        }
        return false;
    }

    // True when image b is image a moved by (dx, dy) wherever both hold the pixel.
    static bool IsShifted(const QImage& a, const QImage& b, int dx, int dy)
    {
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const int u = x + dx;
                const int v = y + dy;
                if (u < 0 || v < 0 || u >= b.width() || v >= b.height()) continue;
                if (a.pixel(x, y) != b.pixel(u, v)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " did not move to " << u << "," << v;
                    return false;
                }
            }
        }
        return true;
    }

    // Expects the body's marker, and not only its orbit line, on the chart's
    // middle pixel: of the middle pixel and its four neighbours (all inside a
    // planet's 7-pixel marker whose point is within a pixel of the middle), those
    // that the shown scene's orbit layer does not have in the body's colour are in
    // that colour on the frame. A line one pixel wide has at most three of the five.
    void ExpectMarkerOnTheMiddle(int index) const
    {
        const QImage orbits = FreshOrbitLayer(form->ShownScene());
        const QRgb colour = ColourOf(index);
        int markerOnly = 0;
        for (const QPoint step : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint at = Middle() + step;
            if (orbits.pixel(at) == colour) continue;
            ++markerOnly;
            EXPECT_EQ(FramePixel(at.x(), at.y()), colour) << "at " << at.x() << "," << at.y();
        }
        EXPECT_GE(markerOnly, 2);
    }

    // The frame a whole composition gives for the shown scene, its orbit layer
    // drawn afresh.
    QImage Recomposed() const
    {
        return FreshFrame(form->ShownScene());
    }
};

// Over a marker the menu offers to centre on it by its label; afterwards the
// marker fills the chart's middle pixel, and the frame is the Sun-centred frame
// moved by the offset of the Sun.
TEST_F(ViewTest, CentreOnABodyPutsItsMarkerOnTheMiddlePixelOfTheShiftedChart)
{
    const struct {
        int Index;
        const char* Entry;
    } cases[] = {{kEarth, "Centre on Earth"}, {kMars, "Centre on Mars"},
                 {kHalley, "Centre on Halley"}, {kCeres, "Centre on Ceres"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        Draw({kEarth, kMars, kJupiter, kHalley, kCeres});
        ChooseFromMenu(Middle(), "Centre on the Sun");
        const QImage sunCentred = form->PB1->Frame();
        ASSERT_TRUE(ChooseFromMenu(MarkerOf(c.Index), c.Entry));
        EXPECT_EQ(FramePixel(Middle().x(), Middle().y()), ColourOf(c.Index));
        const PixelPoint moved = form->ShownScene().View.SunOffset;
        EXPECT_TRUE(IsShifted(sunCentred, form->PB1->Frame(), moved.X, moved.Y));
        // The marker's tooltip is found where it now is.
        EXPECT_TRUE(form->MarkerTip(Middle()).startsWith(
            QString::fromStdString(form->ShownScene().Names[static_cast<std::size_t>(c.Index)])));
    }
}

// Following a body keeps its marker on the middle pixel tick after tick while
// the orbits move under it; each frame equals a whole composition.
TEST_F(ViewTest, FollowingKeepsTheMarkerOnTheMiddleWhileTheSimulationRuns)
{
    Draw({kVenus, kEarth, kMars, kJupiter, kCeres});
    ASSERT_TRUE(ChooseFromMenu(MarkerOf(kMars), "Follow Mars"));
    form->Edit1->setText("9");
    const double firstDay = form->ShownScene().DayNumber;
    for (int tick = 1; tick <= 6; ++tick) {
        SCOPED_TRACE(tick);
        form->Timer1Timer(form->Timer1);
        Settle();
        EXPECT_EQ(form->ShownScene().DayNumber, firstDay + 9 * tick);
        EXPECT_EQ(FramePixel(Middle().x(), Middle().y()), ColourOf(kMars));
        EXPECT_EQ(form->PB1->Frame(), Recomposed());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// A drag with the left button moves every pixel of the orbit layer by the
// drag; the markers' tooltips follow.
TEST_F(ViewTest, ADragMovesEveryOrbitPixelByTheDrag)
{
    const struct {
        int Dx;
        int Dy;
    } drags[] = {{37, -23}, {-120, 64}, {0, 5}};
    for (const auto& d : drags) {
        SCOPED_TRACE(std::to_string(d.Dx) + "," + std::to_string(d.Dy));
        Draw({kEarth, kMars, kJupiter, kHalley});
        ChooseFromMenu(Middle(), "Centre on the Sun");
        const QImage before = form->OrbitLayer()->Image().copy();
        const QPoint earth = MarkerOf(kEarth);
        const QPoint from(300, 300);
        QTest::mousePress(form->PB1, Qt::LeftButton, {}, from);
        QTest::mouseMove(form->PB1, from + QPoint(d.Dx / 2, d.Dy / 2));
        QTest::mouseMove(form->PB1, from + QPoint(d.Dx, d.Dy));
        QTest::mouseRelease(form->PB1, Qt::LeftButton, {}, from + QPoint(d.Dx, d.Dy));
        Settle();
        EXPECT_TRUE(IsShifted(before, form->OrbitLayer()->Image(), d.Dx, d.Dy));
        EXPECT_TRUE(form->MarkerTip(earth + QPoint(d.Dx, d.Dy)).startsWith("Earth"));
    }
}

// The zoom keeps the middle of the view in place: a centred body's marker
// stays on the middle pixel (its offset times √2, within a pixel's rounding,
// inside its 7-pixel marker), where its orbit line passes too, so the check
// looks at the pixels there that only the marker colours; the reset brings the
// Sun back to the middle.
TEST_F(ViewTest, ZoomKeepsTheMiddleAndTheResetReturnsToTheSun)
{
    Draw({kEarth, kMars});
    ASSERT_TRUE(ChooseFromMenu(MarkerOf(kMars), "Centre on Mars"));
    Click(form->S1);
    ExpectMarkerOnTheMiddle(kMars);
    Click(form->S3);
    Click(form->S3);
    ExpectMarkerOnTheMiddle(kMars);
    Click(form->S2);
    EXPECT_EQ(form->ShownScene().Scale, kStartScale);
    EXPECT_EQ(FramePixel(Middle().x(), Middle().y()), Rgb(kYellow));  // the Sun's disc
}

// A resize reloads the check marks and stops the simulation, but the view
// stays: a followed body is still on the middle pixel of the larger chart.
TEST_F(ViewTest, TheViewSurvivesAResize)
{
    Draw({kEarth, kMars});
    ASSERT_TRUE(ChooseFromMenu(MarkerOf(kMars), "Follow Mars"));
    form->SetDistanceScale(DistanceScale::Compressed);
    Click(form->Button2);
    ASSERT_TRUE(form->Timer1->isActive());
    form->showMaximized();
    ASSERT_TRUE(WaitUntil([this] { return form->PB1->width() > Tform1::kDesignedWidth; }));
    Settle();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->ShownScene().View.Followed, std::optional<std::size_t>(kMars));
    EXPECT_EQ(form->ShownScene().View.Distance, DistanceScale::Compressed);
    EXPECT_EQ(FramePixel(Middle().x(), Middle().y()), ColourOf(kMars));
}

}  // namespace
