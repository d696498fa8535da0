// The orbit file reader on arbitrary bytes: it never fails, reads the same
// whether the bytes come whole or in pieces, keeps every body's name valid UTF-8
// and its elements within the ranges it checks, and reports rejected lines in
// order within the lines it read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/orbit_file.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool ValidUtf8(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const auto b = static_cast<unsigned char>(text[k]);
        std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                                                  : b >= 0xF0 && b <= 0xF4 ? 4
                                                                                           : 0;
        if (length == 0 || k + length > text.size()) return false;
        if (b < 0x20 || b == 0x7f) return false;
        for (std::size_t j = 1; j < length; ++j) {
            if ((static_cast<unsigned char>(text[k + j]) & 0xC0) != 0x80) return false;
        }
        k += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const OrbitFile whole = ReadOrbitText(text);

    // The same bytes in pieces of a size the input picks.
    const std::size_t piece = 1 + (size > 0 ? data[0] % 61 : 0);
    OrbitFileReader reader;
    for (std::size_t at = 0; at < size; at += piece) reader.Feed(text.substr(at, piece));
    const OrbitFile pieces = reader.Finish();
    if (pieces.Bodies != whole.Bodies || pieces.Rejected != whole.Rejected ||
        pieces.RejectedCount != whole.RejectedCount || pieces.Refused != whole.Refused)
        Fail("pieces read differently from the whole");
    // The same pieces on several threads.
    OrbitFileReader parallel;
    for (std::size_t at = 0; at < size; at += piece)
        parallel.FeedInParallel(text.substr(at, piece), 1 + piece % 3);
    const OrbitFile threaded = parallel.Finish();
    if (threaded.Bodies != whole.Bodies || threaded.Rejected != whole.Rejected ||
        threaded.RejectedCount != whole.RejectedCount || threaded.Refused != whole.Refused)
        Fail("pieces read on threads differently from the whole");

    if (!whole.Refused.empty() && (!whole.Bodies.empty() || whole.RejectedCount != 0))
        Fail("a refused file with bodies or rejects");
    if (whole.Rejected.size() > kMaximumRejectsKept ||
        static_cast<std::int64_t>(whole.Rejected.size()) > whole.RejectedCount)
        Fail("more rejects kept than allowed or counted");
    std::int64_t last = 0;
    for (const RejectedLine& rejected : whole.Rejected) {
        if (rejected.Line <= last || rejected.Line > whole.Lines) Fail("a reject out of order");
        if (rejected.Reason.empty()) Fail("a reject without a reason");
        last = rejected.Line;
    }
    for (const OrbitRecord& body : whole.Bodies) {
        if (body.Name.empty() || !ValidUtf8(body.Name)) Fail("a name that is not valid UTF-8");
        const OrbitalElements& el = body.Elements;
        if (!(el.PerihelionDistance > 0) || !(el.Eccentricity >= 0) ||
            !(el.InclinationDeg >= 0 && el.InclinationDeg <= 180) ||
            !(el.NodeDeg >= 0 && el.NodeDeg < 360) ||
            !(el.PerihelionArgDeg >= 0 && el.PerihelionArgDeg < 360) ||
            !std::isfinite(el.PerihelionJd) || !std::isfinite(body.EpochJd))
            Fail("elements outside their ranges");
        if (body.Format == OrbitFormat::Mpcorb && !(el.Eccentricity < 1))
            Fail("an MPCORB body that is not elliptic");
    }
    return 0;
}
