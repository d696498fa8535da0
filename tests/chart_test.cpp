// The chart on the designed 872 × 778 paint box: Sun at (436, 389), 60 pixels per AU.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/frame_mender.h"
#include "ephemeris/XAstro.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "tests/gui_environment.h"
#include "tests/test_scene.h"

namespace {

constexpr int kWidth = 872;
constexpr int kHeight = 778;
constexpr ColorValue kGrey = RgbColor(128, 128, 128);
constexpr int kEarth = 2;
constexpr int kCeres = 8;
constexpr int kPluto = 11;
constexpr int kHalley = 18;

QRgb At(const Bitmap& bitmap, int x, int y) { return bitmap.Image().pixel(x, y); }

// Smallest box round the pixels of one colour (empty when there are none).
Rect ExtentOf(const Bitmap& bitmap, ColorValue color)
{
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (At(bitmap, x, y) == ToQRgb(color))
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box;
}

std::set<QRgb> ColorsOf(const Bitmap& bitmap)
{
    std::set<QRgb> colors;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            colors.insert(At(bitmap, x, y));
    return colors;
}

// Own straightforward geometry, written out afresh for the checks.
double OwnRadius(double scale, double a, double e, double trueAnomalyDeg)
{
    const double ae = static_cast<long double>(a) * e;
    const double p = static_cast<double>(a - static_cast<long double>(ae) * ae / a);
    return static_cast<double>(scale * static_cast<long double>(p) /
                               (1 + e * cosl(trueAnomalyDeg * 0.017453292519943295769L)));
}
PixelPoint OwnScreenPoint(int cx, int cy, double longitudeDeg, double r)
{
    const long double angle = longitudeDeg * 3.1415926535897932385L / 180;
    return {cx + static_cast<int>(nearbyintl(r * cosl(angle))),
            cy - static_cast<int>(nearbyintl(r * sinl(angle)))};
}
// The angle reduction as a plain loop, each difference stored as a double.
double LoopReduced(double theta)
{
    while (theta > 360)
        theta = theta - 360;
    return theta;
}

class ChartTest : public ::testing::Test {
protected:
    ChartTest() : catalogue_(LoadCatalogue(CatalogueText())), bitmap_(kWidth, kHeight) {}

    // The catalogue's scene on the test chart with the given bodies drawn, seen
    // with the Sun at the geometry's centre.
    Scene SceneOf(std::initializer_list<int> indexes, const ChartGeometry& chart, double day = 0,
                  bool belts = true)
    {
        const auto offset = [](std::int64_t centre, int side) {
            return static_cast<int>(std::clamp<std::int64_t>(centre - side / 2, INT32_MIN, INT32_MAX));
        };
        std::vector<std::size_t> drawn;
        for (const int i : indexes) drawn.push_back(static_cast<std::size_t>(i));
        Scene scene = MakeScene({.Drawn = drawn, .DayNumber = day, .Width = kWidth, .Height = kHeight,
                                 .Scale = chart.Scale, .Belts = belts,
                                 .SunOffset = {offset(chart.CenterX, kWidth), offset(chart.CenterY, kHeight)}});
        return scene;
    }
    Scene AllBodies(const ChartGeometry& chart, double day = 0, bool belts = true)
    {
        Scene scene = SceneOf({}, chart, day, belts);
        DrawChecked(scene, std::vector<bool>(36, true));
        return scene;
    }
    void DrawLayer(std::initializer_list<int> indexes, bool belts, double scale = 60)
    {
        chart_.Scale = scale;
        Scene scene = SceneOf(indexes, chart_, 0, belts);
        DrawOrbitLayer(bitmap_.GetCanvas(), scene);
        catalogue_.Bodies = scene.Bodies;  // with the colours the scene gives them
    }
    // Markers of the bodies on a grey frame, each body in its orbit colour.
    void DrawMarkers(std::initializer_list<int> indexes, double day, double scale = 60)
    {
        chart_.Scale = scale;
        Canvas& canvas = bitmap_.GetCanvas();
        canvas.SetBrushColor(kGrey);
        canvas.FillRect({0, 0, kWidth, kHeight});
        canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
        Scene scene = SceneOf(indexes, chart_, day);
        for (std::size_t i = 0; i < scene.Bodies.size(); ++i)
            scene.Bodies[i].Color = OrbitColors[i % 15];
        DrawBodyMarkers(canvas, scene);
    }
    const BodyRecord& Body(int i) const { return catalogue_.Bodies[static_cast<std::size_t>(i)]; }
    const std::string& Name(int i) const { return catalogue_.Names[static_cast<std::size_t>(i)]; }

