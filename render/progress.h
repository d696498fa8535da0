#pragma once
// The progress line of a run of many frames: one line on a terminal that
// rewrites itself, with a bar, the frames done of all, percent, frames per
// second and the time left.
#include <chrono>
#include <cstdio>
#include <string>

// The line's text after done of total frames, elapsed seconds after the start
// (rate and time left are left out until a frame is done and time has passed).
// Given width, the columns of the bar.
std::string ProgressText(int done, int total, double elapsedSeconds, int barWidth);

class ProgressLine {
public:
    // Shows nothing unless enabled.
    ProgressLine(std::FILE* stream, int total, bool enabled);
    // Frames done so far; the line is rewritten at most every tenth of a second.
    void Update(int done);
    // The last state and the end of the line (once); only after a line was shown.
    void Finish(int done);

private:
    using Clock = std::chrono::steady_clock;
    void Show(int done);

    std::FILE* stream_;
    int total_;
    bool enabled_;
    bool shown_ = false;
    bool finished_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_{};
};
