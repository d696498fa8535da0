#pragma once
// The command line of kestrova-render: what it asks for, read without side
// effects, with one clear message for the first argument that is wrong.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/added_body.h"
#include "core/calendar.h"
#include "core/label_layout.h"
#include "core/placement.h"
#include "core/scene.h"

// The size of the window's chart: the paint box of the designed window, pixels.
inline constexpr int kDefaultWidth = 872;
inline constexpr int kDefaultHeight = 778;
// Largest width or height of an image, pixels.
inline constexpr int kMaximumSide = 16384;
// Most frames of one run (a million images is hours of drawing already).
inline constexpr int kMaximumFrames = 1000000;
// Frames per second of an animation: the default and the accepted range.
inline constexpr int kDefaultFps = 25;
inline constexpr int kMaximumFps = 100;
// Most parallel jobs that may be asked for.
inline constexpr int kMaximumJobs = 256;

// The kinds of file written: PNG (one image or numbered frames), an animated
// GIF, the chart as shapes in SVG or PDF, one JPEG image, or the table of the
// positions shown as CSV or JSON.
enum class OutputKind { Png, Gif, Svg, Pdf, Jpeg, Csv, Json };

// What one run renders.
struct RenderOptions {
    YearMonthDay Date;                    // the date of the (first) image, 32-bit parts
    double Scale = 0;                     // pixels per AU, positive, at most 500
    int Width = kDefaultWidth;            // pixels
    int Height = kDefaultHeight;          // pixels
    double PixelRatio = 1;                // device pixels per pixel, 1 to 4: the image is
                                          // this many times the size, drawn at that resolution
    std::vector<bool> Checked;            // one per catalogue body
    bool Belts = true;                    // draw the asteroid and Kuiper belt rings
    PositionsModel Positions = PositionsModel::Catalogue;  // how the bodies are placed
    std::string Output = "chart.png";     // the image, or the pattern of the frames; "-" stdout
    std::optional<OutputKind> Format;     // --format; else the output's ending decides
    int Frames = 0;                       // 0: one image; else numbered PNGs or one GIF
    int Step = 1;                         // days from one frame to the next
    int Fps = kDefaultFps;                // frames per second of an animation
    int Jobs = 0;                         // 0: as many as the machine has cores
    bool Quiet = false;                   // no progress line
    std::optional<std::size_t> Centre;    // catalogue index of the body kept on the
                                          // middle pixel of every image; none: the Sun
    DistanceScale Distance = DistanceScale::Linear;
    LabelLayout Labels = LabelLayout::AsPlaced;
    TrailOptions Trail;                   // --trail and --sight-lines
    // Bodies of --elements files, after the catalogue's (render/elements_option.h).
    std::vector<AddedBody> Added;
    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

// The kind a file name's ending names, in any case: .png, .gif, .svg, .pdf, .jpg,
// .jpeg, .csv or .json; PNG for a name without an ending and for "-"; nothing for any other
// ending.
std::optional<OutputKind> OutputKindOfName(const std::string& output);

// The kind a run writes: --format when given, else the output's ending.
OutputKind OutputKindOf(const RenderOptions& options);

enum class RenderRequest { Render, Help, Version };

// The outcome of reading the command line.
struct ParsedArguments {
    RenderRequest Request = RenderRequest::Render;
    RenderOptions Options;
    std::string Error;   // empty unless an argument is wrong: then one line, no newline
};

// Reads the arguments of kestrova-render (without the program name) with Qt's
// command-line reader, then checks every value and how the options go together.
//
// Given:  arguments  the command-line arguments
//         names      the catalogue's body names, in catalogue order
//         today      the date used when --date is not given
// Returns the options, a request for help or the version, or an error.
//
// Notes:
//  1. Options are read in order; the first wrong one, --help or --version ends
//     the reading. A later repetition of an option replaces the earlier value.
//  2. Options with a value take it as the next argument or after "=" (--date=…),
//     the short -o also joined to it (-ochart.png); "--" ends the options.
//  3. The output kind comes from --format or the output's ending; an unknown
//     ending, --frames with a kind that holds one chart or with PNG frames to
//     standard output, --fps without a GIF and --step without --frames are errors.
//  4. Bodies are matched by catalogue name or label ("Comet Halley" or "Halley"),
//     whatever their case, with blanks round each name ignored; so is the body
//     of --centre, which must be among the drawn bodies (or be "Sun").
ParsedArguments ParseRenderArguments(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& names,
                                     const YearMonthDay& today);

// The file name of frame number frame (1 … frames): the output name without a
// ".png" ending, "-", the number with at least four digits (more when frames
// needs them, so that the names sort), and ".png". "anim.png", 2, 3 → "anim-0002.png".
std::string FrameFileName(const std::string& output, int frame, int frames);

// True when the frames' walk, frames − 1 ticks of step days from start, stays
// within the range the calendar can count (see DateWalkFits).
bool FrameWalkFits(const YearMonthDay& start, int frames, int step);

// The text of --help.
std::string UsageText();