    LoadedCatalogue catalogue_;
    Bitmap bitmap_;
    ChartGeometry chart_{436, 389, 60};
    const double day_ = JulianDay(2002, 2, 18);
};

TEST_F(ChartTest, SunIsAYellowDiscWithAWhiteRimNinePixelsAcross)
{
    DrawLayer({}, false);
    EXPECT_EQ(At(bitmap_, 436, 389), ToQRgb(kYellow));
    EXPECT_EQ(At(bitmap_, 432, 389), ToQRgb(kWhite));
    EXPECT_EQ(At(bitmap_, 440, 389), ToQRgb(kWhite));
    EXPECT_EQ(At(bitmap_, 436, 385), ToQRgb(kWhite));
    EXPECT_EQ(At(bitmap_, 436, 393), ToQRgb(kWhite));
    EXPECT_EQ(At(bitmap_, 432, 385), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, 440, 393), ToQRgb(kBlack));
    EXPECT_EQ(ExtentOf(bitmap_, kWhite), (Rect{432, 385, 441, 394}));
    EXPECT_EQ(ExtentOf(bitmap_, kYellow), (Rect{433, 386, 440, 393}));
}

TEST_F(ChartTest, EarthsOrbitPassesItsWorkedPoints)
{
    DrawLayer({kEarth}, false);
    const QRgb earth = ToQRgb(OrbitColors[kEarth]);
    EXPECT_EQ(At(bitmap_, 423, 332), earth);  // perihelion, true anomaly 0
    EXPECT_EQ(At(bitmap_, 450, 448), earth);  // true anomaly 180°
    EXPECT_EQ(Body(kEarth).Color, OrbitColors[kEarth]);
    EXPECT_EQ(ScreenPoint(chart_, 103, OrbitRadius(60, SemiLatusRectum(1, 0.016719), 0.016719, 0)),
              (PixelPoint{423, 332}));
    EXPECT_EQ(
        ScreenPoint(chart_, 283, OrbitRadius(60, SemiLatusRectum(1, 0.016719), 0.016719, 180)),
        (PixelPoint{450, 448}));
}

TEST_F(ChartTest, BeltRingsTouchTheirBoxes)
{
    // At 60 the Kuiper-belt rings lie wholly outside the bitmap, so the red
    // extent is the 3.4 AU ring's box (232, 185, 641, 594).
    DrawLayer({}, true);
    EXPECT_EQ(ExtentOf(bitmap_, kRed), (Rect{232, 185, 641, 594}));
    // The 2 AU ring, box (316, 269, 557, 510), reaches its four edges near the axes.
    const auto redNear = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (At(bitmap_, x, y) == ToQRgb(kRed)) return true;
        return false;
    };
    EXPECT_TRUE(redNear(316, 316, 370, 410));
    EXPECT_TRUE(redNear(556, 556, 370, 410));
    EXPECT_TRUE(redNear(416, 456, 269, 269));
    EXPECT_TRUE(redNear(416, 456, 509, 509));
    EXPECT_FALSE(redNear(317, 319, 385, 393));
    EXPECT_FALSE(redNear(553, 555, 385, 393));

    // At 62.5 every sum of the 3.4 AU box ends in .5 and goes to the even integer.
    DrawLayer({}, true, 62.5);
    EXPECT_EQ(ExtentOf(bitmap_, kRed), (Rect{224, 176, 650, 602}));
}

TEST_F(ChartTest, WithoutBodiesOnlyBackgroundRingsAndSun)
{
    DrawLayer({}, true);
    EXPECT_EQ(ColorsOf(bitmap_),
              (std::set<QRgb>{ToQRgb(kBlack), ToQRgb(kRed), ToQRgb(kWhite), ToQRgb(kYellow)}));
    std::vector<std::int32_t> selected;
    CollectSelectedBodies(std::vector<bool>(36, false), selected);
    EXPECT_EQ(selected.size(), 37u);
    EXPECT_EQ(selected[0], 0);

    DrawLayer({}, false);
    EXPECT_EQ(ColorsOf(bitmap_), (std::set<QRgb>{ToQRgb(kBlack), ToQRgb(kWhite), ToQRgb(kYellow)}));
}

