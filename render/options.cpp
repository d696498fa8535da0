// The command line of kestrova-render.
#include "render/options.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <locale.h>

#include <QCommandLineParser>
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/simulation_date.h"
#include "core/catalogue.h"
#include "core/simulation_date.h"
#include "render/output_file.h"

namespace {

// Digits of a frame number at least.
constexpr int kFrameDigits = 4;
// Ending of the output name that a frame name replaces.
constexpr std::string_view kPngEnding = ".png";
// Accepted forms, as the messages state them.
constexpr const char* kDateForm =
    "expected Y-M-D with whole numbers, astronomical year, e.g. 2026-12-15 or -500-3-1";
constexpr const char* kScaleForm = "expected a positive number of pixels per AU, e.g. 60";
constexpr const char* kPixelRatioForm = "expected a number from 1 to 4, e.g. 2";
// Device pixels per pixel that an image may be drawn at.
constexpr double kSmallestPixelRatio = 1;
constexpr double kLargestPixelRatio = 4;
constexpr const char* kSizeForm = "expected WxH with W and H from 1 to 16384, e.g. 872x778";
constexpr const char* kFramesForm = "expected a whole number of frames from 1 to 1000000";
constexpr const char* kStepForm = "expected a whole number of days from -1461 to 1461";
constexpr const char* kFpsForm = "expected a whole number of frames per second from 1 to 100";
constexpr const char* kJobsForm = "expected a whole number of jobs from 1 to 256";
constexpr const char* kTrailForm = "expected a whole number of days from 0 to 36525";
constexpr const char* kFormatForm = "expected png, gif, svg, pdf, jpg, csv or json";
constexpr const char* kPositionsForm = "expected catalogue or sky";
static_assert(kMaximumSide == 16384 && kMaximumFrames == 1000000 && kStepLimit == 1461 &&
                  kMaximumFps == 100 && kMaximumJobs == 256,
              "the accepted forms above state these limits");

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reads a decimal 32-bit integer ("-" allowed, no "+", no blanks) from the start
// of text; returns the rest, or nothing when no integer that fits is there.
std::optional<std::string_view> ReadInt(std::string_view text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc()) return std::nullopt;
    return text.substr(static_cast<std::size_t>(next - text.data()));
}

// A whole text that is one decimal 32-bit integer.
bool ParseInt(std::string_view text, std::int32_t& value)
{
    const auto rest = ReadInt(text, value);
    return rest && rest->empty();
}

// A whole number from low to high; value is left as it was otherwise.
bool ParseIntIn(std::string_view text, int low, int high, int& value)
{
    std::int32_t read = 0;
    if (!ParseInt(text, read) || read < low || read > high) return false;
    value = read;
    return true;
}

// Y-M-D, each part a 32-bit integer that may carry a "-".
bool ParseDate(std::string_view text, YearMonthDay& date)
{
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    auto rest = ReadInt(text, year);
    if (!rest || !rest->starts_with('-')) return false;
    rest = ReadInt(rest->substr(1), month);
    if (!rest || !rest->starts_with('-')) return false;
    if (!ParseInt(rest->substr(1), day)) return false;
    date = YearMonthDay{year, month, day};
    return true;
}

// The kinds by name, for --format and the output's ending.
struct KindName {
    const char* Name;
    OutputKind Kind;
};
constexpr KindName kKindNames[] = {
    {"png", OutputKind::Png}, {"gif", OutputKind::Gif}, {"svg", OutputKind::Svg},
    {"pdf", OutputKind::Pdf}, {"jpg", OutputKind::Jpeg}, {"jpeg", OutputKind::Jpeg},
    {"csv", OutputKind::Csv}, {"json", OutputKind::Json},
};

std::optional<OutputKind> KindNamed(std::string_view name)
{
    for (const KindName& kind : kKindNames)
        if (SameIgnoringCase(name, kind.Name)) return kind.Kind;
    return std::nullopt;
}

// The ending of a file name without its dot: what follows the last dot of the
// name's last part, unless that part starts with its only dot; "" when none.
std::string_view EndingOf(std::string_view output)
{
    const auto slash = output.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? output : output.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return file.substr(dot + 1);
}

// Whether a number that from_chars found out of range is too large (rather
// than too close to zero): read again in the C locale, it overflows to HUGE_VAL.
bool NumberOverflows(std::string_view text)
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(text);
    return c != nullptr && ::strtod_l(copy.c_str(), nullptr, c) == HUGE_VAL;
}

