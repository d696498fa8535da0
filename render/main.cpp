// kestrova-render: the chart of the Sun and the bodies that orbit it, written to
// PNG files without a window, composed by the same drawing code as the window's frames.
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "chart/frame.h"
#include "main_window/calendar.h"
#include "main_window/catalogue.h"
#include "render/options.h"

namespace {

constexpr const char* kProgram = "kestrova-render";

// Exit statuses: every image written (or help shown); a wrong argument or an
// unwritable file; any other failure.
constexpr int kExitSuccess = 0;
constexpr int kExitBadRequest = 2;
constexpr int kExitFailure = 1;

// The platform that draws text without a display, unless the caller chose one.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* kOffscreenPlatform = "offscreen";

void Complain(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

CalendarDate LocalToday()
{
    const QDate today = QDate::currentDate();
    return CalendarDate{today.year(), today.month(), today.day()};
}

// The file that image number index (0, 1 …) of the run goes to.
std::string OutputName(const RenderOptions& options, int index)
{
    if (options.Frames == 0) return options.Output;
    return FrameFileName(options.Output, index + 1, options.Frames);
}

std::string CannotWrite(const std::string& fileName, const QSaveFile& file)
{
    return "cannot write '" + fileName + "': " + file.errorString().toStdString();
}

// Writes an image as PNG through a temporary file in the same folder, renamed
// over the name only when the whole image is written; returns the error, or "".
std::string WritePng(const QImage& image, const std::string& fileName)
{
    QSaveFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(fileName, file);
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return CannotWrite(fileName, file);
    }
    if (!file.commit()) return CannotWrite(fileName, file);
    return {};
}

// Whether the first file can be made, found before any drawing: the temporary
// file is opened and discarded again.
std::string CheckWritable(const std::string& fileName)
{
    QSaveFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(fileName, file);
    file.cancelWriting();
    return {};
}

// The chart of one run: the window's two bitmaps, its catalogue and checked set.
class ChartRun {
public:
    explicit ChartRun(const RenderOptions& options)
        : orbitLayer_(options.Width, options.Height),
          frame_(options.Width, options.Height),
          chartRect_{0, 0, options.Width, options.Height},
          geometry_(CentredGeometry(options.Width, options.Height, options.Scale))
    {
        LoadedCatalogue catalogue = LoadCatalogue(CatalogueText());
        names_ = std::move(catalogue.Names);
        bodies_ = std::move(catalogue.Bodies);
        CollectSelectedBodies(options.Checked, selected_);
        SetFrameFont(frame_.GetCanvas());
        if (Ready())
            DrawOrbitLayer(orbitLayer_.GetCanvas(), chartRect_, geometry_, bodies_, selected_,
                           options.Belts);
    }

    // False when the bitmaps could not be allocated.
    bool Ready() const { return !orbitLayer_.Image().isNull() && !frame_.Image().isNull(); }

    // The frame of a date, composed as the window composes it.
    const QImage& Compose(const CalendarDate& date)
    {
        ComposeFrame(frame_.GetCanvas(), orbitLayer_.GetCanvas(), chartRect_, geometry_, names_,
                     bodies_, selected_, JulianDay(date.Year, date.Month, date.Day));
        return frame_.Image();
    }

private:
    Bitmap orbitLayer_;
    Bitmap frame_;
    Rect chartRect_;
    ChartGeometry geometry_;
    std::vector<std::string> names_;
    std::vector<BodyRecord> bodies_;
    std::vector<std::int32_t> selected_;
};

int Render(const RenderOptions& options)
{
    if (const std::string error = CheckWritable(OutputName(options, 0)); !error.empty()) {
        Complain(error);
        return kExitBadRequest;
    }
    if (options.Frames > 0 && !FrameWalkFits(options.Date, options.Frames, options.Step)) {
        Complain("the frames would run past the dates the calendar can count (32-bit day and "
                 "year); use fewer --frames or a smaller --step");
        return kExitBadRequest;
    }

    if (qEnvironmentVariableIsEmpty(kPlatformVariable))
        qputenv(kPlatformVariable, kOffscreenPlatform);
    static int argc = 1;
    static char name[] = "kestrova-render";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    ChartRun chart(options);
    if (!chart.Ready()) {
        Complain("not enough memory for two images of " + std::to_string(options.Width) + "x" +
                 std::to_string(options.Height) + " pixels");
        return kExitFailure;
    }

    const int images = std::max(options.Frames, 1);
    const bool progress = isatty(STDERR_FILENO) == 1 && images > 1;
    CalendarDate date = options.Date;
    for (int k = 0; k < images; ++k) {
        if (k > 0) StepSimulationDate(date.Day, date.Month, date.Year, options.Step);
        const std::string file = OutputName(options, k);
        if (const std::string error = WritePng(chart.Compose(date), file); !error.empty()) {
            if (progress) std::fputc('\n', stderr);
            if (k > 0)
                Complain(error + " (" + std::to_string(k) +
                         (k == 1 ? " frame was" : " frames were") + " written before it)");
            else
                Complain(error);
            return kExitBadRequest;
        }
        if (progress) {
            std::fprintf(stderr, "\rframe %d of %d", k + 1, images);
            std::fflush(stderr);
        }
    }
    if (progress) std::fputc('\n', stderr);
    return kExitSuccess;
}

int Run(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedArguments parsed =
        ParseRenderArguments(arguments, LoadCatalogue(CatalogueText()).Names, LocalToday());
    if (!parsed.Error.empty()) {
        Complain(parsed.Error);
        return kExitBadRequest;
    }
    switch (parsed.Request) {
    case RenderRequest::Help:
        std::fputs(UsageText().c_str(), stdout);
        return kExitSuccess;
    case RenderRequest::Version:
        std::printf("%s %s\n", kProgram, KESTROVA_VERSION);
        return kExitSuccess;
    case RenderRequest::Render:
        break;
    }
    return Render(parsed.Options);
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        Complain(error.what());
    } catch (...) {
        Complain("unexpected failure");
    }
    return kExitFailure;
}