TEST_F(ChartTest, SelectedBodiesListTheCheckedIndexesAfterTheirCount)
{
    std::vector<std::int32_t> selected{5, 5, 5};
    CollectSelectedBodies(catalogue_.Checked, selected);
    ASSERT_EQ(selected.size(), 37u);
    const std::vector<std::int32_t> head(selected.begin(), selected.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::int32_t>{9, 0, 1, 2, 3, 4, 5, 6, 7, 23, 0}));
}

// Skipping the chords that cannot reach the bitmap must not change a pixel:
// the layer equals every chord of every orbit drawn in full.
TEST_F(ChartTest, OrbitLayerEqualsTheFullPolygons)
{
    for (const ChartGeometry chart : {ChartGeometry{436, 389, 500}, ChartGeometry{436, 389, 60},
                                      ChartGeometry{-300, 900, 250}, ChartGeometry{436, 389, 0}}) {
        Scene all = AllBodies(chart, 0, false);
        DrawOrbitLayer(bitmap_.GetCanvas(), all);

        Bitmap full(kWidth, kHeight);
        Canvas& canvas = full.GetCanvas();
        canvas.SetBrushColor(kBlack);
        canvas.FillRect({0, 0, kWidth, kHeight});
        for (int i = 0; i < 36; ++i) {
            const BodyRecord& b = Body(i);
            canvas.SetPenColor(OrbitColors[static_cast<std::size_t>(i) % 15]);
            const double p = SemiLatusRectum(b.SemiMajorAxis, b.Eccentricity);
            const PixelPoint start = ScreenPoint(chart, b.PerihelionLongitude,
                                                 OrbitRadius(chart.Scale, p, b.Eccentricity, 0));
            canvas.MoveTo(start.X, start.Y);
            for (int s = 1; s <= 360; ++s) {
                const PixelPoint to = ScreenPoint(chart, s + b.PerihelionLongitude,
                                                  OrbitRadius(chart.Scale, p, b.Eccentricity, s));
                canvas.LineTo(to.X, to.Y);
            }
        }
        canvas.SetPenColor(kWhite);
        canvas.SetBrushColor(kYellow);
        canvas.Ellipse(chart.CenterX - 4, chart.CenterY - 4, chart.CenterX + 5, chart.CenterY + 5);
        EXPECT_EQ(bitmap_.Image(), full.Image()) << "scale " << chart.Scale;
    }
}

TEST_F(ChartTest, PlanetMarkerStandsOnItsOrbitAtTheEphemerisLongitude)
{
    const BodyRecord& earth = Body(kEarth);
    const double L = HeliocentricLongitude("Earth", day_);
    const PixelPoint expected =
        OwnScreenPoint(436, 389, L, OwnRadius(60, 1, 0.016719, L - earth.PerihelionLongitude));
    const PixelPoint at = MarkerPoint(chart_, "Earth", earth, day_);
    EXPECT_EQ(at, expected);

    DrawMarkers({kEarth}, day_);
    const int x = at.X;
    const int y = at.Y;
    EXPECT_EQ(At(bitmap_, x, y), ToQRgb(OrbitColors[kEarth]));
    // Box (x − 3, y − 3, x + 4, y + 4), outlined by the black default pen.
    EXPECT_EQ(At(bitmap_, x - 3, y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, x + 3, y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, x, y - 3), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, x, y + 3), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, x - 4, y), ToQRgb(kGrey));
    EXPECT_EQ(At(bitmap_, x + 4, y), ToQRgb(kGrey));
    EXPECT_EQ(At(bitmap_, x, y - 4), ToQRgb(kGrey));
    // The label hangs below the marker from (x − 6, y + 4) and the brush stays clear.
    bool label = false;
    for (int ly = y + 4; ly < y + 20; ++ly)
        for (int lx = x - 6; lx < x + 40; ++lx)
            label |= qGreen(At(bitmap_, lx, ly)) > 128;
    EXPECT_TRUE(label);
    EXPECT_EQ(bitmap_.GetCanvas().GetBrushStyle(), BrushStyle::Clear);
}

