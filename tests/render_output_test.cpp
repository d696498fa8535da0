// kestrova-render's output kinds against the bitmap frames: an animated GIF
// decoded with giflib frame by frame, an SVG and a PDF rasterised and compared
// shape for shape, the palette PNG; and an interrupted run.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/simulation_date.h"
#include "tests/gui_environment.h"
#include "tests/render_tool.h"
#include "tests/test_scene.h"

namespace {

// A chart as the window composes it, for a series of days.
class Chart {
public:
    Chart(int width, int height, double scale, bool allBodies)
        : orbitLayer_(width, height), frame_(width, height),
          scene_(MakeScene({.Drawn = allBodies ? std::optional(EveryBody()) : std::nullopt,
                            .Width = width, .Height = height, .Scale = scale}))
    {
        SetFrameFont(frame_.GetCanvas(), DeviceRatio(1));
        DrawOrbitLayer(orbitLayer_.GetCanvas(), scene_);
    }

    QImage Frame(double dayNumber)
    {
        scene_.DayNumber = dayNumber;
        ComposeFrame(frame_.GetCanvas(), orbitLayer_.GetCanvas(), scene_);
        return frame_.Image().copy();
    }

    // The colours the chart draws solid: everything but the labels' blends.
    std::set<QRgb> SolidColours() const
    {
        std::set<QRgb> colours{ToQRgb(kBlack), ToQRgb(kWhite)};
        const QImage& layer = orbitLayer_.Image();
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) colours.insert(layer.pixel(x, y));
        for (const BodyRecord& body : scene_.Bodies) colours.insert(ToQRgb(body.Color));
        return colours;
    }

private:
    Bitmap orbitLayer_;
    Bitmap frame_;
    Scene scene_;
};

// The frames a viewer shows, decoded with giflib, and each frame's delay.
struct Animation {
    std::vector<QImage> Frames;
    std::vector<int> Delays;   // centiseconds
    bool Loops = false;
    std::string Error;
};

Animation DecodeGif(const QString& path)
{
    Animation animation;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (gif == nullptr) {
        animation.Error = "cannot open";
        return animation;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        animation.Error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return animation;
    }
    QImage shown(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    shown.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int entry = image.RasterBits[y * d.Width + x];
                if (entry == control.TransparentColor) continue;
                const GifColorType c = map->Colors[entry];
                shown.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        animation.Frames.push_back(shown.copy());
        animation.Delays.push_back(control.DelayTime);
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                animation.Loops = true;
        }
    }
    DGifCloseFile(gif, &error);
    return animation;
}

// Pixels that differ, and of those the ones whose expected colour is a solid one.
struct Comparison {
    int Differ = 0;
    int SolidDiffer = 0;
};

Comparison Compare(const QImage& actual, const QImage& expected, const std::set<QRgb>& solid)
{
    Comparison c;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (actual.pixel(x, y) == e) continue;
            ++c.Differ;
            if (solid.count(e) != 0) ++c.SolidDiffer;
        }
    return c;
}

struct GifCase {
    const char* What;
    int Width;
    int Height;
    double Scale;
    bool AllBodies;
    int Frames;
    int Step;
    int Fps;
    std::vector<int> Delays;   // of the first frames
    bool Exact;                // every frame exactly, or only text blends mapped
};

void PrintTo(const GifCase& c, std::ostream* os) { *os << c.What; }

class GifOutputTest : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifOutputTest, EveryFrameDecodesToTheBitmapFrame)
{
    const GifCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool(
        {"--date", "2026-3-1", "--frames", QString::number(c.Frames), "--step",
         QString::number(c.Step), "--fps", QString::number(c.Fps), "--size",
         QString("%1x%2").arg(c.Width).arg(c.Height), "--scale", QString::number(c.Scale),
         "--bodies", c.AllBodies ? "all" : "default", "-o", "a.gif"},
        folder.path());
    ASSERT_FALSE(run.Crashed);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.gif"});

    const Animation animation = DecodeGif(folder.filePath("a.gif"));
    ASSERT_EQ(animation.Error, "");
    ASSERT_EQ(static_cast<int>(animation.Frames.size()), c.Frames);
    EXPECT_EQ(animation.Loops, c.Frames > 1);
    EXPECT_EQ(std::vector<int>(animation.Delays.begin(),
                               animation.Delays.begin() + static_cast<long>(c.Delays.size())),
              c.Delays);

    Chart chart(c.Width, c.Height, c.Scale, c.AllBodies);
    const std::set<QRgb> solid = chart.SolidColours();
    std::int32_t day = 1;
    std::int32_t month = 3;
    std::int32_t year = 2026;
    int mapped = 0;
    for (int k = 0; k < c.Frames; ++k) {
        if (k > 0) WalkDate(day, month, year, c.Step);
        const Comparison diff =
            Compare(animation.Frames[static_cast<std::size_t>(k)],
                    chart.Frame(JulianDay(year, month, day)), solid);
        EXPECT_EQ(diff.SolidDiffer, 0) << "frame " << k;
        if (c.Exact) EXPECT_EQ(diff.Differ, 0) << "frame " << k;
        if (diff.Differ > 0) ++mapped;
    }
    if (!c.Exact) EXPECT_GT(mapped, 0) << "this case is meant to need mapped text blends";
}

