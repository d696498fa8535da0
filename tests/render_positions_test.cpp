// kestrova-render's positions models and its table of the positions shown: the
// CSV and JSON of a run, and the sky model's frames against the chart code.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/margin_frame.h"
#include "chart/margin_layer.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/placement.h"
#include "core/shown_position.h"
#include "tests/gui_environment.h"
#include "tests/render_tool.h"
#include "tests/test_scene.h"
#include "tests/fresh_frame.h"

namespace {

constexpr std::size_t kEarth = 2;
constexpr std::size_t kHalley = 18;
constexpr int kWidth = 872;   // the tool's default size and scale
constexpr int kHeight = 778;
constexpr double kScale = 60;

std::string ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// The data rows of a CSV table, each split into its fields.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = Split(csv, '\n');
    for (std::size_t k = 1; k < lines.size(); ++k) rows.push_back(Split(lines[k], ','));
    return rows;
}

// The angle between two longitudes, degrees, 0 … 180.
double Apart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// On 9 February 1986, the comet's perihelion, Halley was on the far side of the
// Sun from the Earth (JPL Horizons: heliocentric longitudes about 140° and 310°).
// The sky model's table shows that; the catalogue model's table shows the
// catalogue placement the chart draws (MarkerPosition, MarkerPoint).
TEST(RenderPositions, HalleyOnTheFarSideOfTheSunInTheSkyModelOnly)
{
    QTemporaryDir folder;
    for (const char* model : {"sky", "catalogue"}) {
        SCOPED_TRACE(model);
        const ToolRun run = RunTool({"--date", "1986-02-09", "--bodies", "Earth,Halley",
                                     "--positions", model, "-o", "p.csv"},
                                    folder.path());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const auto rows = CsvRows(ReadAll(folder.filePath("p.csv")));
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[0].size(), 8u);
        EXPECT_EQ(rows[0][1], "Earth");
        EXPECT_EQ(rows[1][1], "Comet Halley");
        EXPECT_EQ(rows[1][2], model);
        const double apart = Apart(std::stod(rows[0][3]), std::stod(rows[1][3]));
        if (std::string(model) == "sky") {
            EXPECT_GT(apart, 120);
            continue;
        }
        const LoadedCatalogue catalogue = LoadCatalogue(CatalogueText());
        const double day = JulianDay(1986, 2, 9);
        const ChartGeometry chart{kWidth / 2, kHeight / 2, kScale};
        for (const auto& [row, body] : {std::pair{0, kEarth}, std::pair{1, kHalley}}) {
            const auto& field = rows[static_cast<std::size_t>(row)];
            const std::string& name = catalogue.Names[body];
            const ModelPosition where = MarkerPosition(name, catalogue.Bodies[body], day);
            const PixelPoint at = MarkerPoint(chart, name, catalogue.Bodies[body], day);
            EXPECT_EQ(std::stod(field[3]), where.LongitudeDeg);
            EXPECT_EQ(std::stod(field[5]), where.DistanceAu);
            EXPECT_EQ(std::stoi(field[6]), at.X);
            EXPECT_EQ(std::stoi(field[7]), at.Y);
        }
    }
}

// With --frames the table holds every date's rows; the JSON holds the same rows
// as the CSV, key for key.
TEST(RenderPositions, FramesGiveEveryDateAndJsonEqualsCsv)
{
    QTemporaryDir folder;
    const QStringList common = {"--date", "2024-12-30", "--frames", "3", "--step", "1",
                                "--bodies", "Earth,Ceres,Morvane", "--positions", "sky"};
    ASSERT_EQ(RunTool(common + QStringList{"-o", "t.csv"}, folder.path()).ExitCode, 0);
    ASSERT_EQ(RunTool(common + QStringList{"-o", "t.json"}, folder.path()).ExitCode, 0);
    const auto rows = CsvRows(ReadAll(folder.filePath("t.csv")));
    const QJsonArray json =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadAll(folder.filePath("t.json"))))
            .array();
    ASSERT_EQ(rows.size(), 9u);
    ASSERT_EQ(json.size(), 9);
    const char* dates[] = {"2024-12-30", "2024-12-31", "2025-01-01"};
    const char* keys[] = {"date", "body", "model", "longitude_deg", "latitude_deg",
                          "distance_au", "x", "y"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][0], dates[k / 3]);
        const QJsonObject object = json[static_cast<qsizetype>(k)].toObject();
        ASSERT_EQ(object.size(), 9);  // and error_au
        for (std::size_t f = 0; f < 8; ++f) {
            const QJsonValue value = object.value(keys[f]);
            if (value.isString())
                EXPECT_EQ(value.toString().toStdString(), rows[k][f]) << keys[f];
            else
                EXPECT_EQ(value.toDouble(), std::stod(rows[k][f])) << keys[f];
        }
    }
    // The asteroid's name matches no minor planet: it falls back on every date.
    EXPECT_EQ(rows[2][2], "catalogue");
    EXPECT_EQ(rows[1][2], "sky");
}