// A positive number, held at the largest scale.
bool ParseScale(std::string_view text, double& scale)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // A number too large for a double (1e309) is as held as one that fits (1e308).
    if (error == std::errc::result_out_of_range && next == end && NumberOverflows(text))
        value = std::numeric_limits<double>::infinity();
    else if (error != std::errc() || next != end || !std::isfinite(value) || !(value > 0))
        return false;
    scale = std::min(value, kMaximumScale);
    return true;
}

// A pixel ratio: a finite number from 1 to 4.
bool ParsePixelRatio(std::string_view text, double& ratio)
{
    double value = 0;
    if (!ParseScale(text, value) || value < kSmallestPixelRatio || value > kLargestPixelRatio)
        return false;
    ratio = value;
    return true;
}

bool ParseSide(std::string_view text, int& side)
{
    std::int32_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9' || !ParseInt(text, value))
        return false;
    if (value < 1 || value > kMaximumSide) return false;
    side = value;
    return true;
}

// WxH (or WXH).
bool ParseSize(std::string_view text, int& width, int& height)
{
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseSide(text.substr(0, cross), w) || !ParseSide(text.substr(cross + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

// The index of the body whose name or label is text, whatever the case.
std::optional<std::size_t> FindBody(std::string_view text, const std::vector<std::string>& names)
{
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (SameIgnoringCase(text, names[k]) || SameIgnoringCase(text, BodyLabel(names[k])))
            return k;
    }
    return std::nullopt;
}

std::string KnownBodies(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list += BodyLabel(name);
    }
    return list;
}

// default, all, or a comma-separated list of names; the error names the bad part.
bool ParseBodies(std::string_view text, const std::vector<std::string>& names,
                 std::vector<bool>& checked, std::string& error)
{
    std::vector<bool> marks(names.size(), false);
    if (SameIgnoringCase(text, "default")) {
        for (std::size_t k = 0; k < names.size(); ++k)
            marks[k] = CheckedByDefault(static_cast<int>(k));
    } else if (SameIgnoringCase(text, "all")) {
        marks.assign(names.size(), true);
    } else {
        std::size_t start = 0;
        while (true) {
            const auto comma = text.find(',', start);
            const std::string_view item = TrimBlanks(
                text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                    : comma - start));
            if (item.empty()) {
                error = "empty body name in --bodies '" + std::string(text) +
                        "': expected default, all or names separated by commas, e.g. Earth,Halley";
                return false;
            }
            const auto index = FindBody(item, names);
            if (!index) {
                error = "unknown body '" + std::string(item) + "' in --bodies: known bodies are " +
                        KnownBodies(names) +
                        " (or their full names, e.g. 'Comet Halley'), or default or all";
                return false;
            }
            marks[*index] = true;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    checked = std::move(marks);
    return true;
}

std::string BadValue(std::string_view option, std::string_view value, const char* form)
{
    return "bad value '" + std::string(value) + "' for " + std::string(option) + ": " + form;
}

// Applies one option with its value; false (with the error) when the value is wrong.
bool ApplyValue(std::string_view option, std::string_view value,
                const std::vector<std::string>& names, RenderOptions& options, std::string& error)
{
    if (option == "--date") {
        if (!ParseDate(value, options.Date)) error = BadValue(option, value, kDateForm);
    } else if (option == "--scale") {
        if (!ParseScale(value, options.Scale)) error = BadValue(option, value, kScaleForm);
    } else if (option == "--size") {
        if (!ParseSize(value, options.Width, options.Height))
            error = BadValue(option, value, kSizeForm);
    } else if (option == "--pixel-ratio") {
        if (!ParsePixelRatio(value, options.PixelRatio))
            error = BadValue(option, value, kPixelRatioForm);
    } else if (option == "--bodies") {
        ParseBodies(value, names, options.Checked, error);
    } else if (option == "-o" || option == "--output") {
        if (value.empty())
            error = "empty file name for " + std::string(option) +
                    ": expected a file name, e.g. chart.png";
        else
            options.Output = value;
    } else if (option == "--frames") {
        if (!ParseIntIn(value, 1, kMaximumFrames, options.Frames))
            error = BadValue(option, value, kFramesForm);
    } else if (option == "--step") {
        if (!ParseIntIn(value, -kStepLimit, kStepLimit, options.Step))
            error = BadValue(option, value, kStepForm);
    } else if (option == "--fps") {
        if (!ParseIntIn(value, 1, kMaximumFps, options.Fps))
            error = BadValue(option, value, kFpsForm);
    } else if (option == "--format") {
        if (const auto kind = KindNamed(value))
            options.Format = *kind;
        else
            error = BadValue(option, value, kFormatForm);
    } else if (option == "--positions") {
        if (SameIgnoringCase(value, "catalogue"))
            options.Positions = PositionsModel::Catalogue;
        else if (SameIgnoringCase(value, "sky"))
            options.Positions = PositionsModel::Sky;
        else
            error = BadValue(option, value, kPositionsForm);
    } else if (option == "--centre") {
        if (SameIgnoringCase(TrimBlanks(value), "Sun")) {
            options.Centre.reset();
        } else if (const auto index = FindBody(TrimBlanks(value), names)) {
            options.Centre = *index;
        } else {
            error = "unknown body '" + std::string(value) + "' for --centre: known bodies are Sun, " +
                    KnownBodies(names);
        }
    } else if (option == "--distance-scale") {
        if (value == "linear")
            options.Distance = DistanceScale::Linear;
        else if (value == "compressed")
            options.Distance = DistanceScale::Compressed;
        else
            error = BadValue(option, value, "expected linear or compressed");
    } else if (option == "--labels") {
        if (value == "placed")
            options.Labels = LabelLayout::AsPlaced;
        else if (value == "clear")
            options.Labels = LabelLayout::KeepClear;
        else
            error = BadValue(option, value, "expected placed or clear");
    } else if (option == "--trail") {
        if (!ParseIntIn(value, 0, kMaxTrailDays, options.Trail.Days))
            error = BadValue(option, value, kTrailForm);
    } else if (option == "--jobs" || option == "-j") {
        if (!ParseIntIn(value, 1, kMaximumJobs, options.Jobs))
            error = BadValue(option, value, kJobsForm);
    }
    return error.empty();
}

// The options as Qt reads them: names, and a value name for those that take a
// value. Our own checks give the messages.
QList<QCommandLineOption> CommandLineOptions()
{
    const auto withValue = [](QStringList names) {
        return QCommandLineOption(names, QString(), QStringLiteral("value"));
    };
    return {
        withValue({"date"}),         withValue({"scale"}),  withValue({"size"}),
        withValue({"bodies"}),       withValue({"o", "output"}),
        withValue({"format"}),       withValue({"frames"}), withValue({"step"}),
        withValue({"fps"}),          withValue({"j", "jobs"}),   withValue({"positions"}),
        withValue({"centre"}),       withValue({"distance-scale"}), withValue({"labels"}),
        withValue({"pixel-ratio"}),  withValue({"trail"}),
        QCommandLineOption(QStringList{"no-belts"}), QCommandLineOption(QStringList{"sight-lines"}), QCommandLineOption(QStringList{"q", "quiet"}),
        QCommandLineOption(QStringList{"h", "help"}), QCommandLineOption(QStringList{"version"}),
    };
}

// The option as it was written: "-o" for a one-letter name, "--date" otherwise.
std::string Spelled(const QString& name)
{
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

// The first of the names of the option that name is one of ("output" for "o").
QString FirstName(const QString& name)
{
    for (const QCommandLineOption& option : CommandLineOptions())
        if (option.names().contains(name)) return option.names().front();
    return name;
}

bool TakesValue(const QString& name)
{
    for (const QCommandLineOption& option : CommandLineOptions())
        if (option.names().contains(name)) return !option.valueName().isEmpty();
    return false;
}

// What a failed reading of Qt's says in our words: an unknown option, or the
// option that Qt quotes in its message, given a value it does not take or
// missing its value at the end.
std::string ReadingError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) return "unknown option '" + Spelled(unknown.front()) + "' (see --help)";
    const QString text = parser.errorText();
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.indexOf(QLatin1Char('\''), open + 1);
    if (open < 0 || close < 0) return text.toStdString();
    const QString written = text.mid(open + 1, close - open - 1);
    QString name = written;
    while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
    return "option " + written.toStdString() +
           (TakesValue(name) ? " needs a value (see --help)" : " takes no value");
}

// How the options go together; "" when they do.
std::string CombinationError(const QCommandLineParser& parser, const RenderOptions& options)
{
    const OutputKind kind = OutputKindOf(options);
    if (!options.Format && !OutputKindOfName(options.Output))
        return "unknown ending '." + std::string(EndingOf(options.Output)) + "' of '" +
               options.Output +
               "': name a .png, .gif, .svg, .pdf, .jpg, .csv or .json file, or give --format";
    if (options.Frames > 0 && kind != OutputKind::Png && kind != OutputKind::Gif &&
        kind != OutputKind::Csv && kind != OutputKind::Json)
        return "--frames needs a .png, .gif, .csv or .json output: an SVG, PDF or JPEG file "
               "holds one chart";
    if (options.Output != kStandardOutput && options.Output.back() == '/')
        return "-o '" + options.Output + "' names a folder: expected a file name, e.g. " +
               options.Output + "chart.png";
    if (options.Frames > 0 && kind == OutputKind::Png && options.Output == kStandardOutput)
        return "--frames cannot send PNG frames to standard output: give -o a file name "
               "(or --format gif for one animation)";
    if (parser.isSet(QStringLiteral("fps")) && kind != OutputKind::Gif)
        return "--fps needs a GIF output: it sets the rate of an animation "
               "(-o FILE.gif or --format gif)";
    if (parser.isSet(QStringLiteral("step")) && options.Frames == 0)
        return "--step needs --frames: it sets the days from one frame to the next";
    return {};
}

}  // namespace