INSTANTIATE_TEST_SUITE_P(
    Animations, GifOutputTest,
    ::testing::Values(
        // The default chart has about 220 colours: every frame fits its table.
        GifCase{"the default chart, a day a frame, exact", 872, 778, 60, false, 8, 1, 25,
                {4, 4, 4}, true},
        GifCase{"one frame, no loop", 300, 200, 60, false, 1, 1, 25, {4}, true},
        // 100/30 cs a frame: the delays alternate so that frame k starts at round(k·100/30).
        GifCase{"all 36 bodies, more colours than a table holds", 480, 360, 40, true, 6, 40, 30,
                {3, 4, 3}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Lit pixels of a that have no lit pixel of b within reach (pixels), where lit
// means brighter than the threshold in any channel.
int Unmatched(const QImage& a, const QImage& b, int reach, int threshold)
{
    const auto lit = [threshold](QRgb c) {
        return qRed(c) > threshold || qGreen(c) > threshold || qBlue(c) > threshold;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!lit(a.pixel(x, y))) continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int u = x + dx;
                    const int v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.width() && v < b.height() &&
                            lit(b.pixel(u, v));
                }
            if (!found) ++count;
        }
    return count;
}

struct VectorCase {
    const char* What;
    const char* File;
};

void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.What; }

class VectorOutputTest : public ::testing::TestWithParam<VectorCase> {};

// The vector chart rasterised at its own size lands on the bitmap frame's
// shapes: every lit pixel of either has a lit pixel of the other beside it. The
// default size's height, 778 pixels, is 583.5 points at 96 per inch: the page
// must keep the half point to rasterise to exactly 778 rows.
TEST_P(VectorOutputTest, RasterisedMatchesTheBitmapFrame)
{
    const VectorCase& c = GetParam();
    constexpr int kWidth = 872;
    constexpr int kHeight = 778;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool({"--date", "2026-12-15", "--scale", "50",
                                 "--bodies", "all", "-o", c.File},
                                folder.path());
    ASSERT_FALSE(run.Crashed);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const QString file = folder.filePath(c.File);

    QImage raster;
    if (QString(c.File).endsWith(".svg")) {
        QSvgRenderer svg(file);
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, kWidth, kHeight));
        EXPECT_EQ(svg.defaultSize(), QSize(kWidth, kHeight)) << "width and height in pixels";
        raster = QImage(kWidth, kHeight, QImage::Format_RGB32);
        raster.fill(Qt::white);   // the chart's own background must cover it
        QPainter painter(&raster);
        svg.render(&painter);
        painter.end();
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QByteArray xml = text.readAll();
        EXPECT_TRUE(xml.contains(">Halley<")) << "labels are text";
        EXPECT_TRUE(xml.contains("<polyline")) << "orbits are paths";
        EXPECT_TRUE(xml.contains("<svg width=\"872\" height=\"778\""));
    } else {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        QProcess process;
        process.start(pdftoppm, {"-r", "96", "-png", "-singlefile", file, folder.filePath("page")});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0);
        raster = QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    }
    ASSERT_EQ(raster.size(), QSize(kWidth, kHeight));

    Chart chart(kWidth, kHeight, 50, true);
    const QImage bitmap = chart.Frame(JulianDay(2026, 12, 15));
    // Antialiased edges are faint; the dotted rings are matched dot for line.
    constexpr int kReach = 2;
    constexpr int kThreshold = 96;
    EXPECT_EQ(Unmatched(bitmap, raster, kReach, kThreshold), 0) << "bitmap pixels without shape";
    EXPECT_EQ(Unmatched(raster, bitmap, kReach, kThreshold), 0) << "shape without bitmap pixels";
    EXPECT_EQ(raster.pixel(0, 0), qRgb(0, 0, 0)) << "black background";
}

INSTANTIATE_TEST_SUITE_P(Files, VectorOutputTest,
                         ::testing::Values(VectorCase{"SVG", "chart.svg"},
                                           VectorCase{"PDF", "chart.pdf"}),
                         [](const auto& info) { return std::string(info.param.What); });

TEST(PngOutput, DefaultChartIsAnExactPaletteImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool({"--date", "2026-12-15", "-o", "c.png"}, folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const QImage png(folder.filePath("c.png"));
    EXPECT_EQ(png.format(), QImage::Format_Indexed8);
    Chart chart(872, 778, 60, false);
    const QImage expected = chart.Frame(JulianDay(2026, 12, 15));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);
}

TEST(RenderRun, QuietWithoutARuntimeFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    const ToolRun run =
        RunTool({"--size", "200x100", "--frames", "2", "-o", "c.png"}, folder.path(), environment);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
}

// Ctrl+C during a run of frames made by two jobs at once: the frames already
// complete stay, none is half written (those in flight on the other job are
// dropped), no temporary file is left; an interrupted animation leaves nothing.
// The tool raises SIGINT itself after its third frame is written.
TEST(RenderRun, InterruptKeepsCompleteFramesOnly)
{
    for (const QString output : {"f.png", "f.gif"}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTROVA_RENDER_SIGNAL_AT", "INT@frame#3");
        const ToolRun run = RunTool({"--frames", "100000", "--size", "300x200", "--jobs", "2",
                                     "-o", output},
                                    folder.path(), environment);
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 130) << run.Err;

        const QStringList files =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                          QDir::Name);
        if (output.endsWith(".gif")) {
            EXPECT_EQ(files, QStringList{}) << output.toStdString();
            continue;
        }
        ASSERT_EQ(files.size(), 3) << run.Err;
        for (int k = 0; k < files.size(); ++k) {
            EXPECT_EQ(files[k], QString("f-%1.png").arg(k + 1, 6, 10, QChar('0')));
            EXPECT_FALSE(QImage(folder.filePath(files[k])).isNull()) << files[k].toStdString();
        }
    }
}

}  // namespace
