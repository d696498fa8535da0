// The program's table of small-body paths against a fresh integration, the way
// the accuracy table is held to a fresh measurement: if the table and the
// integrator (or the solutions it starts from) part, the table was not written
// again (cmake --build build --target small-body-paths).
#include <gtest/gtest.h>

#include <cmath>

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
// every 10 days.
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
        const std::vector<BodyState> fresh = IntegrateSmallBody(
            StateOfElements(body->Elements, body->EpochJd), body->NonGrav, from, to, 10);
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