TEST_F(ChartTest, PlutoTurnsUniformlyFromItsPerihelion)
{
    const BodyRecord& pluto = Body(kPluto);
    // Epoch 1981.4125: m = 0.4125 · 365.25 / 30 = 5.0221875, month 5, day Round(0.665625) = 1.
    const double T = JulianDay(1981, 5, 1);
    // 7598 days from 1 May 1981 to 18 February 2002, worked in exact fractions:
    // 7598 · 360 / 365.25 = 7488.7885010267, / 251.370 = 29.7918944227, + 223.
    constexpr double kTheta = 252.7918944227;
    EXPECT_NEAR(NonPlanetAngle(day_, T, pluto.Period, pluto.PerihelionLongitude), kTheta, 1e-9);
    const PixelPoint expected =
        OwnScreenPoint(436, 389, kTheta, OwnRadius(10, 39.354, 0.246, kTheta - 223));
    chart_.Scale = 10;
    const PixelPoint at = MarkerPoint(chart_, Name(kPluto), pluto, day_);
    EXPECT_EQ(at, expected);

    // Marker box (x − 4, y − 4, x + 4, y + 4), filled with Pluto's colour.
    DrawMarkers({kPluto}, day_, 10);
    EXPECT_EQ(At(bitmap_, at.X, at.Y), ToQRgb(OrbitColors[kPluto]));
    EXPECT_EQ(At(bitmap_, at.X - 4, at.Y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, at.X + 3, at.Y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, at.X + 4, at.Y), ToQRgb(kGrey));
    EXPECT_EQ(At(bitmap_, at.X - 5, at.Y), ToQRgb(kGrey));

    // On its perihelion day it stands at its perihelion point.
    EXPECT_EQ(MarkerPoint(chart_, Name(kPluto), pluto, T),
              OwnScreenPoint(436, 389, 223, OwnRadius(10, 39.354, 0.246, 0)));
}

// The empty-focus rule written out: the point at θ (degrees, worked out by the
// caller) reflected through the midpoint of perihelion and aphelion, the
// midpoint truncated toward zero.
PixelPoint OwnEmptyFocusPoint(int cx, int cy, double scale, const BodyRecord& b, double theta)
{
    const double w = b.PerihelionLongitude;
    const double opposite = static_cast<double>(w + 180.0L);
    const PixelPoint peri =
        OwnScreenPoint(cx, cy, w, OwnRadius(scale, b.SemiMajorAxis, b.Eccentricity, 0));
    const PixelPoint aph =
        OwnScreenPoint(cx, cy, opposite, OwnRadius(scale, b.SemiMajorAxis, b.Eccentricity, 180));
    const int mx = (peri.X + aph.X) / 2;
    const int my = (peri.Y + aph.Y) / 2;
    const PixelPoint q =
        OwnScreenPoint(cx, cy, theta, OwnRadius(scale, b.SemiMajorAxis, b.Eccentricity, theta - w));
    return {2 * mx - q.X, 2 * my - q.Y};
}

