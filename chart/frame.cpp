// One frame of the chart and one tick of the simulation's date walk.
#include "chart/frame.h"

#include <limits>

#include "main_window/calendar.h"

namespace {

// Label font of the frame: colour, family and size in points.
constexpr ColorValue kLabelColor = kWhite;
constexpr const char* kLabelFamily = "Verdana";
constexpr int kLabelPoints = 8;

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

void SetFrameFont(ChartCanvas& frame) { frame.SetFont(kLabelColor, kLabelFamily, kLabelPoints); }

ChartGeometry CentredGeometry(int width, int height, double scale)
{
    return ChartGeometry{width / 2, height / 2, scale};
}

void ComposeFrame(Canvas& frame, const Canvas& orbitLayer, const Rect& paintRect,
                  const ChartGeometry& chart, const std::vector<std::string>& names,
                  const std::vector<BodyRecord>& bodies,
                  const std::vector<std::int32_t>& selected, double dayNumber)
{
    frame.CopyRect(paintRect, orbitLayer, paintRect);
    DrawBodyMarkers(frame, chart, names, bodies, selected, dayNumber);
}

bool StepSimulationDate(std::int32_t& day, std::int32_t& month, std::int32_t& year, int step)
{
    const std::int64_t days = step < 0 ? -std::int64_t{step} : std::int64_t{step};
    const std::int64_t wideDay = day;
    const std::int64_t wideYear = year;
    if (wideDay + days > kIntMax || wideDay - days < kIntMin ||
        wideYear + kMaxYearsPerTick > kIntMax || wideYear - kMaxYearsPerTick < kIntMin)
        return false;
    for (std::int64_t k = 0; k < days; ++k) {
        if (step > 0)
            ++day;
        else
            --day;
        StepDate(day, month, year);
    }
    return true;
}
