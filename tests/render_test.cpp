// kestrova-render: its images against the window's way of composing a frame, its
// answers to wrong arguments, and the reading of its command line.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "render/options.h"
#include "tests/gui_environment.h"
#include "tests/image_difference.h"
#include "tests/render_tool.h"
#include "tests/test_scene.h"

namespace {

constexpr int kEarth = 2;
constexpr int kPluto = 11;
constexpr int kEncke = 16;
constexpr int kHalley = 18;
constexpr int kFr85 = 35;

// The arguments as the tool's command line.
QStringList CommandLine(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    return list;
}

std::vector<bool> DefaultMarks()
{
    std::vector<bool> marks(CatalogueText().size() / 6);
    for (std::size_t k = 0; k < marks.size(); ++k) marks[k] = CheckedByDefault(static_cast<int>(k));
    return marks;
}

std::vector<bool> Marks(std::initializer_list<int> indexes)
{
    std::vector<bool> marks(CatalogueText().size() / 6, false);
    for (int k : indexes) marks[static_cast<std::size_t>(k)] = true;
    return marks;
}

// What the chart shows.
struct ChartState {
    YearMonthDay Date;
    double Scale = 0;
    int Width = 0;
    int Height = 0;
    std::vector<bool> Checked;
    bool Belts = true;
};

// The frame as the window composes it, step by step: the bitmaps at the paint
// box's size, the label font, the orbit layer, the copy and the markers. The
// tool composes through the shared frame code (its font, its centre, its copy),
// so its images are checked against these steps written out here.
QImage WindowFrame(const ChartState& state)
{
    Scene scene = MakeScene({.DayNumber = JulianDay(static_cast<int>(state.Date.Year), state.Date.Month,
                                                    state.Date.Day),
                             .Width = state.Width, .Height = state.Height, .Scale = state.Scale,
                             .Belts = state.Belts});
    DrawChecked(scene, state.Checked);
    Bitmap orbitLayer(state.Width, state.Height);
    Bitmap frame(state.Width, state.Height);
    frame.GetCanvas().SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
    const Rect chartRect{0, 0, state.Width, state.Height};
    DrawOrbitLayer(orbitLayer.GetCanvas(), scene);
    frame.GetCanvas().CopyRect(chartRect, orbitLayer.GetCanvas(), chartRect);
    DrawBodyMarkers(frame.GetCanvas(), scene);
    return frame.Image().copy();
}

// "" when the two images have the same size and pixels, else where they differ.
std::string Difference(const QImage& actual, const QImage& expected)
{
    return DifferenceOf(actual, expected).Text();
}

QImage ReadPng(const QString& path) { return QImage(path, "PNG"); }

// One simulation tick by the window's rule: day ± 1, then StepDate, |step| times.
YearMonthDay Tick(YearMonthDay date, int step)
{
    int year = static_cast<int>(date.Year);
    for (int k = 0; k < std::abs(step); ++k) {
        date.Day += step > 0 ? 1 : -1;
        StepDate(date.Day, date.Month, year);
    }
    date.Year = year;
    return date;
}

struct ImageCase {
    const char* What;
    std::vector<std::string> Arguments;
    ChartState State;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.What; }

class RenderImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RenderImageTest, EqualsTheWindowsFrame)
{
    const ImageCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::string> arguments = c.Arguments;
    arguments.insert(arguments.end(), {"-o", "out.png"});
    const ToolRun run = RunTool(CommandLine(arguments), folder.path());
    ASSERT_FALSE(run.Crashed);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    const QImage expected = WindowFrame(c.State);
    EXPECT_EQ(Difference(ReadPng(folder.filePath("out.png")), expected), "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.png"});
}

