// The main window on a screen of two device pixels per pixel: the chart drawn
// at the device's resolution, mended by ticks as it is composed whole, copied
// and hit by the mouse at that resolution.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenu>
#include <cstdlib>
#include <optional>

#include "chart/frame.h"
#include "platform/up_down.h"
#include "tests/image_difference.h"
#include "tests/window_fixture.h"

namespace {

constexpr std::size_t kEarth = 2;   // catalogue index

class HiDpiWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        App(TestScreen{1920, 1080, 2, false});
        WindowFixture::SetUp();
    }
};

TEST_F(HiDpiWindowTest, TheChartIsDrawnAtTheDevicesResolution)
{
    Show();
    ASSERT_EQ(form->PB1->devicePixelRatioF(), 2.0);
    ASSERT_EQ(form->PB1->size(), QSize(872, 778));
    // Twice the designed chart in each direction, the Sun at twice its middle.
    const QImage& frame = form->PB1->Frame();
    EXPECT_EQ(frame.size(), QSize(1744, 1556));
    EXPECT_EQ(frame.devicePixelRatio(), 2.0);
    EXPECT_EQ(form->ShownScene().Geometry().Scale, 120);
    EXPECT_EQ(FramePixel(872, 778), Rgb(kYellow));

    // Ctrl+C copies those device pixels.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1744, 1556));

    // The mouse, in the widget's pixels, finds the Earth's marker at half its
    // device place, for the tooltip and for the chart's menu.
    const Scene& scene = form->ShownScene();
    const PixelPoint earth = SceneMarkerPoint(scene, kEarth);
    const QPoint hit(earth.X / 2, earth.Y / 2);
    EXPECT_TRUE(form->MarkerTip(hit).startsWith("Earth\n"));
    EXPECT_EQ(form->MarkerAt(hit), std::optional<std::size_t>(kEarth));
    EXPECT_EQ(form->ChartMenu(hit)->actions().first()->text(), "Centre on Earth");
}

TEST_F(HiDpiWindowTest, PanningAndFollowingMoveTheChartByWidgetPixels)
{
    Show();
    // A drag of 10 widget pixels right and 4 up moves the Sun 20 and 8 device pixels.
    form->PanBy(10, -4);
    Settle();
    EXPECT_EQ(form->ShownScene().View.SunOffset, (PixelPoint{10, -4}));
    EXPECT_EQ(FramePixel(872 + 20, 778 - 8), Rgb(kYellow));

    // Following the Earth through ticks keeps it within one device pixel of the
    // middle device pixel (872, 778), and the frame is the whole composition.
    form->Follow(kEarth);
    form->UpDown1->SetPosition(20);
    form->Button2Click(form->Button2);
    form->Timer1->stop();
    for (int tick = 0; tick < 3; ++tick) form->Timer1Event();
    const Scene scene = form->ShownScene();
    const PixelPoint earth = SceneMarkerPoint(scene, kEarth);
    EXPECT_LE(std::abs(earth.X - 872), 1) << earth.X;
    EXPECT_LE(std::abs(earth.Y - 778), 1) << earth.Y;
    Bitmap whole(scene.DeviceWidth(), scene.DeviceHeight(), DeviceRatio(scene.View.PixelRatio));
    SetFrameFont(whole.GetCanvas(), DeviceRatio(scene.View.PixelRatio));
    ComposeFrame(whole.GetCanvas(), form->OrbitLayer()->GetCanvas(), scene);
    EXPECT_EQ(form->FrameBuffer()->Image(), whole.Image());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HiDpiWindowTest, TicksMendTheFrameAsAWholeCompositionDrawsIt)
{
    Show();
    form->UpDown1->SetPosition(20);
    form->Button2Click(form->Button2);
    form->Timer1->stop();
    for (int tick = 0; tick < 5; ++tick) form->Timer1Event();
    Scene scene = form->ShownScene();
    Bitmap whole(scene.DeviceWidth(), scene.DeviceHeight(), DeviceRatio(scene.View.PixelRatio));
    SetFrameFont(whole.GetCanvas(), DeviceRatio(scene.View.PixelRatio));
    ComposeFrame(whole.GetCanvas(), form->OrbitLayer()->GetCanvas(), scene);
    EXPECT_EQ(form->FrameBuffer()->Image(), whole.Image());
    // The paint box paints that frame one device pixel to one.
    Settle();
    const QImage shown = form->PB1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = whole.Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(DifferenceOf(shown, expected).Text(), "");
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
