// Kestrova's benchmarks: the chart, the simulation tick and the core routines,
// each figure printed beside its floor (two plain copies of a frame of the same
// size) or its time budget, in a table after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/offscreen_app.h"
#include "bench/summary.h"

namespace {

// Every benchmark runs this many times; the table takes the median of the CPU
// time, which other programs running at the same time disturb less than the
// wall-clock time (all the work is on this one thread).
constexpr int kRepetitions = 3;
// Shortest measuring time of one repetition, seconds.
constexpr double kMinTimeSeconds = 0.3;
constexpr double kNsPerUs = 1e3;
constexpr double kNsPerMs = 1e6;

std::string Microseconds(double ns)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f us", ns / kNsPerUs);
    return text;
}

}  // namespace

benchmark::internal::Benchmark* Configure(benchmark::internal::Benchmark* b)
{
    return b->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->MinTime(kMinTimeSeconds)
        ->Unit(benchmark::kMicrosecond);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.aggregate_name == "median") {
            medianNs_[run.run_name.function_name] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

int SummaryReporter::PrintSummary(const std::vector<Goal>& goals) const
{
    int missed = 0;
    std::printf("\n%-44s %14s %14s %7s  %-16s\n", "figure (median CPU time per call)", "time",
                "floor", "ratio", "goal");
    for (const Goal& goal : goals) {
        const auto figure = medianNs_.find(goal.Figure);
        const auto floor = medianNs_.find(goal.Floor);
        if (figure == medianNs_.end() || (!goal.Floor.empty() && floor == medianNs_.end())) {
            continue;   // filtered out of this run
        }
        const double ns = figure->second / goal.PerIteration;
        std::string floorText;
        char ratioText[16] = "";
        char goalText[32] = "";
        bool met = true;
        if (!goal.Floor.empty()) {
            const double ratio = figure->second / floor->second;
            floorText = Microseconds(floor->second);
            std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
            if (goal.MaxRatio > 0) {
                met = ratio <= goal.MaxRatio;
                std::snprintf(goalText, sizeof goalText, "<= %.1f x floor", goal.MaxRatio);
            }
        } else if (goal.MaxMs > 0) {
            met = ns < goal.MaxMs * kNsPerMs;
            std::snprintf(goalText, sizeof goalText, "< %g ms", goal.MaxMs);
        }
        const char* verdict = goalText[0] == '\0' ? "" : (met ? "met" : "MISSED");
        missed += met ? 0 : 1;
        std::printf("%-44s %14s %14s %7s  %-16s %s\n", goal.Figure.c_str(),
                    Microseconds(ns).c_str(), floorText.c_str(), ratioText, goalText, verdict);
    }
    std::printf("%d goal(s) missed\n", missed);
    std::fflush(stdout);
    return missed;
}

int main(int argc, char** argv)
{
    OffscreenApp(argv[0]);
    std::vector<Goal> goals;
    RegisterCoreBenchmarks(goals);
    RegisterChartBenchmarks(goals);
    RegisterWindowBenchmarks(goals);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ReleaseWindowBenchmarks();
    benchmark::Shutdown();
    reporter.PrintSummary(goals);
    // Missed goals are reported, not failed: the figures depend on the machine.
    return 0;
}