INSTANTIATE_TEST_SUITE_P(
    States, RenderImageTest,
    ::testing::Values(
        ImageCase{"the window's start: default bodies, scale 60, its chart's size",
                  {"--date", "2026-12-15"},
                  {{2026, 12, 15}, 60, 872, 778, DefaultMarks(), true}},
        ImageCase{"all 36 bodies at scale 800, held at 500 as the zoom holds it",
                  {"--date", "2002-2-18", "--bodies", "all", "--scale", "800", "--size", "640x480"},
                  {{2002, 2, 18}, 500, 640, 480, std::vector<bool>(36, true), true}},
        ImageCase{"a Julian-calendar date of 501 BC on an odd size (Sun at 200, 150)",
                  {"--date", "-500-3-1", "--scale", "25", "--size", "401x301"},
                  {{-500, 3, 1}, 25, 401, 301, DefaultMarks(), true}},
        ImageCase{"no belts; bodies by label and full name in any case",
                  {"--date=1986-2-9", "--no-belts", "--scale", "120.5", "--bodies",
                   "earth, HALLEY,Comet Encke,2001 fr85,Pluto"},
                  {{1986, 2, 9}, 120.5, 872, 778, Marks({kEarth, kHalley, kEncke, kFr85, kPluto}),
                   false}},
        ImageCase{"month 13 and day 0 taken arithmetically",
                  {"--date", "2025-13-0", "--bodies", "all", "--scale", "30"},
                  {{2025, 13, 0}, 30, 872, 778, std::vector<bool>(36, true), true}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RenderTool, BeltsOptionChangesTheImage)
{
    // The no-belts row above would also pass if both sides ignored the flag.
    const ChartState belts{{1986, 2, 9}, 60, 300, 200, DefaultMarks(), true};
    ChartState none = belts;
    none.Belts = false;
    EXPECT_NE(Difference(WindowFrame(belts), WindowFrame(none)), "");
}

TEST(RenderTool, PixelRatioDrawsTheImageAtThatResolution)
{
    // 401x301 at ratio 2: an image of 802x602 with the Sun's centre at twice
    // (200, 150); not the ratio-1 image with its pixels doubled.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<std::string> base = {"--date", "2026-12-15", "--size", "401x301"};
    std::vector<std::string> sharp = base;
    sharp.insert(sharp.end(), {"--pixel-ratio", "2", "-o", "two.png"});
    std::vector<std::string> plain = base;
    plain.insert(plain.end(), {"-o", "one.png"});
    for (const auto& arguments : {sharp, plain}) {
        const ToolRun run = RunTool(CommandLine(arguments), folder.path());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
    }
    const QImage two = ReadPng(folder.filePath("two.png")).convertToFormat(QImage::Format_RGB32);
    const QImage one = ReadPng(folder.filePath("one.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(two.size(), QSize(802, 602));
    EXPECT_EQ(two.pixel(400, 300), ToQRgb(kYellow));
    EXPECT_NE(Difference(two, one.scaled(802, 602)), "");
}

TEST(RenderTool, DefaultDateIsToday)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDate before = QDate::currentDate();
    const ToolRun run = RunTool({"--size", "300x200", "--bodies", "all", "-o", "today.png"},
                                folder.path());
    if (QDate::currentDate() != before) GTEST_SKIP() << "the date changed during the run";
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const ChartState state{{before.year(), before.month(), before.day()}, 60, 300, 200,
                           std::vector<bool>(36, true), true};
    EXPECT_EQ(Difference(ReadPng(folder.filePath("today.png")), WindowFrame(state)), "");
}

struct FramesCase {
    const char* What;
    YearMonthDay Start;
    int Step;
};

void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.What; }

class RenderFramesTest : public ::testing::TestWithParam<FramesCase> {};

TEST_P(RenderFramesTest, StepsTheDateAsTheSimulation)
{
    const FramesCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string date = std::to_string(c.Start.Year) + "-" + std::to_string(c.Start.Month) +
                             "-" + std::to_string(c.Start.Day);
    const ToolRun run =
        RunTool(CommandLine({"--date", date, "--frames", "3", "--step", std::to_string(c.Step),
                             "--bodies", "all", "--scale", "200", "--size", "500x400", "-o",
                             "anim.png"}),
                folder.path());
    ASSERT_FALSE(run.Crashed);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err.find("frame"), std::string::npos) << "progress only on a terminal";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"anim-0001.png", "anim-0002.png", "anim-0003.png"}));

    YearMonthDay expected = c.Start;
    QImage previous;
    for (int frame = 1; frame <= 3; ++frame) {
        if (frame > 1) expected = Tick(expected, c.Step);
        const QImage image = ReadPng(folder.filePath(QString("anim-000%1.png").arg(frame)));
        const ChartState state{expected, 200, 500, 400, std::vector<bool>(36, true), true};
        EXPECT_EQ(Difference(image, WindowFrame(state)), "") << "frame " << frame;
        if (frame > 1) EXPECT_NE(Difference(image, previous), "") << "frame " << frame << " moved";
        previous = image;
    }
}