std::optional<OutputKind> OutputKindOfName(const std::string& output)
{
    if (output == kStandardOutput) return OutputKind::Png;
    const std::string_view ending = EndingOf(output);
    if (ending.empty()) return OutputKind::Png;
    return KindNamed(ending);
}

OutputKind OutputKindOf(const RenderOptions& options)
{
    if (options.Format) return *options.Format;
    return OutputKindOfName(options.Output).value_or(OutputKind::Png);
}

// Qt reads the command line (long options with "=" or a following value,
// bundled short options, "--"); every value is then checked here, in the order
// the options were given.
ParsedArguments ParseRenderArguments(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& names,
                                     const YearMonthDay& today)
{
    ParsedArguments parsed;
    RenderOptions& options = parsed.Options;
    options.Date = today;
    options.Scale = kStartScale;
    ParseBodies("default", names, options.Checked, parsed.Error);

    QCommandLineParser parser;
    parser.addOptions(CommandLineOptions());
    QStringList list{QStringLiteral("kestrova-render")};
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    if (!parser.parse(list)) {
        parsed.Error = ReadingError(parser);
        return parsed;
    }

    // Each name's values in the order given, taken one by one as the name recurs.
    // Qt gives an option's values under each of its names (-o and --output
    // alike): counted under its first name, so that they are taken in turn.
    QHash<QString, int> used;
    for (const QString& name : parser.optionNames()) {
        if (!TakesValue(name)) {
            if (name == "no-belts") {
                options.Belts = false;
            } else if (name == "sight-lines") {
                options.Trail.SightLines = true;
            } else if (name == "q" || name == "quiet") {
                options.Quiet = true;
            } else {
                parsed.Request = name == "version" ? RenderRequest::Version : RenderRequest::Help;
                return parsed;
            }
            continue;
        }
        const QStringList values = parser.values(name);
        const int k = used[FirstName(name)]++;
        const std::string value = k < values.size() ? values[k].toStdString() : std::string();
        if (!ApplyValue(Spelled(name), value, names, options, parsed.Error)) return parsed;
    }
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        parsed.Error = "unexpected argument '" + positional.front().toStdString() +
                       "': the output file is given with -o FILE (see --help)";
        return parsed;
    }
    parsed.Error = CombinationError(parser, options);
    if (parsed.Error.empty() && options.Centre &&
        (options.Checked.size() <= *options.Centre || !options.Checked[*options.Centre])) {
        parsed.Error = "--centre " + BodyLabel(names[*options.Centre]) +
                       ": the body is not drawn; add it to --bodies";
    }
    return parsed;
}

