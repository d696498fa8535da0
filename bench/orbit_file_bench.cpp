// The orbit file reader over a generated file of MPCORB's shape and size
// (tools/make_mpcorb): 1.4 million lines, read from the disk as the window and
// kestrova-render read a file, on all the cores. The goal is at most 1.5 s a read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/orbit_file.h"
#include "tools/generated_mpcorb.h"

namespace {

constexpr std::int64_t kMpcorbLines = 1400000;

void ReadGeneratedMpcorb(benchmark::State& state)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr || !WriteGeneratedMpcorb(file, state.range(0))) {
        state.SkipWithError("the generated file could not be written");
        return;
    }
    for (auto _ : state) {
        std::rewind(file);
        const OrbitFile read = ReadOrbitStream(file);
        if (static_cast<std::int64_t>(read.Bodies.size()) != state.range(0)) {
            state.SkipWithError("not every generated line was read");
            break;
        }
        benchmark::DoNotOptimize(read.Bodies.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(file);
}

}  // namespace

BENCHMARK(ReadGeneratedMpcorb)
    ->Arg(kMpcorbLines)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // the reading threads all count
    ->UseRealTime();

BENCHMARK_MAIN();
