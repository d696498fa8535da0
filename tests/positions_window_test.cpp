// The window's positions switch: the sky model drawn, kept through simulation
// ticks on the orbit layer of each day, and its marker tooltips.
#include <gtest/gtest.h>

#include "chart/frame.h"
#include "core/shown_position.h"
#include "tests/window_fixture.h"
#include "tests/fresh_frame.h"

namespace {

constexpr int kEarth = 2;
constexpr int kJupiter = 4;
constexpr int kHalley = 18;
constexpr int kMorvane = 32;

class PositionsWindowTest : public WindowFixture {
protected:
    void ShowOn1986(const std::vector<int>& bodies)
    {
        Show();
        CheckOnly(bodies);
        TypeDate(9, 2, 1986);
        Click(form->Button1);
    }

    // The orbit layer and the frame of the window's scene drawn afresh.
    QImage FreshLayer() const
    {
        Scene scene = form->ShownScene();
        Bitmap layer(form->OrbitLayer()->Width(), form->OrbitLayer()->Height());
        DrawOrbitLayer(layer.GetCanvas(), scene);
        return layer.Image();
    }
    QImage FreshFrame() const
    {
        return ::FreshFrame(form->ShownScene());
    }
    QPoint MarkerOf(int body) const
    {
        const PixelPoint at =
            ShownMarkerPlace(form->ShownScene(), static_cast<std::size_t>(body)).At;
        return {at.X, at.Y};
    }
};

// The switch redraws in the sky model; every simulation tick then shows the
// whole composition of its own day, orbits included, and switching back gives
// the catalogue chart again.
TEST_F(PositionsWindowTest, SkyModelTicksShowTheChartOfTheirDay)
{
    ShowOn1986({kEarth, kJupiter, kHalley, kMorvane});
    const QImage catalogueLayer = form->OrbitLayer()->Image().copy();
    form->SetPositions(PositionsModel::Sky);
    EXPECT_EQ(form->ShownScene().View.Positions, PositionsModel::Sky);
    EXPECT_NE(form->OrbitLayer()->Image(), catalogueLayer);
    for (int tick = 1; tick <= 4; ++tick) {
        form->Timer1Event();
        QApplication::sendPostedEvents();
        ASSERT_EQ(form->OrbitLayer()->Image(), FreshLayer()) << "tick " << tick;
        ASSERT_EQ(form->PB1->Frame(), FreshFrame()) << "tick " << tick;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    TypeDate(9, 2, 1986);
    form->SetPositions(PositionsModel::Catalogue);
    EXPECT_EQ(form->OrbitLayer()->Image(), catalogueLayer);
}

// In the sky model a placed body's tooltip gives latitude, the source and the
// years from the elements' epoch (1968-Feb-21, so 18.0 years after it); a body
// without elements says that it fell back and why.
TEST_F(PositionsWindowTest, TooltipsSayTheSourceOrTheFallback)
{
    ShowOn1986({kHalley, kMorvane});
    form->SetPositions(PositionsModel::Sky);
    const std::string halley = form->MarkerTip(MarkerOf(kHalley)).toStdString();
    EXPECT_NE(halley.find("Comet Halley"), std::string::npos) << halley;
    EXPECT_NE(halley.find("Heliocentric ecliptic latitude"), std::string::npos) << halley;
    EXPECT_NE(halley.find("1P/Halley, integrated under the Sun and the planets"), std::string::npos)
        << halley;
    EXPECT_NE(halley.find("18.0 years after it"), std::string::npos) << halley;
    const std::string morvane = form->MarkerTip(MarkerOf(kMorvane)).toStdString();
    EXPECT_NE(morvane.find("Fell back to the catalogue model"), std::string::npos) << morvane;
    EXPECT_NE(morvane.find("matches no numbered"), std::string::npos) << morvane;
    EXPECT_EQ(morvane.find("latitude"), std::string::npos) << morvane;
}

}  // namespace
