// kestrova-render: the chart of the Sun and the bodies that orbit it, written
// without a window to PNG files, an animated GIF, a JPEG image, or an SVG or PDF
// file, composed by the same drawing code as the window's frames.
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "render/chart_job.h"
#include "render/elements_option.h"
#include "render/exit_status.h"
#include "render/options.h"
#include "render/output_file.h"
#include "render/platform_start.h"
#include "render/position_output.h"
#include "render/run_signals.h"
#include "render/write_outputs.h"

namespace {

constexpr const char* kProgram = "kestrova-render";

// Asked between frames and after the drawing: a stop signal ends the run
// after the frame in hand.
bool StopRequested() { return StopSignalled(); }

YearMonthDay LocalToday()
{
    const QDate today = QDate::currentDate();
    return YearMonthDay{today.year(), today.month(), today.day()};
}

int Render(const RenderOptions& options)
{
    if (options.Frames > 0 && !FrameWalkFits(options.Date, options.Frames, options.Step)) {
        Complain("the frames would run past the dates the calendar can count (32-bit day and "
                 "year); use fewer --frames or a smaller --step");
        return kExitBadRequest;
    }
    if (const std::string error = ImageSizeError(options); !error.empty()) {
        Complain(error);
        return kExitBadRequest;
    }

    if (StopRequested()) {
        Complain("interrupted; nothing was written");
        return kExitInterrupted;
    }

    // The one output file is opened before any drawing; for numbered frames the
    // first one's folder is tried and left empty again.
    const OutputKind kind = OutputKindOf(options);
    const bool numberedFrames = options.Frames > 0 && kind == OutputKind::Png;
    std::optional<OutputFile> output;
    if (numberedFrames) {
        OutputFile first(OutputName(options, 0));
        if (!first.Start()) {
            Complain(first.Error());
            return kExitBadRequest;
        }
        first.Cancel();
    } else {
        output.emplace(options.Output);
        if (!output->Start()) {
            Complain(output->Error());
            return kExitBadRequest;
        }
    }
    SignalPoint("opened");

    const std::unique_ptr<PlatformSession> platform = StartPlatform(kProgram, [&output] {
        if (output) output->Cancel();
    });

    ChartJob job(options);
    switch (kind) {
    case OutputKind::Svg:
    case OutputKind::Pdf:
        // The bodies' colours are given by the orbit drawing of the vector file itself.
        return WriteVector(options, job, *output, StopRequested);
    case OutputKind::Png:
    case OutputKind::Jpeg:
        if (options.Frames == 0) return WriteSingleImage(options, job, *output, StopRequested);
        return WriteFrames(options, job, nullptr, StopRequested);
    case OutputKind::Gif:
        return WriteFrames(options, job, &*output, StopRequested);
    case OutputKind::Csv:
    case OutputKind::Json:
        return WritePositionTable(options, job, *output, StopRequested);
    }
    return kExitFailure;
}

int Run(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> names = LoadCatalogue(CatalogueText()).Names;
    const ElementsOptions elements = TakeElementsOptions(arguments, names);
    for (const std::string& warning : elements.Warnings) Complain("warning: " + warning);
    if (!elements.Error.empty()) {
        Complain(elements.Error);
        return kExitBadRequest;
    }
    const std::size_t catalogueBodies = names.size();
    for (const AddedBody& body : elements.Bodies) names.push_back(body.Name);
    ParsedArguments parsed = ParseRenderArguments(elements.Rest, names, LocalToday());
    if (!parsed.Error.empty()) {
        Complain(parsed.Error);
        return kExitBadRequest;
    }
    parsed.Options.Added = elements.Bodies;
    if (!elements.BodiesNamed) {
        for (std::size_t k = catalogueBodies; k < parsed.Options.Checked.size(); ++k)
            parsed.Options.Checked[k] = true;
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
    // Before anything is opened or written: every regular file made from here on
    // is a temporary one until it is complete, and a signal only asks the run to
    // stop.
    InstallRunSignals();
    KeepStandardDescriptors();
    SignalPoint("start");
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        Complain(error.what());
    } catch (...) {
        Complain("unexpected failure");
    }
    return kExitFailure;
}