// In the sky model a frame keeps the orbit layer of the frame before while no
// drawn orbit moves: every frame must still be the chart of its own day. Steps of
// one day keep the layer; steps of 1461 move the outer planets' orbits.
TEST(RenderSkyFramesTest, EachFrameIsItsOwnDaysChart)
{
    for (const int step : {1, 1461}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::vector<std::string> common = {"--positions", "sky", "--bodies", "all",
                                                 "--scale", "40", "--size", "800x800"};
        std::vector<std::string> frames = common;
        frames.insert(frames.end(), {"--date", "1986-2-9", "--frames", "3", "--step",
                                     std::to_string(step), "-o", "anim.png"});
        const ToolRun run = RunTool(CommandLine(frames), folder.path());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        YearMonthDay day{1986, 2, 9};
        for (int frame = 1; frame <= 3; ++frame) {
            if (frame > 1) day = Tick(day, step);
            std::vector<std::string> single = common;
            single.insert(single.end(), {"--date", std::to_string(day.Year) + "-" +
                                                       std::to_string(day.Month) + "-" +
                                                       std::to_string(day.Day),
                                         "-o", "single.png"});
            ASSERT_EQ(RunTool(CommandLine(single), folder.path()).ExitCode, 0);
            EXPECT_EQ(Difference(ReadPng(folder.filePath(QString("anim-000%1.png").arg(frame))),
                                 ReadPng(folder.filePath("single.png"))),
                      "")
                << "step " << step << ", frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RenderFramesTest,
    ::testing::Values(
        // StepDate knows no 29 February 1500, the Julian calendar does: frame 3 is
        // 1 March, two day numbers after frame 2, not one.
        FramesCase{"forward over a Julian leap day", {1500, 2, 27}, 1},
        // Month 0 becomes 31 December of the year before at the first step.
        FramesCase{"forward from month 0", {2025, 0, 5}, 1},
        FramesCase{"backward by 400 days", {2000, 3, 1}, -400}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct BadCase {
    std::vector<std::string> Arguments;
    const char* Message;   // a part the one-line message must hold
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    for (const std::string& a : c.Arguments) *os << "'" << a << "' ";
}

class RenderBadArgumentTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RenderBadArgumentTest, SaysWhatIsWrongAndWritesNothing)
{
    const BadCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::string> arguments;
    for (const std::string& a : c.Arguments)
        arguments.push_back(a == "@" ? folder.path().toStdString() : a);
    const ToolRun run = RunTool(CommandLine(arguments), folder.path());
    ASSERT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.rfind("kestrova-render: ", 0), 0u) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

// "@" stands for the test's empty folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBadArgumentTest,
    ::testing::Values(
        BadCase{{"--date", "2026-13"}, "'2026-13' for --date: expected Y-M-D"},
        BadCase{{"--date", "2026-12-15x"}, "'2026-12-15x' for --date"},
        BadCase{{"--date", "2026-12-"}, "'2026-12-' for --date"},
        BadCase{{"--date", "2026/12/15"}, "'2026/12/15' for --date"},
        BadCase{{"--date", "3000000000-1-1"}, "'3000000000-1-1' for --date"},
        BadCase{{"--date", " 2026-1-1"}, "' 2026-1-1' for --date"},
        BadCase{{"--scale", "0"}, "'0' for --scale: expected a positive number"},
        BadCase{{"--scale", "-60"}, "'-60' for --scale"},
        BadCase{{"--scale", "nan"}, "'nan' for --scale"},
        BadCase{{"--scale", "inf"}, "'inf' for --scale"},
        BadCase{{"--scale", "1e-400"}, "'1e-400' for --scale"},   // no positive double
        BadCase{{"--scale", "60px"}, "'60px' for --scale"},
        BadCase{{"--pixel-ratio", "0.5"}, "'0.5' for --pixel-ratio: expected a number from 1 to 4"},
        BadCase{{"--pixel-ratio", "4.01"}, "'4.01' for --pixel-ratio"},
        BadCase{{"--pixel-ratio", "nan"}, "'nan' for --pixel-ratio"},
        BadCase{{"--pixel-ratio", "2x"}, "'2x' for --pixel-ratio"},
        BadCase{{"--size", "0x778"}, "'0x778' for --size: expected WxH"},
        BadCase{{"--size", "16385x10"}, "'16385x10' for --size"},
        BadCase{{"--size", "872"}, "'872' for --size"},
        BadCase{{"--size", "872x778x1"}, "'872x778x1' for --size"},
        BadCase{{"--size", "-5x5"}, "'-5x5' for --size"},
        BadCase{{"--bodies", "Earth,Plutoo"}, "unknown body 'Plutoo'"},
        BadCase{{"--bodies", "Halle"}, "Mercury, Venus, Earth"},   // the valid names are listed
        BadCase{{"--bodies", "Earth,,Mars"}, "empty body name"},
        BadCase{{"--bodies", ""}, "empty body name"},
        // The views: a centre not in the catalogue or not drawn, an unknown scale or layout.
        BadCase{{"--centre", "Vulcan"}, "unknown body 'Vulcan' for --centre"},
        BadCase{{"--centre", "Halley"}, "--centre Halley: the body is not drawn"},
        BadCase{{"--distance-scale", "log"}, "'log' for --distance-scale: expected linear or compressed"},
        BadCase{{"--labels", "none"}, "'none' for --labels: expected placed or clear"},
        BadCase{{"--frames", "0"}, "'0' for --frames"},
        BadCase{{"--frames", "1.5"}, "'1.5' for --frames"},
        BadCase{{"--frames", "1000001"},
                "'1000001' for --frames: expected a whole number of frames from 1 to 1000000"},
        BadCase{{"--frames", "3", "--step", "1462"},
                "'1462' for --step: expected a whole number of days from -1461 to 1461"},
        BadCase{{"--frames", "3", "--step", "-1462"}, "'-1462' for --step"},
        BadCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
        BadCase{{"-x"}, "unknown option '-x'"},
        BadCase{{"extra.png"}, "unexpected argument 'extra.png'"},
        BadCase{{"--date"}, "--date needs a value"},
        BadCase{{"--no-belts=yes"}, "--no-belts takes no value"},
        BadCase{{"-o", ""}, "empty file name for -o"},
        // The year leaves no room for a tick; the day would run past 2^31 − 1.
        BadCase{{"--date", "2147483647-12-31", "--frames", "2"}, "run past the dates"},
        BadCase{{"--date", "2026-4-2147483000", "--frames", "3", "--step", "1000"},
                "run past the dates"},
        BadCase{{"-o", "@/missing/chart.png"}, "cannot write '"},
        BadCase{{"-o", "@"}, "cannot write '"},
        BadCase{{"-o", "@/missing/anim.png", "--frames", "2"}, "anim-0001.png'"},
        BadCase{{"-o", "@/missing/year.gif", "--frames", "2"}, "cannot write '"},
        BadCase{{"--frames", "2", "-o", "chart.svg"}, "--frames needs a .png, .gif, .csv or .json output"},
        BadCase{{"--fps", "0"},
                "'0' for --fps: expected a whole number of frames per second from 1 to 100"},
        BadCase{{"--fps=101"}, "'101' for --fps"},
        BadCase{{"--jobs", "0"}, "'0' for --jobs: expected a whole number of jobs from 1 to 256"},
        BadCase{{"-j", "two"}, "'two' for -j"},
        BadCase{{"--quiet=yes"}, "--quiet takes no value"},
        // Formats by name: an ending the tool does not write, a kind it does not know.
        BadCase{{"-o", "chart.xyz"}, "unknown ending '.xyz' of 'chart.xyz'"},
        BadCase{{"--format", "tiff"}, "'tiff' for --format: expected png, gif, svg, pdf, jpg, csv or json"},
        BadCase{{"--frames", "2", "-o", "c.jpg"}, "--frames needs a .png, .gif, .csv or .json output"},
        BadCase{{"--frames", "2", "-o", "-"}, "--frames cannot send PNG frames to standard output"},
        // Options that would have no effect.
        BadCase{{"--fps", "10"}, "--fps needs a GIF output"},
        BadCase{{"--fps", "10", "--frames", "2", "-o", "a.png"}, "--fps needs a GIF output"},
        BadCase{{"--step", "7"}, "--step needs --frames"},
        // A value with a line break is said on one line.
        BadCase{{"--date", "2026-12\n-15"}, "'2026-12\\n-15' for --date"},
        BadCase{{"--bodies", "Earth,Ma\nrs"}, "unknown body 'Ma\\nrs'"},
        // A name that ends in a slash names a folder: no "DIR/-0001.png".
        BadCase{{"-o", "sub/", "--frames", "2"}, "-o 'sub/' names a folder"},
        BadCase{{"-o", "@/"}, "names a folder"},
        // The formats' largest sides in device pixels (GIF's 16-bit screen
        // size, libjpeg's 65500), refused before anything is drawn.
        BadCase{{"--size", "16384x100", "--pixel-ratio", "4", "-o", "a.gif"},
                "is 65536x400 pixels: a GIF image holds at most 65535 a side"},
        BadCase{{"--size", "100x16384", "--pixel-ratio", "4", "--frames", "2", "-o", "a.gif"},
                "is 400x65536 pixels: a GIF image holds at most 65535 a side"},
        BadCase{{"--size", "16376x10", "--pixel-ratio", "4", "-o", "a.jpg"},
                "is 65504x40 pixels: a JPEG image holds at most 65500 a side"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RenderTool, FrameThatCannotBeWrittenStopsTheRun)
{
    // A folder in the place of frame 2: frame 1 is written whole, frame 2 fails
    // and leaves no temporary file, frame 3 is not drawn.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("anim-0002.png"));
    const ToolRun run = RunTool({"--frames", "3", "-o", "anim.png"}, folder.path());
    ASSERT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 1) << "a failure while running, not a wrong argument";
    EXPECT_NE(run.Err.find("cannot write 'anim-0002.png': Is a directory"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("1 frame was written before it"), std::string::npos) << run.Err;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name),
              (QStringList{"anim-0001.png", "anim-0002.png"}));
    EXPECT_FALSE(ReadPng(folder.filePath("anim-0001.png")).isNull());
}

TEST(RenderTool, WalkAtTheCalendarsEdgeIsAccepted)
{
    // The last day of the last year, walked a day back: both frames are dates
    // the calendar counts.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool({"--date", "2147483647-12-31", "--frames", "2", "--step", "-1",
                                 "--size", "100x80", "-o", "edge.png"},
                                folder.path());
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"edge-0001.png", "edge-0002.png"}));
}

