// Writes a file of the shape and size of the Minor Planet Center's MPCORB.DAT
// (1.4 million lines by default) for trying and timing the orbit file reader:
//     make_mpcorb FILE [LINES]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/generated_mpcorb.h"

int main(int argc, char* argv[])
{
    constexpr long long kPublishedLines = 1400000;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_mpcorb FILE [LINES]  (default %lld lines)\n",
                     kPublishedLines);
        return 2;
    }
    char* end = nullptr;
    const long long lines = argc == 3 ? std::strtoll(argv[2], &end, 10) : kPublishedLines;
    if (lines < 0 || (argc == 3 && *end != '\0')) {
        std::fprintf(stderr, "make_mpcorb: '%s' is not a number of lines\n", argv[2]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr) {
        std::fprintf(stderr, "make_mpcorb: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    const bool written = WriteGeneratedMpcorb(file, lines);
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make_mpcorb: %s: the write failed\n", argv[1]);
        return 1;
    }
    return 0;
}