TEST_F(ChartTest, EmptyFocusBodiesTurnAboutTheEmptyFocus)
{
    // Halley, epoch 1986.0986 → 6 January 1986, 5887 days before the shown day.
    // The angle starts at aphelion, 111.3325 + 180 = 291.3325, and passes 360
    // (exact fractions): 5887 · 360 / 365.25 / 75.32 = 77.0364037465, + 291.3325
    // = 368.3689037465, reduced once to 8.3689037465.
    const double halleyT = JulianDay(1986, 1, 6);
    constexpr double kHalleyTheta = 8.3689037465;
    EXPECT_NEAR(NonPlanetAngle(day_, halleyT, 75.32, 291.3325), kHalleyTheta, 1e-9);
    EXPECT_EQ(MarkerPoint(chart_, Name(kHalley), Body(kHalley), day_),
              OwnEmptyFocusPoint(436, 389, 60, Body(kHalley), kHalleyTheta));

    // Ceres, epoch 1999.9954: m = 0.9954 · 365.25 / 30 = 12.1190, month 12,
    // day Round(3.5700) = 4; 807 days before the shown day, so (exact fractions)
    // 807 · 360 / 365.25 / 5.0856 = 156.4024718180, + 72.416 + 180 = 408.8184718180,
    // reduced once to 48.8184718180.
    const double ceresT = JulianDay(1999, 12, 4);
    EXPECT_EQ(PerihelionDayNumber(1999.9954), ceresT);
    constexpr double kCeresTheta = 48.8184718180;
    const PixelPoint at = MarkerPoint(chart_, Name(kCeres), Body(kCeres), day_);
    EXPECT_EQ(at, OwnEmptyFocusPoint(436, 389, 60, Body(kCeres), kCeresTheta));

    DrawMarkers({kCeres}, day_);
    EXPECT_EQ(At(bitmap_, at.X, at.Y), ToQRgb(OrbitColors[kCeres]));
    EXPECT_EQ(At(bitmap_, at.X - 4, at.Y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, at.X + 3, at.Y), ToQRgb(kBlack));
    EXPECT_EQ(At(bitmap_, at.X + 4, at.Y), ToQRgb(kGrey));

    // On day T every empty-focus body of the catalogue stands at its perihelion
    // point, or one pixel beside it where perihelion and aphelion have an odd sum.
    for (int i = 8; i < 36; ++i) {
        if (i == kPluto) continue;
        const BodyRecord& b = Body(i);
        const double T = PerihelionDayNumber(b.PerihelionEpoch);
        const double w = b.PerihelionLongitude;
        const PixelPoint peri =
            OwnScreenPoint(436, 389, w, OwnRadius(60, b.SemiMajorAxis, b.Eccentricity, 0));
        const PixelPoint aph = OwnScreenPoint(436, 389, static_cast<double>(w + 180.0L),
                                              OwnRadius(60, b.SemiMajorAxis, b.Eccentricity, 180));
        const PixelPoint m = MarkerPoint(chart_, Name(i), b, T);
        EXPECT_EQ(std::abs(m.X - peri.X), std::abs(peri.X + aph.X) % 2) << Name(i);
        EXPECT_EQ(std::abs(m.Y - peri.Y), std::abs(peri.Y + aph.Y) % 2) << Name(i);
    }
}

TEST(ChartMarker, CentreSumOfMinusThreeHalvesToMinusOne)
{
    // e = 1/3, a = 1, scale 1.5: perihelion 1 pixel right of the Sun, aphelion 2
    // left of it. With the Sun at x = −1 they lie at 0 and −3, the centre at
    // −3 div 2 = −1, and on day T the marker reflects the aphelion to x = 1.
    const ChartGeometry chart{-1, 0, 1.5};
    BodyRecord body;
    body.SemiMajorAxis = 1;
    body.Eccentricity = 1.0 / 3;
    body.PerihelionEpoch = 2000;
    body.Period = 5;
    EXPECT_EQ(ScreenPoint(chart, 0, OrbitRadius(1.5, SemiLatusRectum(1, 1.0 / 3), 1.0 / 3, 0)),
              (PixelPoint{0, 0}));
    EXPECT_EQ(ScreenPoint(chart, 180, OrbitRadius(1.5, SemiLatusRectum(1, 1.0 / 3), 1.0 / 3, 180)),
              (PixelPoint{-3, 0}));
    EXPECT_EQ(MarkerPoint(chart, "Comet Test", body, JulianDay(2000, 0, 0)), (PixelPoint{1, 0}));
}

