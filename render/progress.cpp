// The progress line of a run of many frames.
#include "render/progress.h"

#include <algorithm>
#include <cmath>

namespace {

// Least time between two rewrites of the line.
constexpr auto kInterval = std::chrono::milliseconds(100);
// Columns of the bar.
constexpr int kBarWidth = 24;
constexpr int kPercent = 100;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

std::string Duration(double seconds)
{
    const long s = std::lround(std::max(seconds, 0.0));
    char text[32];
    if (s >= kSecondsPerHour)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / kSecondsPerHour,
                      s / kSecondsPerMinute % kSecondsPerMinute, s % kSecondsPerMinute);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / kSecondsPerMinute,
                      s % kSecondsPerMinute);
    return text;
}

}  // namespace

std::string ProgressText(int done, int total, double elapsedSeconds, int barWidth)
{
    const double part = total > 0 ? static_cast<double>(done) / total : 1.0;
    const int filled = static_cast<int>(part * barWidth);
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), '.');
    line += "] ";
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d/%d frames %3d%%", done, total,
                  static_cast<int>(part * kPercent));
    line += numbers;
    if (done > 0 && elapsedSeconds > 0) {
        const double rate = done / elapsedSeconds;
        std::snprintf(numbers, sizeof numbers, "  %.1f frames/s  %s left", rate,
                      Duration((total - done) / rate).c_str());
        line += numbers;
    }
    return line;
}

ProgressLine::ProgressLine(std::FILE* stream, int total, bool enabled)
    : stream_(stream), total_(total), enabled_(enabled)
{
}

void ProgressLine::Update(int done)
{
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    if (shown_ && now - lastShown_ < kInterval) return;
    lastShown_ = now;
    Show(done);
}

void ProgressLine::Show(int done)
{
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    // "\r" returns to the line's start, ESC [ K clears what a longer line left.
    std::fprintf(stream_, "\r%s\033[K", ProgressText(done, total_, elapsed, kBarWidth).c_str());
    std::fflush(stream_);
    shown_ = true;
}

void ProgressLine::Finish(int done)
{
    if (!enabled_ || finished_) return;
    finished_ = true;
    if (!shown_) return;
    Show(done);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}
