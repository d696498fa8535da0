#include "bench/offscreen_app.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One screen of the size a maximised window is measured at, without a frame.
constexpr const char* kScreenConfig =
    R"({"windowFrameMargins": false, "screens": [{"name": "bench", "x": 0, "y": 0,
        "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

}  // namespace

QApplication& OffscreenApp(const char* programName)
{
    static std::string config = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("kestrova-bench-" + std::to_string(::getpid()) + ".json");
        std::ofstream(path) << kScreenConfig;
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