TEST(ChartMarker, PlacementAndLabelFollowTheName)
{
    struct Case {
        const char* name;
        Placement placement;
        const char* label;
    };
    const Case cases[] = {
        {"Dwarfplanet Pluto", Placement::Pluto, "Pluto"},
        {"Pluto", Placement::Pluto, "Pluto"},
        {"Pxyz", Placement::EmptyFocus, "Pxyz"},  // 'P' without "Pluto", no blank
        {"Mercury", Placement::Planet, "Mercury"},
        {"Dwarfplanet Ceres", Placement::EmptyFocus, "Ceres"},
        {"Comet Tempel 2", Placement::EmptyFocus, "Tempel 2"},
        {"Asteroid 2001 FR85", Placement::EmptyFocus, "2001 FR85"},
        {"Comet pluto", Placement::EmptyFocus, "pluto"},  // the test is case-sensitive
        {"apollo", Placement::Planet, "apollo"},          // lower-case initial: a planet
        {"", Placement::Planet, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacementOf(c.name), c.placement) << c.name;
        EXPECT_EQ(BodyLabel(c.name), c.label) << c.name;
    }
    // At most 255 characters after the blank.
    EXPECT_EQ(BodyLabel("Comet " + std::string(300, 'x')), std::string(255, 'x'));
}

TEST(ChartMarker, PerihelionDayNumberFromTheDecimalYear)
{
    struct Case {
        double epoch;
        int year, month, day;
    };
    const Case cases[] = {
        {1986.0986, 1986, 1, 6},    // m = 1.2005, day Round(6.0137)
        {1698.5, 1698, 6, 3},       // m = 6.0875, day Round(2.625)
        {-9932, -9932, 0, 0},       // no fraction: month 0, day 0
        {2002.345205, 2002, 4, 6},  // m = 4.2008, day Round(6.0255)
        {-0.5, 0, -6, -3},          // the fraction keeps the sign: m = −6.0875
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerihelionDayNumber(c.epoch), JulianDay(c.year, c.month, c.day)) << c.epoch;
    EXPECT_TRUE(std::isnan(PerihelionDayNumber(std::numeric_limits<double>::infinity())));
    EXPECT_EQ(PerihelionDayNumber(1e300), JulianDay(std::numeric_limits<int>::max(), 0, 0));
}

// NonPlanetAngle with day = T reads θ0 as θ itself.
double Reduced(double theta) { return NonPlanetAngle(5, 5, 1, theta); }

TEST(ChartAngle, ReductionEqualsTheSubtractionLoop)
{
    std::vector<double> thetas = {0,    -0.0,  -1,        -720.5,        1e-300, 359.9,
                                  360,  360.5, 720,       720.25,        1080,   361,
                                  3600, 1e6,   1e7 + 0.1, 123456789.123, 8.5e8};
    for (int k = 1; k < 3000; k += 7) {
        const double multiple = 360.0 * k;
        thetas.push_back(multiple);
        thetas.push_back(std::nextafter(multiple, 0));
        thetas.push_back(std::nextafter(multiple, 1e300));
    }
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> moderate(-5e3, 5e6);
    for (int n = 0; n < 1000; ++n)
        thetas.push_back(moderate(random));
    for (const double theta : thetas)
        EXPECT_EQ(Reduced(theta), LoopReduced(theta)) << theta;
}

// The whole angle, (day − T) · 360 / 365.25 / period + θ0 brought into (0, 360]
// when above 360, against values worked by hand in exact fractions.
TEST(ChartAngle, HandWorkedAngles)
{
    struct Case {
        double elapsedDays;   // day − T
        double periodYears;
        double theta0Deg;
        double expectedDeg;
        double toleranceDeg;
        const char* why;
    };
    const Case cases[] = {
        {7598, 251.370, 223, 252.7918944227, 1e-9,
         "Pluto on 18 February 2002, 7598 days after 1 May 1981: 29.7918944227 + 223"},
        {-10000, 251.370, 223, 183.7898204492, 1e-9,
         "10000 days before perihelion: 223 - 39.2101795508, below 360 and left as it is"},
        {55506, 0.7589, 231.5, 320.2764983523, 1e-9,
         "1 March 1850 to 18 February 2002: 72320.2764983523, less 200 turns"},
        {55506, 3.30, 231.5, 249.7340862423, 1e-9,
         "the same days: 16809.7340862423, less 46 turns"},
        {55506, 251.370, 231.5, 89.1400226145, 1e-9,
         "the same days: 449.1400226145, less one turn"},
        {-730.5, 1, 100, -620, 0, "two turns back from 100: a negative angle is left as it is"},
        {365.25, 1, 0, 360, 0, "one whole turn from 0 is 360, the top of (0, 360]"},
        {365.25, 1, 360, 360, 0, "720 comes down to 360, not to 0"},
        {0, 5, 361, 1, 0, "on day T, θ0 above 360 alone"},
    };
    // A day number of 18 February 2002 (JD 2452323.5 less an hour); T lies an
    // exact number of days away from it.
    constexpr double kDay = 2452323.4583333335;
    for (const Case& c : cases) {
        const double angle = NonPlanetAngle(kDay, kDay - c.elapsedDays, c.periodYears, c.theta0Deg);
        EXPECT_NEAR(angle, c.expectedDeg, c.toleranceDeg) << c.why;
    }
}