std::string FrameFileName(const std::string& output, int frame, int frames)
{
    std::string stem = output;
    const std::size_t stemLength = stem.size() - std::min(stem.size(), kPngEnding.size());
    if (SameIgnoringCase(std::string_view(stem).substr(stemLength), kPngEnding))
        stem.resize(stemLength);

    const std::string number = std::to_string(frame);
    const std::size_t digits =
        std::max<std::size_t>(kFrameDigits, std::to_string(std::max(frames, frame)).size());
    return stem + "-" + std::string(digits - std::min(digits, number.size()), '0') + number +
           std::string(kPngEnding);
}

bool FrameWalkFits(const YearMonthDay& start, int frames, int step)
{
    return DateWalkFits(start, std::max(frames, 1) - 1, step);
}

std::string UsageText()
{
    return "Usage: kestrova-render [OPTION]...\n"
           "Draws the chart of the Sun and the bodies that orbit it, pixel for pixel as\n"
           "the Kestrova window shows it, without a display: into a PNG image, numbered\n"
           "PNG frames, an animated GIF, or an SVG or PDF file of shapes and text.\n"
           "\n"
           "  --date Y-M-D        date of the chart, astronomical year (0 is 1 BC, -500 is\n"
           "                      501 BC); before 15 October 1582 a Julian-calendar date\n"
           "                      (default: today, from the local clock)\n"
           "  --scale PX_PER_AU   pixels per astronomical unit, a positive number; values\n"
           "                      above 500 are held at 500 (default: 60)\n"
           "  --size WxH          image size in pixels, each 1 to 16384 (default: 872x778)\n"
           "  --pixel-ratio R     draw at R device pixels per pixel, 1 to 4: the image is R\n"
           "                      times the size, every length times R, lines one pixel\n"
           "                      wide (PNG, GIF and JPEG; default: 1)\n"
           "  --bodies LIST       default (the eight planets and Churyumov), all, or names\n"
           "                      separated by commas, full or short, in any case:\n"
           "                      Earth,Halley,2001 FR85\n"
           "  --elements FILE     add the bodies of an orbit file for this run (the MPC's\n"
           "                      comet file or MPCORB layout); repeatable; --bodies\n"
           "                      and --centre can name them, drawn when --bodies is\n"
           "                      not given; a rejected line is a warning\n"
           "  --no-belts          leave out the asteroid and Kuiper belt rings\n"
           "  --positions MODEL   catalogue (the catalogue's flat orbits) or sky (planets\n"
           "                      by plan94 and VSOP87, small bodies from published\n"
           "                      elements, shown projected on the ecliptic)\n"
           "                      (default: catalogue)\n"
           "  --centre NAME       the body on the middle of the image, a name as --bodies\n"
           "                      takes it and among the drawn bodies, or Sun; with\n"
           "                      --frames it stays there in every frame (default: Sun)\n"
           "  --distance-scale linear|compressed\n"
           "                      compressed: linear within 1 AU of the Sun, then\n"
           "                      SCALE*(1 + ln r) pixels at r AU, with faint distance\n"
           "                      rings (default: linear)\n"
           "  --trail DAYS        each drawn body's path over the DAYS before each image's\n"
           "                      date, older parts fainter; seen from the --centre body\n"
           "                      when there is one (0 to 36525; default: 0, none)\n"
           "  --sight-lines       with --centre, a faint line from that body to each\n"
           "                      drawn body\n"
           "  --labels placed|clear\n"
           "                      clear: labels moved (with a leader line) or left out\n"
           "                      so that none covers a marker or another label\n"
           "                      (default: placed, each below its marker)\n"
           "  -o, --output FILE   the file to write, its kind by its ending: .png, .gif an\n"
           "                      animation, .svg or .pdf the chart as shapes, .jpg, .csv\n"
           "                      or .json the table of the positions shown (a row per\n"
           "                      body and date: longitude, latitude, distance, pixel);\n"
           "                      - for standard output (default: chart.png)\n"
           "  --format KIND       png, gif, svg, pdf, jpg, csv or json, whatever the ending\n"
           "  --frames N          N frames (1 to 1000000), the first at --date: into one\n"
           "                      FILE.gif, or PNG files FILE-0001.png, FILE-0002.png ...\n"
           "                      (FILE without .png), or every date's rows in one table\n"
           "  --step DAYS         with --frames, days from one frame to the next, -1461 to\n"
           "                      1461, stepped\n"
           "                      day by day as the window's simulation steps (default: 1)\n"
           "  --fps N             frames per second of a GIF, 1 to 100 (default: 25); some\n"
           "                      viewers slow frames above 50\n"
           "  -j, --jobs N        frames made at once, 1 to 256 (default: one per core);\n"
           "                      fewer when the free memory would not hold them\n"
           "  -q, --quiet         no progress bar (it is shown only on a terminal)\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Memory: one image takes about 4 bytes a pixel (16384x16384: 1.1 GB); frames\n"
           "about 12 with one job and 7 more for each further job (a GIF about 21, and\n"
           "up to 8 more a job).\n"
           "\n"
           "Exit status: 0 when every image was written; 2 for a wrong argument or an\n"
           "output that cannot be opened (nothing is written); 1 for a write that failed\n"
           "or any other failure (complete frames stay, no partial file is left); 130\n"
           "when interrupted by SIGINT, SIGTERM or SIGHUP (the same).\n";
}
