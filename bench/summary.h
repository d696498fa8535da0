#pragma once
// The figures of one benchmark run, each judged against its floor or its time
// budget in a table printed after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A figure and what it is judged by: a ratio to a floor, or an absolute time.
struct Goal {
    std::string Figure;      // benchmark name
    std::string Floor;       // benchmark name of its floor, empty when judged by time
    double MaxRatio = 0;     // figure / floor must not exceed this (when Floor is set)
    double MaxMs = 0;        // figure must stay below this, milliseconds (when Floor is empty)
    double PerIteration = 1; // calls per iteration: the time is divided by it for display
};

// The console reporter, which also keeps the median time of every benchmark.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the goals' table; returns the number of goals missed.
    int PrintSummary(const std::vector<Goal>& goals) const;

private:
    // Median real time per iteration, nanoseconds, by benchmark name.
    std::map<std::string, double> medianNs_;
};

// Repetitions and minimum time every benchmark runs with.
benchmark::internal::Benchmark* Configure(benchmark::internal::Benchmark* b);

// Name of the floor benchmark of a frame size such as "872x778": two copies of
// the whole frame.
std::string FloorName(const std::string& size);
// Name of the floor of a mended tick at that size: two copies of the pixels that
// the ticks of the largest step change.
std::string ChangedFloorName(const std::string& size);

// The benchmarks of each source, registered with the goals that judge them.
void RegisterCoreBenchmarks(std::vector<Goal>& goals);
void RegisterChartBenchmarks(std::vector<Goal>& goals);
void RegisterWindowBenchmarks(std::vector<Goal>& goals);
// Releases the window the window benchmarks made, while the application lives.
void ReleaseWindowBenchmarks();
