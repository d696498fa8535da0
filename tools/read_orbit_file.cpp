// Reads an orbit file as the window and kestrova-render read one, and says how
// long it took and what it held:
//     read_orbit_file FILE
// Prints the bodies, the rejected lines, the wall and CPU time of the read and
// the peak resident size of the process.
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/orbit_file.h"

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_orbit_file FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "read_orbit_file: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const OrbitFile read = ReadOrbitStream(file);
    const double cpu = CpuSeconds() - cpuStart;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::fclose(file);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (!read.Refused.empty()) std::printf("refused: %s\n", read.Refused.c_str());
    std::printf("%lld lines, %zu bodies, %lld rejected\n", static_cast<long long>(read.Lines),
                read.Bodies.size(), static_cast<long long>(read.RejectedCount));
    std::printf("wall %.3f s, CPU %.3f s, peak resident %.0f MB\n", wall.count(), cpu,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