// Beyond the reach of the literal loop: the loop's result is the same for θ and
// for θ after one subtraction, so the reduction must be too; and it lands in (0, 360].
TEST(ChartAngle, LargeAnglesAgreeWithOneStepOfTheLoop)
{
    std::vector<double> thetas;
    for (int e = 40; e < 62; ++e) {
        const double binade = std::ldexp(1.0, e);
        for (const double offset : {0.0, 16.0, 32.0, 352.0, 360.0, 368.0, 512.0, 1024.0, 4096.0})
            thetas.push_back(binade + offset);
        thetas.push_back(std::nextafter(binade, 0));
        thetas.push_back(std::nextafter(std::nextafter(binade, 0), 0));
        thetas.push_back(std::nextafter(2 * binade, 0));
        // Every double in the first stretch of the binade, where a run of equal
        // steps ends and the steps into the binade below begin.
        for (int j = 0; j < 200; ++j)
            thetas.push_back(binade + j * std::ldexp(1.0, e - 52));
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(40, 62);
    for (int n = 0; n < 3000; ++n)
        thetas.push_back(std::exp2(exponent(random)));
    for (const double theta : thetas) {
        if (theta >= std::ldexp(1.0, 62)) continue;
        const double reduced = Reduced(theta);
        EXPECT_EQ(reduced, Reduced(theta - 360)) << theta;
        EXPECT_GT(reduced, 0) << theta;
        EXPECT_LE(reduced, 360) << theta;
    }
    // Where the loop would never end: the exact remainder, and no hang.
    EXPECT_EQ(Reduced(1e300), 360);  // the double 1e300 is a multiple of 360
    EXPECT_EQ(Reduced(1e300 + std::ldexp(1.0, 945)),
              std::fmod(1e300 + std::ldexp(1.0, 945), 360.0));
    EXPECT_EQ(Reduced(std::ldexp(1.0, 62)), std::fmod(std::ldexp(1.0, 62), 360.0));
    EXPECT_EQ(Reduced(360.0 * std::ldexp(1.0, 60)), 360);
    EXPECT_TRUE(std::isnan(Reduced(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Reduced(std::numeric_limits<double>::infinity())));
    EXPECT_EQ(Reduced(-1e300), -1e300);
}

// A chart that moves (a followed body) places an empty-focus body as a chart drawn
// there afresh does: the midpoint is truncated toward zero at each chart's own Sun
// pixel, also far left of and above the chart, where the sums are negative. The
// charts alternate, so each finds what the other left behind.
TEST_F(ChartTest, EmptyFocusBodiesFollowAMovingChart)
{
    constexpr double kHalleyTheta = 8.3689037465;   // as worked out above
    for (const double scale : {60.0, 61.0, 62.0, 63.0})
        for (const PixelPoint sun : {PixelPoint{436, 389}, PixelPoint{-5000, -4000},
                                     PixelPoint{437, 390}, PixelPoint{-5001, -4001}}) {
            SCOPED_TRACE(std::to_string(scale) + " " + std::to_string(sun.X));
            EXPECT_EQ(MarkerPoint(ChartGeometry{sun.X, sun.Y, scale}, Name(kHalley),
                                  Body(kHalley), day_),
                      OwnEmptyFocusPoint(sun.X, sun.Y, scale, Body(kHalley), kHalleyTheta));
        }
}

TEST_F(ChartTest, NoBodySelectedLeavesTheFrameAlone)
{
    DrawMarkers({}, day_);
    EXPECT_EQ(ColorsOf(bitmap_), std::set<QRgb>{ToQRgb(kGrey)});
}

// The checked list's count in element 0 is bounded by the list; indexes without
// a body are left out.
TEST(DrawnBodies, ReadTheCountBoundedByTheListAndSkipIndexesWithoutABody)
{
    const struct {
        std::vector<std::int32_t> selected;
        std::vector<std::size_t> drawn;
    } cases[] = {
        {{}, {}},
        {{0, 3}, {}},
        {{-2, 3}, {}},
        {{5, kEarth}, {kEarth}},
        {{3, 1, 36, -1, 4}, {1}},
        {{2, 35, 0, 7}, {35, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawnBodies(c.selected, 36), c.drawn) << ::testing::PrintToString(c.selected);
}

TEST_F(ChartTest, ExtremeGeometryStaysFarOutsideWithoutOverflow)
{
    const ChartGeometry far{INT32_MAX, INT32_MIN, 1e300};
    const PixelPoint p = ScreenPoint(far, 45, 1e300);
    EXPECT_EQ(p, (PixelPoint{1 << 30, -(1 << 30)}));
    // NaN is taken as far outside: both offsets +2^30.
    EXPECT_EQ(ScreenPoint(chart_, 0, std::numeric_limits<double>::quiet_NaN()),
              (PixelPoint{1 << 30, 389 - (1 << 30)}));
    Scene all = AllBodies(far, 1e300);
    DrawOrbitLayer(bitmap_.GetCanvas(), all);
    DrawBodyMarkers(bitmap_.GetCanvas(), all);
    EXPECT_EQ(At(bitmap_, 0, 0), ToQRgb(kBlack));
}

// A mended frame is the composed one; nothing moved changes nothing; a changed
// scene (other bodies, their colours, another scale) is composed whole.
TEST_F(ChartTest, MendedFrameIsTheComposedOneOrComposedWhole)
{
    const Rect paintRect{0, 0, kWidth, kHeight};
    Scene scene = SceneOf({0, 1, 2, 3, 4, 8, 11, 18, 23, 30}, chart_);
    Bitmap orbit(kWidth, kHeight);
    Bitmap frame(kWidth, kHeight);
    Bitmap expected(kWidth, kHeight);
    SetFrameFont(frame.GetCanvas(), DeviceRatio(1));
    SetFrameFont(expected.GetCanvas(), DeviceRatio(1));
    FrameMender mender;
    const auto layer = [&] {
        DrawOrbitLayer(orbit.GetCanvas(), scene);
    };
    const auto mend = [&](double day) -> std::vector<Rect> {
        scene.DayNumber = day;
        ComposeFrame(expected.GetCanvas(), orbit.GetCanvas(), scene);
        return mender.Mend(frame.GetCanvas(), orbit.GetCanvas(), scene);
    };
    layer();
    EXPECT_EQ(mend(day_), std::vector<Rect>{paintRect}) << "nothing composed yet";
    EXPECT_EQ(frame.Image(), expected.Image());
    EXPECT_TRUE(mend(day_).empty());
    EXPECT_EQ(frame.Image(), expected.Image());

    const std::vector<Rect> changed = mend(day_ + 100);
    ASSERT_FALSE(changed.empty());
    for (const Rect& r : changed) {
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= kWidth && r.Bottom <= kHeight);
        EXPECT_TRUE(r.Left < r.Right && r.Top < r.Bottom);
    }
    EXPECT_EQ(frame.Image(), expected.Image());

    scene = SceneOf({0, 1, 2, 3, 4, 8, 11, 18, 23}, chart_);
    layer();
    EXPECT_EQ(mend(day_ + 200), std::vector<Rect>{paintRect}) << "another body list";
    EXPECT_EQ(frame.Image(), expected.Image());
    scene.Scale = 120;
    layer();
    EXPECT_EQ(mend(day_ + 200), std::vector<Rect>{paintRect}) << "another scale";
    EXPECT_EQ(frame.Image(), expected.Image());
    scene.Bodies[kEarth].Color = kGrey;
    EXPECT_EQ(mend(day_ + 300), std::vector<Rect>{paintRect}) << "another colour";
    EXPECT_EQ(frame.Image(), expected.Image());
    mender.Forget();
    EXPECT_EQ(mend(day_ + 300), std::vector<Rect>{paintRect}) << "forgotten";
}

}  // namespace
