// The saved added bodies: written with every digit, read back strictly.
#include "core/saved_bodies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kFields = 10;

bool ReadDouble(std::string_view text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::vector<std::string_view> Split(std::string_view line, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(separator, start);
        parts.push_back(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::string SavedBodiesText(const std::vector<AddedBody>& bodies)
{
    std::string text = std::string(kSavedBodiesHeader) + "\n";
    for (const AddedBody& body : bodies) {
        const OrbitalElements& el = body.Elements;
        char numbers[512];
        std::snprintf(numbers, sizeof numbers, "%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g",
                      el.PerihelionDistance, el.Eccentricity, el.InclinationDeg, el.NodeDeg,
                      el.PerihelionArgDeg, el.PerihelionJd, body.EpochJd);
        text += body.Name + "\t" + body.Designation + "\t" + body.SourceFile + "\t" + numbers + "\n";
    }
    return text;
}

bool ParseSavedBodies(std::string_view text, std::vector<AddedBody>& bodies, std::string& error)
{
    bodies.clear();
    if (text.empty()) return true;
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.back().empty()) lines.pop_back();
    if (lines.empty() || lines[0] != kSavedBodiesHeader) {
        error = "its first line is not \"" + std::string(kSavedBodiesHeader) + "\"";
        return false;
    }
    std::vector<AddedBody> read;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string_view> fields = Split(lines[k], '\t');
        const std::string where = "line " + std::to_string(k + 1);
        if (fields.size() != kFields || fields[0].empty()) {
            error = where + " does not hold the " + std::to_string(kFields) + " fields of a body";
            return false;
        }
        AddedBody body;
        body.Name = std::string(fields[0]);
        body.Designation = std::string(fields[1]);
        body.SourceFile = std::string(fields[2]);
        OrbitalElements& el = body.Elements;
        double* numbers[] = {&el.PerihelionDistance, &el.Eccentricity, &el.InclinationDeg,
                             &el.NodeDeg, &el.PerihelionArgDeg, &el.PerihelionJd, &body.EpochJd};
        for (std::size_t f = 0; f < std::size(numbers); ++f) {
            if (!ReadDouble(fields[3 + f], *numbers[f])) {
                error = where + " has a number that does not read: '" + std::string(fields[3 + f]) + "'";
                return false;
            }
        }
        if (!(el.PerihelionDistance > 0) || !(el.Eccentricity >= 0 && el.Eccentricity < 1)) {
            error = where + " holds an orbit the chart cannot draw";
            return false;
        }
        read.push_back(std::move(body));
    }
    bodies = std::move(read);
    return true;
}

std::vector<AddedBody> MergedBodies(std::vector<AddedBody> list, const std::vector<AddedBody>& more)
{
    for (const AddedBody& body : more) {
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&body](const AddedBody& b) { return b.Name == body.Name; });
        if (!known) list.push_back(body);
    }
    return list;
}
