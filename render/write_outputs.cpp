// The outputs of a kestrova-render run.
#include "render/write_outputs.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>
#include <vector>

#include "core/calendar.h"
#include "render/exit_status.h"
#include "render/gif_writer.h"
#include "render/job_sizing.h"
#include "render/ordered_jobs.h"
#include "render/png_encoding.h"
#include "render/progress.h"
#include "render/run_signals.h"
#include "render/vector_output.h"

namespace {

constexpr const char* kProgram = "kestrova-render";
// Qt's image format plugin of a JPEG file.
constexpr const char* kJpegFormat = "jpeg";
// The largest side of an image each format can hold, device pixels: GIF's
// logical screen has 16-bit sides, libjpeg refuses more than JPEG_MAX_DIMENSION.
constexpr int kLargestGifSide = 65535;
constexpr int kLargestJpegSide = 65500;

std::string NotEnoughMemory(const ChartJob& job)
{
    return "not enough memory for images of " + std::to_string(job.ImageWidth()) + "x" +
           std::to_string(job.ImageHeight()) + " pixels";
}

std::string FramesWritten(int k)
{
    return std::to_string(k) + (k == 1 ? " frame was" : " frames were") + " written";
}

// The day numbers of the run's images (ChartJob::WalkDates).
std::vector<double> DayNumbers(const RenderOptions& options, const ChartJob& job, int images)
{
    std::vector<double> days;
    days.reserve(static_cast<std::size_t>(images));
    job.WalkDates(options, images, [&days](const Scene& scene, const FieldDate&) {
        days.push_back(scene.DayNumber);
        return true;
    });
    return days;
}

double FirstDay(const RenderOptions& options)
{
    return JulianDay(static_cast<int>(options.Date.Year), options.Date.Month, options.Date.Day);
}

// One job's product: an encoded PNG, or the frame itself for the animation.
struct FrameResult {
    bool Ok = false;
    QByteArray Png;
    QImage Frame;
};

// Writes one PNG frame whole; returns the error, or "".
std::string WriteFrameFile(const QByteArray& png, const std::string& name)
{
    OutputFile file(name);
    if (!file.Start()) return file.Error();
    if (file.write(png) != png.size() || !file.Commit()) {
        file.Cancel();
        return file.Error();
    }
    return {};
}

}  // namespace

void Complain(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, OneLine(message).c_str());
}

std::string ImageSizeError(const RenderOptions& options)
{
    const OutputKind kind = OutputKindOf(options);
    const int largest = kind == OutputKind::Gif    ? kLargestGifSide
                        : kind == OutputKind::Jpeg ? kLargestJpegSide
                                                   : 0;
    if (largest == 0) return {};
    Scene scene;
    scene.Width = options.Width;
    scene.Height = options.Height;
    scene.View.PixelRatio = options.PixelRatio;
    if (scene.DeviceWidth() <= largest && scene.DeviceHeight() <= largest) return {};
    return "--size " + std::to_string(options.Width) + "x" + std::to_string(options.Height) +
           " at --pixel-ratio " + QString::number(options.PixelRatio).toStdString() + " is " +
           std::to_string(scene.DeviceWidth()) + "x" + std::to_string(scene.DeviceHeight()) +
           " pixels: a " + (kind == OutputKind::Gif ? "GIF" : "JPEG") + " image holds at most " +
           std::to_string(largest) + " a side";
}

std::string OutputName(const RenderOptions& options, int index)
{
    if (options.Frames == 0 || OutputKindOf(options) != OutputKind::Png) return options.Output;
    return FrameFileName(options.Output, index + 1, options.Frames);
}

