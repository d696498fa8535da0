// The positions model in the chart: the sky model's orbits and markers, the
// fallback of a body it cannot place, the mender in the sky model, and the table
// of positions shown.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/frame_mender.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/position_table.h"
#include "core/shown_position.h"
#include "tests/gui_environment.h"
#include "tests/image_difference.h"
#include "tests/test_scene.h"
#include "tests/fresh_frame.h"

namespace {

constexpr int kWidth = 872;
constexpr int kHeight = 778;
// Catalogue indexes.
constexpr std::size_t kMercury = 0;
constexpr std::size_t kEarth = 2;
constexpr std::size_t kJupiter = 4;
constexpr std::size_t kNeptune = 7;
constexpr std::size_t kCeres = 8;
constexpr std::size_t kHalley = 18;
constexpr std::size_t kMorvane = 32;
constexpr std::size_t kPallas = 33;
constexpr std::size_t kBodies = 36;

Scene SceneOf(const std::vector<std::size_t>& drawn, double dayNumber, PositionsModel model,
              double scale = 60)
{
    return MakeScene({.Drawn = drawn, .DayNumber = dayNumber, .Width = kWidth, .Height = kHeight,
                      .Scale = scale, .Belts = false, .Positions = model});
}

QImage Layer(Scene& scene)
{
    Bitmap layer(kWidth, kHeight);
    DrawOrbitLayer(layer.GetCanvas(), scene);
    return layer.Image();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// In the sky model every body the model places is drawn alone, at a scale that
// puts it about 350 pixels from the Sun, and within a pixel of its marker point
// the orbit layer has its orbit's colour: the marker lies on the drawn orbit,
// which is that of the orbit's reference day (SkyOrbitDay), not of the shown
// day. Planets, inclined asteroids and the retrograde comet, on dates on both
// sides of 2000 and at the largest scale.
TEST(SkyModelChart, MarkerLiesOnItsDrawnOrbit)
{
    const std::vector<std::size_t> bodies = {kMercury, kEarth, kJupiter, kNeptune,
                                             kCeres,   kHalley, kPallas};
    const double days[] = {JulianDay(1986, 2, 9), JulianDay(1910, 4, 20), JulianDay(2061, 7, 28),
                           JulianDay(1503, 11, 3)};
    const auto onOrbit = [](const QImage& layer, PixelPoint at, QRgb color) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (layer.rect().contains(at.X + dx, at.Y + dy) &&
                    layer.pixel(at.X + dx, at.Y + dy) == color)
                    return true;
        return false;
    };
    for (const double day : days) {
        for (const std::size_t body : bodies) {
            const Scene names = SceneOf({}, day, PositionsModel::Sky);
            // The small bodies' paths span 1700 to 2300: in 1503 they fall back.
            if (!SkyModelPlaces(names.Names[body], day)) continue;
            const double au = SkyPositionOf(names.Names[body], day).DistanceAu;
            for (const double scale : {350 / au, kMaximumScale}) {
                Scene scene = SceneOf({body}, day, PositionsModel::Sky, scale);
                // The marker in the middle of the chart.
                scene.View.SunOffset = CentringOffset(scene, body);
                const QImage layer = Layer(scene);
                const MarkerPlace place = ShownMarkerPlace(scene, body);
                SCOPED_TRACE(scene.Names[body] + " on day " + std::to_string(day) + " at " +
                             std::to_string(scale) + " px/AU");
                ASSERT_FALSE(place.FellBack);
                EXPECT_TRUE(onOrbit(layer, place.At, ToQRgb(scene.Bodies[body].Color)));
            }
        }
    }
}

// The sky model's pixels are the chart's geometry: the Sun's pixel plus the
// position in AU times the scale, rounded half to even. Earth on 1986-02-09 from
// plan94 as the sky model gives it. At 4 px/AU, x = 0.625 AU is 2.5 px,
// rounded to 2, and y = −0.875 AU is −3.5 px, rounded to −4, drawn 4 px below.
TEST(SkyModelChart, PixelsAreTheSunsPlusTheScaledPosition)
{
    const ChartGeometry chart{436, 389, 4};
    EXPECT_EQ(SkyPixel(chart, DistanceScale::Linear, 0.625, -0.875), (PixelPoint{438, 393}));
    const Scene scene = SceneOf({kEarth}, JulianDay(1986, 2, 9), PositionsModel::Sky);
    const SkyPosition sky = SkyPositionOf("Earth", scene.DayNumber);
    const PixelPoint at = ShownMarkerPlace(scene, kEarth).At;
    EXPECT_EQ(at.X, 436 + static_cast<int>(std::nearbyint(static_cast<long double>(sky.X) * 60)));
    EXPECT_EQ(at.Y, 389 - static_cast<int>(std::nearbyint(static_cast<long double>(sky.Y) * 60)));
}

// A body the sky model cannot place keeps the catalogue model: its orbit is the
// catalogue orbit, pixel for pixel, its marker stands at the catalogue point,
// and only its marker box differs (the hollow ring). A name that matches no
// known minor planet, and Mercury 6000 years after 2000 (VSOP87 is used for
// 4000 years either side).
TEST(SkyModelChart, FallbackBodyIsDrawnAsInTheCatalogueModel)
{
    const struct {
        std::size_t Body;
        double Day;
    } cases[] = {{kMorvane, JulianDay(2002, 2, 18)}, {kMercury, JulianDay(8000, 1, 1)}};
    for (const auto& c : cases) {
        Scene sky = SceneOf({c.Body}, c.Day, PositionsModel::Sky);
        Scene catalogue = SceneOf({c.Body}, c.Day, PositionsModel::Catalogue);
        SCOPED_TRACE(sky.Names[c.Body]);
        EXPECT_EQ(Layer(sky), Layer(catalogue));
        const MarkerPlace place = ShownMarkerPlace(sky, c.Body);
        EXPECT_TRUE(place.FellBack);
        EXPECT_EQ(place.At, MarkerPoint(catalogue.Geometry(), catalogue.Names[c.Body],
                                        catalogue.Bodies[c.Body], c.Day));
        const QImage skyFrame = FreshFrame(sky);
        const QImage catalogueFrame = FreshFrame(catalogue);
        const Rect box = MarkerBox(PlacementOf(sky.Names[c.Body]), place.At, DeviceRatio(1));
        const ImageDifference differing = DifferenceOf(skyFrame, catalogueFrame);
        EXPECT_GT(differing.Count, 0) << "the fallback marker looks like a placed one";
        // Every differing pixel inside the marker box: the box round them is.
        EXPECT_TRUE(differing.Box.Left >= box.Left && differing.Box.Right <= box.Right &&
                    differing.Box.Top >= box.Top && differing.Box.Bottom <= box.Bottom)
            << "differences from " << differing.Box.Left << "," << differing.Box.Top << " to "
            << differing.Box.Right << "," << differing.Box.Bottom;
    }
}

// In the sky model the mender mends the frame of another day while the drawn
// orbits stay (a day later), and composes the whole frame on the layer of the
// new day when one of them moves (55 years later); either way the result is the
// full composition, and the same day again changes nothing.
TEST(SkyModelChart, MenderComposesWholeOnlyWhenAnOrbitMoves)
{
    Scene scene = SceneOf({kEarth, kJupiter, kHalley}, JulianDay(1986, 2, 9), PositionsModel::Sky);
    Bitmap layer(kWidth, kHeight);
    Bitmap frame(kWidth, kHeight);
    SetFrameFont(frame.GetCanvas(), DeviceRatio(1));
    DrawOrbitLayer(layer.GetCanvas(), scene);
    FrameMender mender;
    mender.Compose(frame.GetCanvas(), layer.GetCanvas(), scene);
    EXPECT_TRUE(mender.Mend(frame.GetCanvas(), layer.GetCanvas(), scene).empty());

    const Rect whole{0, 0, kWidth, kHeight};
    ASSERT_FALSE(SkyOrbitsMove(scene, scene.DayNumber + 1));
    scene.DayNumber += 1;
    std::vector<Rect> changed = mender.Mend(frame.GetCanvas(), layer.GetCanvas(), scene);
    ASSERT_FALSE(changed.empty());
    EXPECT_NE(changed[0], whole);
    EXPECT_EQ(layer.Image(), Layer(scene));
    EXPECT_EQ(frame.Image(), FreshFrame(scene));

    ASSERT_TRUE(SkyOrbitsMove(scene, scene.DayNumber + 20000));
    scene.DayNumber += 20000;
    DrawOrbitLayer(layer.GetCanvas(), scene);
    changed = mender.Mend(frame.GetCanvas(), layer.GetCanvas(), scene);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], whole);
    EXPECT_EQ(frame.Image(), FreshFrame(scene));
}

