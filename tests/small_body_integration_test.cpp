// The program's table of small-body paths against a fresh integration, the way
// the accuracy table is held to a fresh measurement: if the table and the
// integrator (or the solutions it starts from) part, the table was not written
// again (cmake --build build --target small-body-paths).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/calendar.h"
#include "ephemeris/sky.h"
#include "ephemeris/small_bodies.h"
#include "tools/small_body_integration.h"

namespace {

// A segment keeps within this of the integration (AU), and the fresh
// integration here takes other steps than the tool's whole-span run.
constexpr double kToleranceAu = 1.2e-4;

}  // namespace

// Comets with and without non-gravitational forces, an asteroid and Pluto, each
// integrated afresh from its published elements over a stretch from their epoch,
// every 10 days (Pluto from the state fitted to libnova's theory of Pluto, as the
// tool does: its elements are of Pluto's centre, not of the Pluto-Charon
// barycentre).
TEST(SmallBodyIntegration, TheTableFollowsAFreshIntegration)
{
    struct Row {
        const char* name;
        double years;  // integrated from the epoch, Julian years (negative: back)
    };
    const Row rows[] = {
        {"Comet Churyumov", 12},  {"Comet Encke", -12},   {"Comet Halley", 20},
        {"Comet Tempel 2", 8},    {"Asteroid Icarus", 6}, {"Dwarfplanet Pluto", -40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SmallBodyEntry* body = SmallBodyOf(row.name);
        ASSERT_NE(body, nullptr);
        const double end = body->EpochJd + row.years * 365.25;
        const double from = std::fmin(body->EpochJd, end);
        const double to = std::fmax(body->EpochJd, end);
        BodyState start = StateOfElements(body->Elements, body->EpochJd);
        if (std::string(row.name) == "Dwarfplanet Pluto") {
            start = FitToLibnovasPluto(start, JulianDay(kPlutoTheoryFromYear, 1, 1),
                                       JulianDay(kPlutoTheoryToYear, 12, 31));
        }
        const std::vector<BodyState> fresh =
            IntegrateSmallBody(start, body->NonGrav, from, to, 10);
        ASSERT_FALSE(fresh.empty());
        double worst = 0;
        for (const BodyState& s : fresh) {
            const SkyPosition p = SkyPositionOf(row.name, s.Jd);
            ASSERT_TRUE(p.Available) << p.Why;
            worst = std::fmax(worst, std::hypot(std::hypot(p.X - s.R.X, p.Y - s.R.Y), p.Z - s.R.Z));
        }
        EXPECT_LT(worst, kToleranceAu);
    }
}

// The non-gravitational forces matter where a solution has them: Encke without
// its A1 and A2 lands more than 0.001 AU (a pixel at 1000 px/AU) from where it
// lands with them within four revolutions.
TEST(SmallBodyIntegration, NonGravitationalForcesMoveEncke)
{
    const SmallBodyEntry* encke = SmallBodyOf("Comet Encke");
    ASSERT_NE(encke, nullptr);
    const BodyState start = StateOfElements(encke->Elements, encke->EpochJd);
    const double end = encke->EpochJd + 4 * 1205;
    const BodyState with =
        IntegrateSmallBody(start, encke->NonGrav, encke->EpochJd, end, 1205).back();
    const BodyState without = IntegrateSmallBody(start, {}, encke->EpochJd, end, 1205).back();
    EXPECT_GT(std::hypot(std::hypot(with.R.X - without.R.X, with.R.Y - without.R.Y),
                         with.R.Z - without.R.Z),
              1e-3);
}

// Pluto's 1989 perihelion on its integration (the least distance from the Sun on
// a grid of a quarter day): BBC News Online, 10 February 1999, "Pluto reached its
// closest point to the Sun on 5 September, 1989, when it was 4.4 billion km from
// it"; the goal is 2 days, and the distance as printed (0.05 billion km).
TEST(SmallBodyIntegration, PlutosPerihelionOf1989)
{
    const SmallBodyEntry* pluto = SmallBodyOf("Dwarfplanet Pluto");
    ASSERT_NE(pluto, nullptr);
    const BodyState start = FitToLibnovasPluto(StateOfElements(pluto->Elements, pluto->EpochJd),
                                               JulianDay(kPlutoTheoryFromYear, 1, 1),
                                               JulianDay(kPlutoTheoryToYear, 12, 31));
    const double published = JulianDay(1989, 9, 5) + 0.5;  // the day's middle, 0h is .0
    double bestJd = 0;
    double bestAu = 1e9;
    for (const BodyState& s :
         IntegrateSmallBody(start, {}, published - 400, published + 400, 0.25)) {
        const double r = std::hypot(std::hypot(s.R.X, s.R.Y), s.R.Z);
        if (r < bestAu) {
            bestAu = r;
            bestJd = s.Jd;
        }
    }
    constexpr double kKmPerAu = 149597870.7;
    EXPECT_LE(std::fabs(bestJd - published), 0.5 + 2) << bestJd;
    EXPECT_NEAR(bestAu * kKmPerAu, 4.4e9, 0.05e9);
}
