// The small bodies' perturbed paths in the sky model: published perihelion
// passages, an independent ephemeris of Pluto, the error estimate and where the
// model stops placing a body.
#include <gtest/gtest.h>
#include <erfa.h>
#include <libnova/pluto.h>

#include <cmath>
#include <string>

#include "core/calendar.h"
#include "ephemeris/sky.h"
#include "ephemeris/small_body_path.h"
#include "ephemeris/small_bodies.h"

namespace {

constexpr double kGoalDays = 0.5;   // a passage's time, days
constexpr double kGoalQAu = 0.001;  // its distance, AU
// Pluto's goals: its 1989 perihelion within 2 days (its distance from the Sun
// changes by 1e-6 AU in a month there) and its direction within 0.05°.
constexpr double kPlutoGoalDays = 2;
constexpr double kPlutoGoalDegrees = 0.05;
constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
constexpr double kKmPerAu = 149597870.7;

double Distance(const std::string& name, double jd)
{
    const SkyPosition p = SkyPositionOf(name, jd);
    EXPECT_TRUE(p.Available) << name << " on " << jd << ": " << p.Why;
    return p.DistanceAu;
}

// The least distance from the Sun within `window` days of `nearJd`: a daily
// search, then golden sections down to a minute.
void Perihelion(const std::string& name, double nearJd, double window, double& tJd, double& qAu)
{
    double best = nearJd;
    for (double jd = nearJd - window; jd <= nearJd + window; jd += 1) {
        if (Distance(name, jd) < Distance(name, best)) best = jd;
    }
    double a = best - 1;
    double b = best + 1;
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (b - a > 1e-3) {
        const double c = b - g * (b - a);
        const double d = a + g * (b - a);
        if (Distance(name, c) < Distance(name, d)) {
            b = d;
        } else {
            a = c;
        }
    }
    tJd = (a + b) / 2;
    qAu = Distance(name, tJd);
}

// The Julian date of a calendar date with a fraction of a day (0h = .0), by
// ERFA's eraCal2jd rather than the program's own calendar.
double Jd(int year, int month, double day)
{
    double mjd0 = 0;
    double mjd = 0;
    eraCal2jd(year, month, 1, &mjd0, &mjd);
    return mjd0 + mjd + (day - 1);
}

}  // namespace