TEST(RenderTool, HelpAndVersion)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun help = RunTool({"--help"}, folder.path());
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--frames N"), std::string::npos);
    const ToolRun version = RunTool({"--version"}, folder.path());
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "kestrova-render " KESTROVA_VERSION "\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
}

// The reading of the command line, with a fixed today.
const YearMonthDay kToday{2026, 12, 16};

ParsedArguments Parse(const std::vector<std::string>& arguments)
{
    return ParseRenderArguments(arguments, LoadCatalogue(CatalogueText()).Names, kToday);
}

TEST(RenderOptions, DefaultsAreTheWindowsStart)
{
    const ParsedArguments parsed = Parse({});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Request, RenderRequest::Render);
    RenderOptions expected;
    expected.Date = kToday;
    expected.Scale = 60;
    expected.Checked = DefaultMarks();
    EXPECT_EQ(parsed.Options, expected);
}

TEST(RenderOptions, ReadsEveryValue)
{
    const ParsedArguments parsed =
        Parse({"--date", "-2147483648--1-2147483647", "--scale=1e2", "--size", "16384X1",
               "--bodies", "  comet halley ,Earth", "--no-belts", "--output", "a/b.gif",
               "--frames", "12", "--step", "-1461", "--scale", "0.25", "--fps=30", "-j", "3",
               "-q", "--pixel-ratio", "1.5"});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Options.Date, (YearMonthDay{INT_MIN, -1, INT_MAX}));
    EXPECT_EQ(parsed.Options.Scale, 0.25);   // the later value
    EXPECT_EQ(parsed.Options.Width, 16384);
    EXPECT_EQ(parsed.Options.Height, 1);
    EXPECT_EQ(parsed.Options.Checked, Marks({kEarth, kHalley}));
    EXPECT_FALSE(parsed.Options.Belts);
    EXPECT_EQ(parsed.Options.Output, "a/b.gif");
    EXPECT_EQ(parsed.Options.Frames, 12);
    EXPECT_EQ(parsed.Options.Step, -1461);
    EXPECT_EQ(parsed.Options.Fps, 30);
    EXPECT_EQ(parsed.Options.Jobs, 3);
    EXPECT_TRUE(parsed.Options.Quiet);
    EXPECT_EQ(parsed.Options.PixelRatio, 1.5);
}

