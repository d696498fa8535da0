// Compares HeliocentricLongitude with ERFA's eraPlan94 daily over 1000–3000 and
// writes the generated table and the report.
//
// Usage: measure_accuracy SOURCE_DIR
//   writes SOURCE_DIR/ephemeris/accuracy_table.h and SOURCE_DIR/docs/accuracy.md
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/longitude_accuracy.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "measure_accuracy: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", path.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure_accuracy SOURCE_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const AccuracyMeasurement m = MeasureLongitudeAccuracy();
    const bool ok = Write(root / "ephemeris" / "accuracy_table.h", AccuracyTableSource(m)) &&
                    Write(root / "docs" / "accuracy.md", AccuracyReport(m));
    return ok ? 0 : 1;
}
