#include "ephemeris/accuracy.h"

#include "ephemeris/accuracy_table.h"

std::span<const LongitudeErrorRow> MeasuredLongitudeErrors()
{
    return kLongitudeErrorTable;
}

const LongitudeErrorRow* MeasuredLongitudeError(const std::string& planet, std::int64_t year)
{
    if (year < kMeasuredFirstYear || year > kMeasuredLastYear) {
        return nullptr;
    }
    // The last year belongs to the last century.
    const std::int64_t first = year == kMeasuredLastYear ? year - 100 : year - year % 100;
    for (const LongitudeErrorRow& row : kLongitudeErrorTable) {
        if (planet == row.Planet && row.FirstYear == first) {
            return &row;
        }
    }
    return nullptr;
}
