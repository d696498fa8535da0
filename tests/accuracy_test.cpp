// The measured accuracy of the planet longitudes: the generated table and
// docs/accuracy.md must be what a new comparison with ERFA's eraPlan94 gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ephemeris/accuracy.h"
#include "tools/longitude_accuracy.h"

namespace {

TEST(LongitudeAccuracy, TheTableAndThisPageAgreeWithTheComparison)
{
    const AccuracyMeasurement m = MeasureLongitudeAccuracy();
    const auto rows = MeasuredLongitudeErrors();
    ASSERT_EQ(rows.size(), m.Centuries.size()) << "rerun: cmake --build build --target accuracy-report";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LongitudeErrorRow& row = rows[k];
        const MeasuredError& e = m.Centuries[k];
        SCOPED_TRACE(e.Planet + " " + std::to_string(e.FirstYear));
        EXPECT_EQ(row.Planet, e.Planet);
        EXPECT_EQ(row.FirstYear, e.FirstYear);
        EXPECT_EQ(FormatDegrees(row.TypicalDeg), FormatDegrees(e.TypicalDeg));
        EXPECT_EQ(FormatDegrees(row.MaxDeg), FormatDegrees(e.MaxDeg));
        EXPECT_EQ(FormatPixels(row.TypicalPixels), FormatPixels(e.TypicalPixels));
        EXPECT_EQ(FormatPixels(row.MaxPixels), FormatPixels(e.MaxPixels));
    }
    std::ifstream page(KESTROVA_SOURCE_DIR "/docs/accuracy.md", std::ios::binary);
    ASSERT_TRUE(page) << "docs/accuracy.md is missing";
    std::ostringstream text;
    text << page.rdbuf();
    EXPECT_EQ(text.str(), AccuracyReport(m)) << "rerun: cmake --build build --target accuracy-report";
}

TEST(LongitudeAccuracy, ACenturyRowIsFoundByPlanetAndYear)
{
    struct Row { const char* planet; long long year; int firstYear; };
    const Row rows[] = {
        {"Mercury", 1000, 1000}, {"Earth", 1999, 1900}, {"Earth", 2000, 2000},
        {"Neptune", 2999, 2900}, {"Neptune", 3000, 2900},   // the last year joins the last century
        {"Saturn", 1582, 1500},
    };
    for (const Row& r : rows) {
        const LongitudeErrorRow* row = MeasuredLongitudeError(r.planet, r.year);
        ASSERT_NE(row, nullptr) << r.planet << " " << r.year;
        EXPECT_STREQ(row->Planet, r.planet);
        EXPECT_EQ(row->FirstYear, r.firstYear) << r.planet << " " << r.year;
    }
    EXPECT_EQ(MeasuredLongitudeError("Earth", 999), nullptr);
    EXPECT_EQ(MeasuredLongitudeError("Earth", 3001), nullptr);
    EXPECT_EQ(MeasuredLongitudeError("Earth", -500), nullptr);
    EXPECT_EQ(MeasuredLongitudeError("Pluto", 2000), nullptr);
    EXPECT_EQ(MeasuredLongitudeError("earth", 2000), nullptr);
}

}  // namespace