TEST(RenderOptions, ScaleIsHeldAtTheLargest)
{
    const std::pair<const char*, double> rows[] = {
        {"500.0001", 500}, {"1e300", 500}, {"499.5", 499.5},
        // Past the largest double: held as 1e308 is, not refused.
        {"1e308", 500}, {"1e309", 500}, {"1e400", 500}, {"123456789e400", 500},
    };
    for (const auto& [text, scale] : rows) {
        const ParsedArguments parsed = Parse({"--scale", text});
        EXPECT_EQ(parsed.Error, "") << text;
        EXPECT_EQ(parsed.Options.Scale, scale) << text;
    }
}

// Fault: "-o a --output b" wrote a, as did "-j 1 --jobs 2" take 1: the two
// names of one option are one option, whose last value counts.
TEST(RenderOptions, TwoNamesOfOneOptionAreOneOption)
{
    struct Row {
        std::vector<std::string> Arguments;
        std::string Output;
        int Jobs;
    };
    const Row rows[] = {
        {{"-o", "a.png", "--output", "b.png"}, "b.png", 0},
        {{"--output", "a.png", "-o", "b.png"}, "b.png", 0},
        {{"-oa.png", "--output=b.png", "-o", "c.png"}, "c.png", 0},
        {{"-j", "1", "--jobs", "2"}, "chart.png", 2},
        {{"--jobs", "3", "-j", "1"}, "chart.png", 1},
    };
    for (const Row& row : rows) {
        const ParsedArguments parsed = Parse(row.Arguments);
        EXPECT_EQ(parsed.Error, "");
        EXPECT_EQ(parsed.Options.Output, row.Output);
        EXPECT_EQ(parsed.Options.Jobs, row.Jobs);
    }
}

