// --elements FILE: orbit files read before the other options.
#include "render/elements_option.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kOption = "--elements";

// The file's name without its folder, for the tooltip and the table.
std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads one file into the run; false with the error when nothing can be added.
bool ReadFile(const std::string& path, std::vector<std::string>& taken, ElementsOptions& out)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                &std::fclose);
    if (!file) {
        out.Error = "--elements " + path + ": " + std::strerror(errno);
        return false;
    }
    const OrbitFile read = ReadOrbitStream(file.get());
    if (!read.Refused.empty()) {
        out.Error = "--elements " + path + ": " + read.Refused;
        return false;
    }
    // The file's warnings in the order of its lines.
    std::vector<RejectedLine> warnings = read.Rejected;
    const std::int64_t unlisted = read.RejectedCount - static_cast<std::int64_t>(read.Rejected.size());
    std::size_t added = 0;
    std::size_t copies = 0;
    for (const OrbitRecord& record : read.Bodies) {
        AddedBody body;
        std::string why;
        if (!AddedBodyOf(record, BaseName(path), body, why)) {
            warnings.push_back({record.Line, why});
            continue;
        }
        const auto same = [&body](const AddedBody& b) { return SameBody(b, body); };
        if (std::any_of(out.Bodies.begin(), out.Bodies.end(), same)) {
            warnings.push_back({record.Line, "already added"});
            ++copies;
            continue;
        }
        body.Name = FreeName(body.Name, taken);
        taken.push_back(body.Name);
        out.Bodies.push_back(std::move(body));
        ++added;
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const RejectedLine& a, const RejectedLine& b) { return a.Line < b.Line; });
    for (const RejectedLine& warning : warnings)
        out.Warnings.push_back(path + ":" + std::to_string(warning.Line) + ": " + warning.Reason);
    if (unlisted > 0)
        out.Warnings.push_back(path + ": " + std::to_string(unlisted) + " more rejected lines");
    if (added == 0 && copies == 0) {
        out.Error = "--elements " + path + ": no line holds an orbit the chart can draw";
        return false;
    }
    return true;
}

}  // namespace

ElementsOptions TakeElementsOptions(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& names)
{
    ElementsOptions out;
    std::vector<std::string> taken = names;
    const std::string joined = std::string(kOption) + "=";
    bool optionsEnded = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (optionsEnded || argument.rfind("-", 0) != 0) {
            out.Rest.push_back(argument);
            continue;
        }
        if (argument == "--") optionsEnded = true;
        if (argument == "--bodies" || argument.rfind("--bodies=", 0) == 0) out.BodiesNamed = true;
        std::string path;
        if (argument == kOption) {
            if (k + 1 == arguments.size()) {
                out.Error = "--elements needs an orbit file";
                return out;
            }
            path = arguments[++k];
        } else if (argument.rfind(joined, 0) == 0) {
            path = argument.substr(joined.size());
        } else {
            out.Rest.push_back(argument);
            continue;
        }
        if (!ReadFile(path, taken, out)) return out;
    }
    return out;
}
