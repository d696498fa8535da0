// kestrova-render: the chart of the Sun and the bodies that orbit it, written
// without a window to PNG files, an animated GIF, a JPEG image, or an SVG or PDF
// file, composed by the same drawing code as the window's frames.
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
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
#include "render/write_outputs.h"

namespace {

constexpr const char* kProgram = "kestrova-render";

// Set by SIGINT and SIGTERM: the run stops after the frame in hand.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestStop(int) { stopRequested.store(true); }

bool StopRequested() { return stopRequested.load(); }

YearMonthDay LocalToday()
{
    const QDate today = QDate::currentDate();
    return YearMonthDay{today.year(), today.month(), today.day()};
}

int Render(const RenderOptions& options)
{
    // From here on an interrupt is ours to handle: every regular file made below
    // is a temporary one until it is complete. A file grown past the size limit
    // is a write that fails (File too large), not the end of the process.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGXFSZ, SIG_IGN);

    if (options.Frames > 0 && !FrameWalkFits(options.Date, options.Frames, options.Step)) {
        Complain("the frames would run past the dates the calendar can count (32-bit day and "
                 "year); use fewer --frames or a smaller --step");
        return kExitBadRequest;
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
        return WritePositionTable(options, job, *output);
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
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        Complain(error.what());
    } catch (...) {
        Complain("unexpected failure");
    }
    return kExitFailure;
}