TEST(RenderOptions, FirstOfErrorHelpOrVersionWins)
{
    EXPECT_EQ(Parse({"--help", "--scale", "x"}).Request, RenderRequest::Help);
    EXPECT_EQ(Parse({"--version", "--help"}).Request, RenderRequest::Version);
    EXPECT_NE(Parse({"--scale", "x", "--help"}).Error, "");
}

TEST(RenderOptions, FrameFileNames)
{
    struct Row {
        const char* Output;
        int Frame;
        int Frames;
        const char* Name;
    };
    const Row rows[] = {
        {"anim.png", 2, 3, "anim-0002.png"},
        {"out/Anim.PNG", 1, 1, "out/Anim-0001.png"},           // the ending in any case
        {"frames", 7, 12345, "frames-00007.png"},              // five digits for 12345 frames
        {"a.b.png", 10000, 10000, "a.b-10000.png"},
        {"chart.jpg", 1, 2, "chart.jpg-0001.png"},             // only .png is replaced
    };
    for (const Row& row : rows)
        EXPECT_EQ(FrameFileName(row.Output, row.Frame, row.Frames), row.Name) << row.Output;
}

TEST(RenderOptions, FrameWalkFitsTheIntRange)
{
    struct Row {
        YearMonthDay Start;
        int Frames;
        int Step;
        bool Fits;
    };
    const Row rows[] = {
        {{2026, 12, 15}, 1000000, 1461, true},
        {{INT_MAX, 1, 1}, 1, 1461, true},             // one frame: no tick
        {{INT_MAX, 1, 1}, 2, 0, true},                // a tick of no days stays put
        {{INT_MAX - 5, 1, 1}, 2, 1, true},
        // The last year's last day: a day back stays in range, a day on would need
        // year 2^31 (StepDate keeps month 13 there).
        {{INT_MAX, 12, 31}, 2, -1, true},
        {{INT_MAX, 12, 31}, 2, 1, false},
        {{INT_MAX, 12, 30}, 2, 1, true},
        {{INT_MIN, 1, 1}, 2, -1, false},
        {{INT_MIN, 1, 1}, 3, 1461, true},
        // 33 December is taken arithmetically: a day back is 32 December, which
        // StepDate carries to 1 January of the next year, past the last one.
        {{INT_MAX, 12, 33}, 2, -1, false},
        {{2026, 1, -2147482000}, 3, 1000, true},      // walked day by day, not bounded
        {{2026, 1, -2147482000}, 3, -1000, false},
        {{2026, 4, 2147483000}, 2, 647, true},        // 32 April and on: the day runs up
        {{2026, 4, 2147483000}, 3, 647, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FrameWalkFits(row.Start, row.Frames, row.Step), row.Fits)
            << row.Start.Year << "-" << row.Start.Month << "-" << row.Start.Day << " x"
            << row.Frames << " by " << row.Step;
}

}  // namespace

