// The core routines a tick and a frame lean on: planet longitudes, day numbers,
// the date walk, and the build-time read of the About window.
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/build_time.h"
#include "bench/summary.h"
#include "ephemeris/XAstro.h"
#include "ephemeris/sky.h"
#include "core/calendar.h"
#include "core/catalogue.h"

namespace {

// The largest step of a tick, days.
constexpr int kLargestStep = 1461;
// Days one iteration moves the day on.
constexpr double kDayIncrement = 17.25;
// Iterations after which the sky model's benchmarks start their days again, so
// that they stay within the years of the theory they measure (48 years).
constexpr int kSkyDaysPerRound = 1024;

const std::array<std::string, 8> kPlanets = {"Mercury", "Venus",  "Earth",  "Mars",
                                             "Jupiter", "Saturn", "Uranus", "Neptune"};

void HeliocentricLongitudeOfEightPlanets(benchmark::State& state)
{
    double day = JulianDay(2000, 1, 1);
    for (auto _ : state) {
        for (const std::string& planet : kPlanets) {
            benchmark::DoNotOptimize(HeliocentricLongitude(planet, day));
        }
        day += kDayIncrement;
    }
}

// The sky model for every catalogue body, as a tick of the simulation asks for
// it: plan94 for the eight planets (the days from 2000), Kepler's equation for
// the small bodies.
void SkyPositionsOfTheCatalogue(benchmark::State& state)
{
    const std::vector<std::string>& text = CatalogueText();
    std::vector<std::string> names;
    for (std::size_t k = 0; k < text.size(); k += 6) {
        names.push_back(text[k]);
    }
    const double start = JulianDay(2000, 1, 1);
    int tick = 0;
    for (auto _ : state) {
        const double day = start + tick * kDayIncrement;
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(SkyPositionOf(name, day));
        }
        tick = (tick + 1) % kSkyDaysPerRound;
    }
}

// The eight planets in the sky model, the days from the start of a year:
// plan94 within 1000–3000, libnova's VSOP87 beyond.
void SkyPositionsOfEightPlanets(benchmark::State& state, int year)
{
    const double start = JulianDay(year, 1, 1);
    int tick = 0;
    for (auto _ : state) {
        const double day = start + tick * kDayIncrement;
        for (const std::string& planet : kPlanets) {
            benchmark::DoNotOptimize(SkyPositionOf(planet, day));
        }
        tick = (tick + 1) % kSkyDaysPerRound;
    }
}

void JulianDayOfADate(benchmark::State& state)
{
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JulianDay(2000, 3, day));
        day = day % 28 + 1;
    }
}

void StepDateOverOneLargestStep(benchmark::State& state)
{
    int day = 1;
    int month = 1;
    int year = 2000;
    for (auto _ : state) {
        for (int k = 0; k < kLargestStep; ++k) {
            ++day;
            StepDate(day, month, year);
        }
        benchmark::DoNotOptimize(year);
    }
}

void ReadBuildTimeOfThisExecutable(benchmark::State& state)
{
    std::string self(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (ReadBuildTime(self) == 0) {
        state.SkipWithError("this executable carries no build time");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadBuildTime(self));
    }
}

}  // namespace

void RegisterCoreBenchmarks(std::vector<Goal>& goals)
{
    Configure(benchmark::RegisterBenchmark("HeliocentricLongitude (8 planets)",
                                           HeliocentricLongitudeOfEightPlanets));
    Configure(benchmark::RegisterBenchmark("SkyPositionOf (8 planets)",
                                           SkyPositionsOfEightPlanets, 2000));
    Configure(benchmark::RegisterBenchmark("SkyPositionOf (8 planets, from 3100)",
                                           SkyPositionsOfEightPlanets, 3100));
    Configure(benchmark::RegisterBenchmark("SkyPositionOf (36 bodies)",
                                           SkyPositionsOfTheCatalogue));
    Configure(benchmark::RegisterBenchmark("JulianDay", JulianDayOfADate));
    Configure(benchmark::RegisterBenchmark("StepDate x1461", StepDateOverOneLargestStep));
    Configure(benchmark::RegisterBenchmark("ReadBuildTime (this executable)",
                                           ReadBuildTimeOfThisExecutable));
    goals.push_back({"HeliocentricLongitude (8 planets)", "", 0, 0, 8});
    // A sky position, per body, below 0.1 ms.
    goals.push_back({"SkyPositionOf (8 planets)", "", 0, 0.1, 8});
    // libnova's full series beyond plan94's years: a figure, no goal.
    goals.push_back({"SkyPositionOf (8 planets, from 3100)", "", 0, 0, 8});
    goals.push_back({"SkyPositionOf (36 bodies)", "", 0, 0.1, 36});
    goals.push_back({"JulianDay", "", 0, 0, 1});
    goals.push_back({"StepDate x1461", "", 0, 0, 1});
    goals.push_back({"ReadBuildTime (this executable)", "", 0, 0, 1});
}