// The table of the catalogue model is what the chart draws: every body's row
// read back from the CSV text gives MarkerPosition's longitude and distance and
// MarkerPoint's pixel, to the last bit, with latitude 0.
TEST(PositionTable, CatalogueRowsAreTheChartsPlaces)
{
    std::vector<std::size_t> all(kBodies);
    for (std::size_t i = 0; i < kBodies; ++i) all[i] = i;
    const double day = JulianDay(1986, 2, 9);
    Scene scene = SceneOf(all, day, PositionsModel::Catalogue, 85);
    scene.View.SunOffset = {-31, 17};
    const std::vector<std::string> lines =
        Split(PositionsCsv(PositionRows(scene, PositionDate(1986, 2, 9))), '\n');
    ASSERT_EQ(lines.size(), kBodies + 1);
    EXPECT_EQ(lines[0], "date,body,model,longitude_deg,latitude_deg,distance_au,x,y,error_au");
    for (std::size_t i = 0; i < kBodies; ++i) {
        const std::vector<std::string> field = Split(lines[i + 1], ',');
        ASSERT_EQ(lines[i + 1].back(), ',') << "no error estimate in the catalogue model";
        ASSERT_EQ(field.size(), 8u) << lines[i + 1];
        const ModelPosition where = MarkerPosition(scene.Names[i], scene.Bodies[i], day);
        const PixelPoint at = MarkerPoint(scene.Geometry(), scene.Names[i], scene.Bodies[i], day);
        EXPECT_EQ(field[0], "1986-02-09");
        EXPECT_EQ(field[1], scene.Names[i]);
        EXPECT_EQ(field[2], "catalogue");
        EXPECT_EQ(std::stod(field[3]), where.LongitudeDeg) << scene.Names[i];
        EXPECT_EQ(std::stod(field[4]), 0.0);
        EXPECT_EQ(std::stod(field[5]), where.DistanceAu) << scene.Names[i];
        EXPECT_EQ(std::stoi(field[6]), at.X);
        EXPECT_EQ(std::stoi(field[7]), at.Y);
    }
}

