// MPCORB-shaped orbit lines from a fixed pseudo-random sequence.
#include "tools/generated_mpcorb.h"

#include <cmath>

namespace {

// A 64-bit mix of the index (splitmix64): the same index, the same numbers.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A number in [0, 1) from the index and a field's number.
double Uniform(std::int64_t index, int field)
{
    const std::uint64_t bits = Mix(static_cast<std::uint64_t>(index) * 16 + field);
    return static_cast<double>(bits >> 11) / 9007199254740992.0;
}

// The packed form of a number below 620000: five digits, or a letter for the
// ten-thousands from 100000 (A = 10 … z = 61), as MPCORB packs numbers.
std::string PackedNumber(std::int64_t number)
{
    static constexpr char kLetters[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    char text[8];
    std::snprintf(text, sizeof text, "%c%04d", kLetters[(number / 10000) % 62],
                  static_cast<int>(number % 10000));
    return text;
}

}  // namespace

std::string GeneratedMpcorbHeader()
{
    return "GENERATED ORBITS IN THE LAYOUT OF THE MINOR PLANET CENTER'S ORBIT FILE\n"
           "\n"
           "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e"
           "            n           a        Reference #Obs #Opp    Arc    rms  Perts   "
           "Computer\n"
           "--------------------------------------------------------------------------------"
           "--------------------------------------------------------------------------------"
           "\n";
}

std::string GeneratedMpcorbLine(std::int64_t index)
{
    const std::int64_t number = index + 1;
    const double a = 1.5 + 4.0 * Uniform(index, 0);
    const double e = 0.35 * Uniform(index, 1);
    const double n = 0.9856076686 / std::pow(a, 1.5);
    char name[48];
    std::snprintf(name, sizeof name, "(%lld) Generated %lld", static_cast<long long>(number),
                  static_cast<long long>(number));
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-7s %5.2f %5.2f K25BL %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0 "
                  "MPO950947  %4d  %2d 1990-2025 0.60 M-v 3Ek MPC        0000  %-28s 20251001",
                  PackedNumber(number % 620000).c_str(), 10 + 8 * Uniform(index, 2), 0.15,
                  360 * Uniform(index, 3), 360 * Uniform(index, 4), 360 * Uniform(index, 5),
                  30 * Uniform(index, 6), e, n, a, 100 + static_cast<int>(900 * Uniform(index, 7)),
                  5 + static_cast<int>(20 * Uniform(index, 8)), name);
    return line;
}

bool WriteGeneratedMpcorb(std::FILE* file, std::int64_t lines)
{
    const std::string header = GeneratedMpcorbHeader();
    if (std::fputs(header.c_str(), file) < 0) return false;
    for (std::int64_t k = 0; k < lines; ++k) {
        const std::string line = GeneratedMpcorbLine(k);
        if (std::fputs(line.c_str(), file) < 0 || std::fputc('\n', file) < 0) return false;
    }
    return std::fflush(file) == 0;
}
