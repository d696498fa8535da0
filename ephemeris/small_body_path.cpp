// The small bodies' perturbed paths: a search in the generated table.
#include "ephemeris/small_body_path.h"

#include <algorithm>

#include "ephemeris/small_body_path_data.h"

const SmallBodyPath* SmallBodyPathOf(const std::string& catalogueName)
{
    for (const SmallBodyPath& path : small_body_path_data::kPaths) {
        if (catalogueName == path.CatalogueName) return &path;
    }
    return nullptr;
}

const SmallBodySegment* SegmentAt(const SmallBodyPath& path, double jd)
{
    const SmallBodySegment* end = path.Segments + path.SegmentCount;
    if (path.SegmentCount == 0 || !(jd >= path.Segments[0].StartJd) || !(jd <= path.EndJd)) {
        return nullptr;
    }
    const SmallBodySegment* next = std::upper_bound(
        path.Segments, end, jd,
        [](double day, const SmallBodySegment& s) { return day < s.StartJd; });
    return next - 1;
}

double OrbitDayAt(const SmallBodyPath& path, double jd)
{
    const double* end = path.OrbitDays + path.OrbitDayCount;
    const double* next = std::upper_bound(path.OrbitDays, end, jd);
    if (next == path.OrbitDays) return path.OrbitDays[0];
    if (next == end || jd - *(next - 1) <= *next - jd) return *(next - 1);
    return *next;
}