// Published perihelion passages within two revolutions of each solution's data.
// Each row: the published time T (TT) and q, how precisely the source prints
// them (half its last digit), and the source. The goal is T within 0.5 day and q
// within 0.001 AU beyond the printing's own precision; where a row misses it,
// the error estimate on that date must cover the miss (time × speed and q).
TEST(SmallBodyPaths, PerihelionPassagesAsPublished)
{
    struct Row {
        const char* name;
        double tJd;        // published T, TT
        double printDays;  // half the last printed digit of T
        double qAu;
        double printQAu;
        const char* source;
    };
    const Row rows[] = {
        // OAA computing section circular NK 618 (S. Nakano, 1994): the elements of
        // the earlier returns of the same solution, and the predicted 1997 return.
        {"Comet Encke", Jd(1984, 3, 27.68488), 5e-6, 0.3410046, 5e-8, "NK 618, 1984"},
        {"Comet Encke", Jd(1987, 7, 17.40144), 5e-6, 0.3317321, 5e-8, "NK 618, 1987"},
        {"Comet Encke", Jd(1990, 10, 28.56810), 5e-6, 0.3308883, 5e-8, "NK 618, 1990"},
        {"Comet Encke", Jd(1997, 5, 23.59506), 5e-6, 0.3313936, 5e-8, "NK 618 / MPC 23483, 1997"},
        // kometarium.com, 1P/Halley: "Periheltermin 1986 02 09.458, Periheldistanz
        // 0.5871 AE".
        {"Comet Halley", Jd(1986, 2, 9.458), 5e-4, 0.5871, 5e-5, "kometarium.com, 1986"},
        // spacetoday.com.br (Detroit Observatory plate of 1910 May 25): perihelion
        // 20 April 1910 at 0.587 AU.
        {"Comet Halley", Jd(1910, 4, 20.5), 0.5, 0.587, 5e-4, "spacetoday.com.br, 1910"},
        // JPL Horizons, solution JPL#K213/6: TP 2015-Aug-13.0886578634 TDB, QR
        // 1.243265641416762 (the solution's own perihelion, 58 days before its epoch).
        {"Comet Churyumov", 2457247.5886578634, 5e-11, 1.243265641416762, 5e-16,
         "JPL#K213/6, 2015"},
        // VdS comet section (fg-kometen.vdsastro.de, 67P 2021/22): perihelion
        // 2 November 2021 at 1.21 AU.
        {"Comet Churyumov", Jd(2021, 11, 2.5), 0.5, 1.21, 5e-3, "VdS comet section, 2021"},
        // IMCCE, note 0013 (21P; P. Rocher), a solution of its own with A1, A2
        // and A3 fitted to 2004-2012: its previous passage and its prediction
        // for the next; the sky model follows JPL K182/13 (gravity only).
        {"Comet Giacobini-Zinner", Jd(2005, 7, 2.75989), 5e-6, 1.0379167, 5e-8,
         "IMCCE note 0013, 2005"},
        {"Comet Giacobini-Zinner", Jd(2018, 9, 10.95559), 5e-6, 1.0127516, 5e-8,
         "IMCCE note 0013, 2018"},
        // Wikipedia, 10P/Tempel (after the Minor Planet Center and JPL Horizons):
        // perihelion 14 November 2015, q 1.4176 AU (osculating 2015 Dec 4); and,
        // in 2025, the next on 2 August 2026, q 1.417 AU (osculating 2025 May 5).
        {"Comet Tempel 2", Jd(2015, 11, 14.5), 0.5, 1.4176, 5e-5, "Wikipedia 10P, 2015"},
        {"Comet Tempel 2", Jd(2026, 8, 2.5), 0.5, 1.417, 5e-4, "Wikipedia 10P, 2026"},
        // BBC News Online, 10 February 1999 ("Pluto passes Neptune"): "Pluto
        // reached its closest point to the Sun on 5 September, 1989, when it was
        // 4.4 billion km from it".
        {"Dwarfplanet Pluto", Jd(1989, 9, 5.5), 0.5, 4.4e9 / kKmPerAu, 0.05e9 / kKmPerAu,
         "BBC News Online 1999, 1989"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const bool pluto = std::string(row.name) == "Dwarfplanet Pluto";
        double tJd = 0;
        double qAu = 0;
        Perihelion(row.name, row.tJd, pluto ? 400 : 30, tJd, qAu);
        const double missDays = std::fabs(tJd - row.tJd);
        const double missQ = std::fabs(qAu - row.qAu);
        const SkyPosition there = SkyPositionOf(row.name, tJd);
        const SkyPosition later = SkyPositionOf(row.name, tJd + 1);
        const double auPerDay = std::hypot(std::hypot(later.X - there.X, later.Y - there.Y),
                                           later.Z - there.Z);
        const bool withinGoal =
            missDays <= row.printDays + (pluto ? kPlutoGoalDays : kGoalDays) &&
            missQ <= row.printQAu + kGoalQAu;
        // Pluto's distance changes by 1e-6 AU in a month at perihelion: a miss in
        // its time says little of its place, so only q counts for it.
        const double missAu =
            std::hypot(pluto ? 0.0 : std::fmax(0.0, missDays - row.printDays) * auPerDay,
                       std::fmax(0.0, missQ - row.printQAu));
        EXPECT_TRUE(withinGoal || missAu <= there.ErrorAu)
            << "T off by " << missDays << " d, q by " << missQ << " AU; error estimate "
            << there.ErrorAu << " AU";
        // The table keeps to the integration within 1e-4 AU, which cannot time a
        // perihelion whose distance changes by 1e-6 AU a month: Pluto's time is
        // held on the integration itself (small_body_integration_test).
        if (!pluto) {
            EXPECT_TRUE(withinGoal) << "T off by " << missDays << " d, q by " << missQ << " AU";
        }
    }
}

// Pluto against libnova's own theory of Pluto (Meeus, Astronomical Algorithms,
// ch. 37: Chapront and Francou's series, made for 1885 to 2099, heliocentric
// ecliptic J2000.0), every 200 days over those years: the sky model places Pluto
// within 0.05° of it, seen from the Sun and from the Earth, and its error
// estimate covers the distance between the two places. (Pluto's integration
// starts from a state fitted to this theory: tools/integrate_small_bodies.cpp.)
TEST(SmallBodyPaths, PlutoKeepsToLibnovasTheory)
{
    const double from = JulianDay(1885, 1, 1);
    const double to = JulianDay(2099, 12, 31);
    for (double jd = from; jd <= to; jd += 200) {
        SCOPED_TRACE(jd);
        const SkyPosition pluto = SkyPositionOf("Dwarfplanet Pluto", jd);
        if (!pluto.Available) {
            EXPECT_NE(pluto.Why.find("estimated error"), std::string::npos) << pluto.Why;
            continue;
        }
        ln_helio_posn theirs{};
        ln_get_pluto_helio_coords(jd, &theirs);
        const double l = theirs.L * 3.14159265358979323846 / 180;
        const double b = theirs.B * 3.14159265358979323846 / 180;
        const double x = theirs.R * std::cos(b) * std::cos(l);
        const double y = theirs.R * std::cos(b) * std::sin(l);
        const double z = theirs.R * std::sin(b);
        // The table's segments keep within 1e-4 AU of the integration it was
        // measured on (and the estimate is printed to 3 digits).
        EXPECT_LE(std::hypot(std::hypot(pluto.X - x, pluto.Y - y), pluto.Z - z),
                  pluto.ErrorAu * 1.001 + 1e-4);
        const SkyPosition earth = SkyPositionOf("Earth", jd);
        ASSERT_TRUE(earth.Available);
        double fromSun[2][3] = {{pluto.X, pluto.Y, pluto.Z}, {x, y, z}};
        double fromEarth[2][3] = {{pluto.X - earth.X, pluto.Y - earth.Y, pluto.Z - earth.Z},
                                        {x - earth.X, y - earth.Y, z - earth.Z}};
        EXPECT_LE(eraSepp(fromSun[0], fromSun[1]) * kDegreesPerRadian, kPlutoGoalDegrees);
        EXPECT_LE(eraSepp(fromEarth[0], fromEarth[1]) * kDegreesPerRadian, kPlutoGoalDegrees);
    }
}

// Published dates when Pluto's distance from the Sun passed Neptune's: the sky
// model's Pluto and Neptune cross within a day of each (a day is 1e-4 AU of
// Pluto's distance from the Sun there, a hundredth of a pixel).
TEST(SmallBodyPaths, PlutoPassesNeptunesDistanceAsPublished)
{
    struct Row {
        double jd;  // published instant, UT (TT less a minute)
        double printDays;
        const char* source;
    };
    const Row rows[] = {
        // Associated Press, 11 February 1999: "Pluto moved inside Neptune's orbit
        // on Feb. 7, 1979" (and BBC News Online, 10 February 1999: "7 February,
        // 1979").
        {Jd(1979, 2, 7.5), 0.5, "AP 1999, 1979"},
        // The same: "on course to cross back outside at 5:08 a.m. EST today"
        // (11 February 1999, 10:08 UT), as NASA calculated.
        {Jd(1999, 2, 11) + (10 + 8 / 60.0) / 24, 1 / 2880.0, "AP 1999, 1999"},
    };
    constexpr double kGoalCrossingDays = 1;
    auto beyondNeptune = [](double jd) {
        return Distance("Dwarfplanet Pluto", jd) - Distance("Neptune", jd);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        double a = row.jd - 30;
        double b = row.jd + 30;
        ASSERT_LT(beyondNeptune(a) * beyondNeptune(b), 0);
        while (b - a > 1e-3) {
            const double c = (a + b) / 2;
            (beyondNeptune(a) * beyondNeptune(c) <= 0 ? b : a) = c;
        }
        EXPECT_LE(std::fabs((a + b) / 2 - row.jd), row.printDays + kGoalCrossingDays);
    }
}

// The error estimate never shrinks going away from the data a solution was
// fitted to (Halley's: 1835 to 1994), and beyond kSmallBodyErrorLimitAu or the
// years of the path the body is not placed, and says why.
TEST(SmallBodyPaths, ErrorEstimateGrowsAwayFromTheData)
{
    double last = 0;
    for (int year = 1994; year <= 2300; year += 4) {
        const SkyPosition p = SkyPositionOf("Comet Halley", JulianDay(year, 1, 1));
        if (!p.Available) {
            EXPECT_NE(p.Why.find("estimated error"), std::string::npos) << p.Why;
            EXPECT_GT(last, 0);
            last = kSmallBodyErrorLimitAu;
            continue;
        }
        EXPECT_GE(p.ErrorAu, last) << year;
        EXPECT_LE(p.ErrorAu, kSmallBodyErrorLimitAu) << year;
        last = p.ErrorAu;
    }
    for (const int year : {1600, 2400}) {
        const SkyPosition p = SkyPositionOf("Comet Encke", JulianDay(year, 1, 1));
        EXPECT_FALSE(p.Available) << year;
        EXPECT_NE(p.Why.find("1700 to 2300"), std::string::npos) << p.Why;
        EXPECT_FALSE(SkyModelPlaces("Comet Encke", JulianDay(year, 1, 1)));
    }
}

// Every body with published elements has a path, which starts from those
// elements: at their epoch the body is where they put it (within the 1e-4 AU a
// segment keeps to the integration) and the estimate is small.
TEST(SmallBodyPaths, EveryBodyWithElementsHasAPath)
{
    const char* const names[] = {
        "Dwarfplanet Ceres",       "Dwarfplanet Pluto",     "Dwarfplanet Sedna",
        "Comet Biela",             "Comet Brorsen-Metcalf", "Comet Brorsen2",
        "Comet Encke",             "Comet Giacobini-Zinner", "Comet Halley",
        "Comet Herschel-Rigollet", "Comet Kohoutek",        "Comet Schwassmann-Wachmann",
        "Comet Tempel 2",          "Comet Churyumov",       "Asteroid Eros",
        "Asteroid Icarus",         "Asteroid Juno",         "Asteroid Pallas",
        "Asteroid Vesta"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const SmallBodyPath* path = SmallBodyPathOf(name);
        ASSERT_NE(path, nullptr);
        ASSERT_GT(path->SegmentCount, 0u);
        for (std::size_t k = 1; k < path->SegmentCount; ++k) {
            ASSERT_LT(path->Segments[k - 1].StartJd, path->Segments[k].StartJd);
        }
        const SmallBodyEntry* body = SmallBodyOf(name);
        ASSERT_NE(body, nullptr);
        const SkyPosition p = SkyPositionOf(name, body->EpochJd);
        ASSERT_TRUE(p.Available) << p.Why;
        const EclipticVector published = KeplerPosition(body->Elements, body->EpochJd);
        EXPECT_LT(std::hypot(std::hypot(p.X - published.X, p.Y - published.Y), p.Z - published.Z),
                  1e-4);
        EXPECT_LT(p.ErrorAu, 0.01);
    }
}

// Two-body motion's estimate, for bodies without a path (added from orbit
// files), holds the catalogue's own elements moved by two-body motion to their
// integrated paths wherever it is within the limit, both sides of the epoch.
TEST(SmallBodyPaths, TwoBodyEstimateBoundsTwoBodyMotionFromTheCatalogueElements)
{
    const char* const names[] = {"Comet Churyumov", "Comet Giacobini-Zinner", "Comet Halley",
                                 "Comet Encke",     "Comet Kohoutek",         "Comet Biela",
                                 "Asteroid Icarus", "Asteroid Vesta",         "Dwarfplanet Ceres"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const SmallBodyEntry* body = SmallBodyOf(name);
        const SmallBodyPath* path = SmallBodyPathOf(name);
        ASSERT_NE(path, nullptr);
        for (double days = -3000; days <= 3000; days += 7.25) {
            const double jd = body->EpochJd + days;
            const double estimate = TwoBodyErrorAu(*body, jd);
            if (estimate > kSmallBodyErrorLimitAu) continue;
            const SmallBodySegment* segment = SegmentAt(*path, jd);
            ASSERT_NE(segment, nullptr);
            const EclipticVector a = KeplerPosition(body->Elements, jd);
            const EclipticVector b = KeplerPosition(segment->Elements, jd);
            ASSERT_LE(std::hypot(std::hypot(a.X - b.X, a.Y - b.Y), a.Z - b.Z), estimate) << days;
        }
    }
    // Past the limit, a few years either side: the body falls back.
    const SmallBodyEntry* halley = SmallBodyOf("Comet Halley");
    EXPECT_GT(TwoBodyErrorAu(*halley, halley->EpochJd + 6 * 365.25), kSmallBodyErrorLimitAu);
    EXPECT_GT(TwoBodyErrorAu(*halley, halley->EpochJd - 6 * 365.25), kSmallBodyErrorLimitAu);
    EXPECT_LT(TwoBodyErrorAu(*halley, halley->EpochJd), 3e-4);
}
