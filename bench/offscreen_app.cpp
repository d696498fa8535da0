#include "bench/offscreen_app.h"

#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One screen of the size a maximised window is measured at, without a frame, at
// the device pixel ratio KESTROVA_BENCH_PIXEL_RATIO gives (1 without it), so that
// a run can measure the chart drawn at a HiDPI screen's resolution.
std::string ScreenConfig()
{
    const QByteArray ratio = qgetenv("KESTROVA_BENCH_PIXEL_RATIO");
    return R"({"windowFrameMargins": false, "screens": [{"name": "bench", "x": 0, "y": 0,
        "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": )" +
           (ratio.isEmpty() ? std::string("1") : ratio.toStdString()) + "}]}";
}

}  // namespace

QApplication& OffscreenApp(const char* programName)
{
    static std::string config = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("kestrova-bench-" + std::to_string(::getpid()) + ".json");
        std::ofstream(path) << ScreenConfig();
        return "offscreen:configfile=" + path.string();
    }();
    static std::string name = programName;
    static std::string platformOption = "-platform";
    static int argc = 3;
    static char* argv[] = {name.data(), platformOption.data(), config.data(), nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    // The platform has read its screens: the file is no longer needed.
    std::filesystem::remove(config.substr(config.find('=') + 1));
    return app;
}