// The two texts of a small table, written out by hand: a name that needs
// quoting in CSV and escaping in JSON, a negative year, shortest round-trip
// numbers (0.1 stays 0.1, 1/3 takes 16 digits).
TEST(PositionTable, CsvAndJsonTexts)
{
    const std::vector<PositionRow> rows = {
        {PositionDate(-500, 3, 1), "Comet \"A\", B", "sky", 0.1, -2.5, 1.0 / 3, -4, 1000, 0.002},
        {PositionDate(2026, 12, 15), "Earth", "catalogue", 359.5, 0, 1, 436, 389},
    };
    EXPECT_EQ(PositionsCsv(rows),
              "date,body,model,longitude_deg,latitude_deg,distance_au,x,y,error_au\n"
              "-500-03-01,\"Comet \"\"A\"\", B\",sky,0.1,-2.5,0.3333333333333333,-4,1000,0.002\n"
              "2026-12-15,Earth,catalogue,359.5,0,1,436,389,\n");
    EXPECT_EQ(PositionsJson(rows),
              "[\n"
              "{\"date\":\"-500-03-01\",\"body\":\"Comet \\\"A\\\", B\",\"model\":\"sky\","
              "\"longitude_deg\":0.1,\"latitude_deg\":-2.5,\"distance_au\":0.3333333333333333,"
              "\"x\":-4,\"y\":1000,\"error_au\":0.002},\n"
              "{\"date\":\"2026-12-15\",\"body\":\"Earth\",\"model\":\"catalogue\","
              "\"longitude_deg\":359.5,\"latitude_deg\":0,\"distance_au\":1,\"x\":436,\"y\":389,"
              "\"error_au\":null}\n"
              "]\n");
    EXPECT_EQ(PositionsJson({}), "[]\n");
}

}  // namespace
