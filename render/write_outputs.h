#pragma once
// The outputs of a kestrova-render run: PNG frames, an animated GIF, one image,
// or an SVG or PDF file, each written through a checked OutputFile.
#include <functional>
#include <string>

#include "render/chart_job.h"
#include "render/options.h"
#include "render/output_file.h"

// Asked between frames and after the drawing: true stops the run.
using StopRequest = std::function<bool()>;

// Prints "kestrova-render: MESSAGE" on standard error.
void Complain(const std::string& message);

// What makes the images of a run too large for their format, checked before
// anything is drawn: a GIF holds at most 65535 pixels a side, a JPEG 65500
// (device pixels, --size times --pixel-ratio). "" when they fit.
std::string ImageSizeError(const RenderOptions& options);

// The file that image number index (0, 1 …) of the run goes to.
std::string OutputName(const RenderOptions& options, int index);

// The images of a run of frames (numbered PNGs, or one GIF to output, already
// started); the orbit layer is drawn here. Returns the exit status, after
// saying what failed.
int WriteFrames(const RenderOptions& options, ChartJob& job, OutputFile* output,
                const StopRequest& stop);

// The one image of a run (PNG or JPEG) to output, already started.
int WriteSingleImage(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                     const StopRequest& stop);

// The chart as SVG or PDF to output, already started.
int WriteVector(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                const StopRequest& stop);