// --centre with --frames: the body stays on the middle pixel of every frame
// while the Sun moves (Mars's marker is filled with its orbit colour, pure red,
// the fourth of the orbit colours); --distance-scale and --labels change the
// picture, every output kind takes them.
TEST(RenderViewsTest, TheCentredBodyStaysOnTheMiddlePixelOfEveryFrame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool(CommandLine({"--date", "2026-12-16", "--frames", "3", "--step", "40",
                                             "--bodies", "Earth,Mars", "--centre", "mars",
                                             "--size", "301x201", "-o", "m.png"}),
                                folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    QImage previous;
    for (int frame = 1; frame <= 3; ++frame) {
        const QImage image = ReadPng(folder.filePath(QString("m-000%1.png").arg(frame)));
        EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 0)) << "frame " << frame;
        if (frame > 1) EXPECT_NE(image, previous) << "frame " << frame << ": the orbits moved";
        previous = image;
    }
    for (const char* output : {"v.png", "v.gif", "v.svg", "v.pdf"}) {
        const ToolRun views = RunTool(
            CommandLine({"--bodies", "all", "--centre", "Jupiter", "--distance-scale", "compressed",
                         "--labels", "clear", "-o", output}),
            folder.path());
        EXPECT_EQ(views.ExitCode, 0) << output << ": " << views.Err;
    }
    const ToolRun plain = RunTool(CommandLine({"--date", "2026-12-16", "-o", "plain.png"}), folder.path());
    const ToolRun compressed = RunTool(
        CommandLine({"--date", "2026-12-16", "--distance-scale", "compressed", "-o", "c.png"}),
        folder.path());
    ASSERT_EQ(plain.ExitCode + compressed.ExitCode, 0);
    EXPECT_NE(ReadPng(folder.filePath("plain.png")), ReadPng(folder.filePath("c.png")));
}