namespace {

// What an interrupted run says of its one output file: a file written directly
// (standard output, a pipe) may have had some or all of it.
std::string InterruptedOutput(const OutputFile& output, bool whole)
{
    if (!output.Direct() || output.BytesWritten() == 0) return "interrupted; nothing was written";
    if (whole) return "interrupted; '" + output.Name() + "' had already been written whole";
    return "interrupted; '" + output.Name() + "' got only its first " +
           std::to_string(output.BytesWritten()) + " bytes";
}

// Ends the one file of a single image or a vector chart: dropped when the run
// was interrupted or the writing failed (the failure named by `what` when the
// file itself did not fail), kept otherwise. Returns the exit status.
int FinishSingleOutput(const RenderOptions& options, OutputFile& output, bool written,
                       const StopRequest& stop, const char* what)
{
    if (stop()) {
        const std::string message = InterruptedOutput(output, written);
        output.Cancel();
        Complain(message);
        return kExitInterrupted;
    }
    if (!written || !output.Commit()) {
        output.Cancel();
        Complain(output.Failed() ? output.Error()
                                 : "cannot write '" + options.Output + "': " + what);
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

int WriteFrames(const RenderOptions& options, ChartJob& job, OutputFile* output,
                const StopRequest& stop)
{
    if (!job.DrawOrbits()) {
        Complain(NotEnoughMemory(job));
        return kExitFailure;
    }
    const int images = std::max(options.Frames, 1);
    const int jobs = ChooseJobs(options.Jobs, QThread::idealThreadCount(), images, job.ImageWidth(),
                                job.ImageHeight(), AvailableMemory());
    const std::vector<double> days = DayNumbers(options, job, images);

    std::unique_ptr<GifAnimation> animation;
    if (output != nullptr)
        animation = std::make_unique<GifAnimation>(*output, job.ImageWidth(), job.ImageHeight(),
                                                   options.Fps, images > 1, job.SolidColours());

    ProgressLine progress(stderr, images,
                          !options.Quiet && images > 1 && isatty(STDERR_FILENO) == 1);
    std::string failure;
    const std::function<std::unique_ptr<ChartJob::Composer>()> makeComposer = [&job] {
        return std::make_unique<ChartJob::Composer>(job);
    };
    const std::function<FrameResult(ChartJob::Composer&, int)> produce =
        [&](ChartJob::Composer& composer, int k) {
            FrameResult result;
            try {
                if (!composer.Ready()) return result;
                const QImage& frame = composer.Compose(days[static_cast<std::size_t>(k)]);
                if (animation) {
                    result.Frame = frame.copy();
                    result.Ok = !result.Frame.isNull();
                } else {
                    result.Png = EncodePng(frame, &job.Background());
                    result.Ok = !result.Png.isEmpty();
                }
            } catch (const std::exception&) {
                result.Ok = false;
            }
            return result;
        };
    const std::function<bool(int, FrameResult&)> consume = [&](int k, FrameResult& result) {
        if (!result.Ok) {
            failure = NotEnoughMemory(job);
            return false;
        }
        if (animation) {
            if (animation->AddFrame(result.Frame)) {
                SignalPoint("frame");
                return true;
            }
            failure = output->Failed() ? output->Error()
                                       : "cannot write '" + options.Output +
                                             "': " + animation->Error().toStdString();
            return false;
        }
        if (std::string error = WriteFrameFile(result.Png, OutputName(options, k));
            !error.empty()) {
            failure = error + " (" + FramesWritten(k) + " before it)";
            return false;
        }
        SignalPoint("frame");
        return true;
    };
    int done = 0;
    JobsEnd end = RunInOrder<ChartJob::Composer, FrameResult>(
        images, jobs, makeComposer, produce, consume, stop, [&](int consumed) {
            done = consumed;
            progress.Update(consumed);
        });

    if (end == JobsEnd::Done && animation && (!animation->Finish() || !output->Commit())) {
        failure = output->Failed() ? output->Error()
                                   : "cannot write '" + options.Output +
                                         "': " + animation->Error().toStdString();
        end = JobsEnd::Failed;
    }
    // A write cut short by a stop signal is the stop, not a failure.
    if (end == JobsEnd::Failed && stop()) end = JobsEnd::Stopped;
    const bool oneFile = animation != nullptr;
    animation.reset();   // its last words go to a file that is dropped anyway
    const std::string interrupted =
        oneFile ? InterruptedOutput(*output, false) : "interrupted; " + FramesWritten(done);
    if (end != JobsEnd::Done && output != nullptr) output->Cancel();
    progress.Finish(done);
    switch (end) {
    case JobsEnd::Done:
        return kExitSuccess;
    case JobsEnd::Failed:
        Complain(failure);
        return kExitFailure;
    case JobsEnd::Stopped:
        Complain(interrupted);
        return kExitInterrupted;
    }
    return kExitFailure;
}

int WriteSingleImage(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                     const StopRequest& stop)
{
    const QImage image = job.DrawSingle(FirstDay(options));
    if (image.isNull()) {
        output.Cancel();
        Complain(NotEnoughMemory(job));
        return kExitFailure;
    }
    SignalPoint("drawn");
    if (stop()) {
        output.Cancel();
        Complain("interrupted; nothing was written");
        return kExitInterrupted;
    }
    bool written = false;
    if (OutputKindOf(options) == OutputKind::Jpeg) {
        // Encoded in memory (a fraction of the image's size), so that a write
        // that fails is ours to report rather than the JPEG library's.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, kJpegFormat);
        written = writer.write(image) && output.write(buffer.data()) == buffer.data().size();
    } else {
        written = WritePng(image, output);
    }
    return FinishSingleOutput(options, output, written, stop, "the encoder failed");
}

int WriteVector(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                const StopRequest& stop)
{
    const YearMonthDay& d = options.Date;
    const QString title =
        QStringLiteral("Kestrova chart of %1-%2-%3").arg(d.Year).arg(d.Month).arg(d.Day);
    const VectorFormat format =
        OutputKindOf(options) == OutputKind::Svg ? VectorFormat::Svg : VectorFormat::Pdf;
    const bool drawn = WriteVectorChart(format, job.On(FirstDay(options)), output, title);
    return FinishSingleOutput(options, output, drawn, stop, "the drawing failed");
}