// The sky model's frames move their orbits with the day: the second frame of a
// run equals the chart code's composition on that day's own orbit layer (the
// asteroid without elements is drawn hollow at its catalogue place).
TEST(RenderPositions, SkyFramesEqualTheChartOfTheirDay)
{
    QTemporaryDir folder;
    const ToolRun run = RunTool({"--date", "1986-02-09", "--frames", "2", "--step", "40",
                                 "--bodies", "Mercury,Venus,Earth,Mars,Jupiter,Ceres,Halley,Morvane",
                                 "--positions", "sky", "-o", "f.png"},
                                folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const Scene scene = MakeScene({.Drawn = std::vector<std::size_t>{0, 1, 2, 3, 4, 8, kHalley, 32},
                                   .DayNumber = JulianDay(1986, 3, 21), .Width = kWidth,
                                   .Height = kHeight, .Positions = PositionsModel::Sky});
    const QImage written = QImage(folder.filePath("f-0002.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written, FreshFrame(scene));
}

TEST(RenderPositions, UnknownModelIsRefused)
{
    QTemporaryDir folder;
    const ToolRun run = RunTool({"--positions", "true", "-o", "p.csv"}, folder.path());
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("expected catalogue or sky"), std::string::npos) << run.Err;
    EXPECT_FALSE(QFile::exists(folder.filePath("p.csv")));
}

// Fault: with --centre the table's x, y were not the marker's pixel (the chart
// was centred for day 0, not for each row's day). On every date, in either
// model and distance scale, the centred body's row is the middle pixel and each
// body's row is a pixel of its marker in the PNG frame of that date.
TEST(RenderPositions, CentredTableGivesTheMarkersPixels)
{
    struct Row {
        const char* Centre;
        std::size_t Index;   // catalogue index of the centred body
        const char* Positions;
        const char* Distance;
    };
    const Row rows[] = {
        {"Mars", 3, "catalogue", "linear"},
        {"Earth", kEarth, "sky", "linear"},
        {"Jupiter", 4, "catalogue", "compressed"},
    };
    constexpr int kFrames = 3;
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QStringList common = {"--date", "2026-12-16", "--frames", QString::number(kFrames),
                                    "--step", "40", "--bodies", "Earth,Mars,Jupiter", "--centre",
                                    row.Centre, "--positions", row.Positions,
                                    "--distance-scale", row.Distance, "--size", "301x201"};
        ASSERT_EQ(RunTool(common + QStringList{"-o", "t.csv"}, folder.path()).ExitCode, 0);
        ASSERT_EQ(RunTool(common + QStringList{"-o", "f.png"}, folder.path()).ExitCode, 0);
        const auto csv = CsvRows(ReadAll(folder.filePath("t.csv")));
        ASSERT_EQ(csv.size(), 3u * kFrames) << row.Centre;
        const std::size_t drawn[] = {kEarth, 3, 4};
        for (std::size_t k = 0; k < csv.size(); ++k) {
            const int x = std::stoi(csv[k][6]);
            const int y = std::stoi(csv[k][7]);
            const std::size_t index = drawn[k % 3];
            if (index == row.Index) EXPECT_EQ(std::make_pair(x, y), std::make_pair(150, 100)) << row.Centre << " row " << k;
            const QImage frame(folder.filePath(QString("f-%1.png").arg(k / 3 + 1, 4, 10, QChar('0'))));
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
            EXPECT_EQ(frame.pixel(x, y), ToQRgb(OrbitColors[index % OrbitColors.size()]))
                << row.Centre << " row " << k << " " << csv[k][1];
        }
    }
}

// Fault: with --centre the PNG left out the cut-off label of a body just past
// the chart's edge, which the window draws. Centred on Earth on 2027-08-07 (and
// the two days after) Schwassmann-Wachmann's marker stands 5 to 7 pixels left of
// the chart, its label reaching in: every frame of the tool equals the window's
// composition (MarginFrame on a layer with a margin, as the window follows a
// body) and the whole composition, label pixels included.
TEST(RenderPositions, CentredChartEqualsTheWindowsLabelsPastTheEdgeIncluded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool({"--date", "2027-08-07", "--frames", "3", "--bodies", "all",
                                 "--centre", "Earth", "-o", "f.png"},
                                folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    Scene scene = CatalogueScene(LoadCatalogue(CatalogueText()));
    DrawChecked(scene, std::vector<bool>(scene.Bodies.size(), true));
    scene.Width = kWidth;
    scene.Height = kHeight;
    scene.Scale = kScale;
    scene.View.Followed = kEarth;
    const std::size_t comet = static_cast<std::size_t>(
        std::find(scene.Names.begin(), scene.Names.end(), "Comet Schwassmann-Wachmann") -
        scene.Names.begin());
    ASSERT_LT(comet, scene.Names.size());
    for (int k = 0; k < 3; ++k) {
        scene.DayNumber = JulianDay(2027, 8, 7 + k);
        FollowBody(scene);
        const PixelPoint at = ShownMarkerPlace(scene, comet).At;
        ASSERT_LT(at.X, 0) << "the marker is past the left edge";
        MarginLayer layer;
        layer.Draw(scene, kFollowedLayerMargin);
        MarginFrame window(kWidth, kHeight, DeviceRatio(1));
        window.Compose(layer, scene);
        const QImage written =
            QImage(folder.filePath(QString("f-000%1.png").arg(k + 1))).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(written, window.Window().convertToFormat(QImage::Format_RGB32)) << "frame " << k + 1;
        EXPECT_EQ(written, FreshFrame(scene)) << "frame " << k + 1;
        // The label's white pixels inside the chart, right of the marker.
        int lit = 0;
        for (int y = at.Y; y < at.Y + 20; ++y)
            for (int x = 0; x < 40; ++x) lit += written.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_GT(lit, 0) << "frame " << k + 1;
    }
}

}  // namespace
