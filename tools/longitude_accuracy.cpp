#include "tools/longitude_accuracy.h"

#include <erfa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "ephemeris/XAstro.h"
#include "core/calendar.h"

namespace {

// The page's section on the sky model, measured apart from this comparison
// (tests/sky_test.cpp checks its bounds).
constexpr const char* kSkyModelSection =
         "\n"
         "## The sky model\n"
         "\n"
         "The second positions model, \"sky\" (`ephemeris/sky.h`: `SkyPositionOf`, `SkyOrbitOf`), gives heliocentric positions in the ecliptic and equinox of J2000.0, with latitude and distance, and is checked by `tests/sky_test.cpp`.\n"
         "\n"
         "- **Planets.** ERFA's `eraPlan94` for the years 1000 to 3000 (its own span: 1000 Julian years either side of J2000.0), turned from the J2000.0 equator into the ecliptic by the obliquity of IAU 2006 (`eraObl06`, 84381.406″); the Earth is plan94's Earth-Moon barycentre less the Moon's share (1/82.30057) of ERFA's geocentric Moon (`eraMoon98`). Beyond 1000–3000, VSOP87 as libnova evaluates it (`ln_get_*_helio_coords`), to 4000 years either side of 2000 for Mercury to Mars, 2000 for Jupiter and Saturn and 6000 for Uranus and Neptune, the spans in which VSOP87 keeps to 1″ by its authors; libnova's figures are in the ecliptic and equinox of J2000.0 already (with the FK5 adjustment of −0.09″) and are used unchanged. Outside those years the planet keeps the catalogue model and says so. plan94 was chosen for 1000–3000 for its cost, measured: half a microsecond a planet against libnova's full VSOP87 series, about 100 µs a planet, which is what kept a simulation tick in the sky model at 8 times the catalogue model's (see Cost). The price is accuracy: VSOP87 is closer to DE431 (below), and at the seams of 1000 and 3000 a planet steps by the two theories' difference there: at most 0.013° in longitude (Saturn at 3000) and 0.0034 AU on the chart (Uranus), a fifth of a pixel at 60 px/AU.\n"
         "- **plan94 against VSOP87**, every 6 days from 1000 to 3000, largest |difference| in longitude: Mercury 0.0019°, Venus 0.0021°, Earth 0.0032°, Mars 0.0115°, Jupiter 0.0216° (in 1882), Saturn 0.0363° (in 1506; 0.028° in other centuries), Uranus 0.0329° (around 1040), Neptune 0.0060°. Were libnova's figures of the equinox of date, the two would part by the precession, 14° at 1000 and 3000. plan94's own largest errors by its documentation are 4″ to 17″ for Mercury to Mars and 71″, 81″, 86″ and 11″ for Jupiter to Neptune over 1800–2050, and over 1000–3000 no worse than 1.5 times these: 106″, 122″, 129″ and 17″ (0.030°, 0.034°, 0.036°, 0.005°). Which theory carries the difference was measured against an ephemeris independent of both, JPL's DE431 as compressed in the Swiss Ephemeris files (heliocentric, geometric, ecliptic and equinox of J2000.0; every 60 days from 1000 to 3000): VSOP87 keeps within 0.0003° (Jupiter), 0.0008° (Saturn), 0.0052° (Uranus, around 1020) and 0.0039° (Neptune, around 1000) of it, plan94 within 0.0216°, 0.0360° (Saturn in 1506), 0.0301° and 0.0097°. So over 1000–3000 the sky model's planets are within plan94's errors of DE431, 0.036° at most (Saturn) in longitude, 0.0044° in latitude (Saturn) and 3.0e-4 of their distance (Uranus), measured every 20 days; the frame conversions (the J2000.0 obliquity, libnova's FK5 adjustment, the 0.02″ between the dynamical and the ICRS frames) come to a fraction of an arcsecond, and all are geometric, without light time. Beyond 1000–3000 (measured every 20 days to 5400, where the DE431 files end) VSOP87 keeps within 0.0012° of DE431 in longitude for Mercury to Mars, 0.0008° for Jupiter, 0.0036° for Saturn, 0.023° for Uranus and 0.029° for Neptune (in antiquity). `tests/sky_test.cpp` checks every planet against DE431 on both sides of both seams, in 1986, 2000, the year 1 and 3999 and where plan94 parts most from it, each within its theory's largest difference, and that the model keeps within the two theories' errors added of VSOP87 over 1000–3000 (Jupiter 0.023°, Saturn 0.037°, Uranus 0.036°, Neptune 0.014°).\n"
         "- **Small bodies.** Each body with published osculating elements (q, e, i, Ω, ω, time of perihelion; source, solution and epoch per body in `ephemeris/small_bodies.cpp`: JPL Horizons records for 1 Ceres (JPL#48), 2 Pallas (JPL#67), 90377 Sedna (JPL#42), 134340 Pluto (PLU043/DE431), 1P/Halley (JPL#74) and 67P (JPL#K213/6); JPL's table of comet elements for 3D, 5D, 10P, 21P, 23P, 29P, 35P and 75D; the Minor Planet Center's orbit file for 3 Juno, 4 Vesta, 433 Eros and 1566 Icarus; OAA circular NK 618 for 2P/Encke) is integrated from them, at their epoch (Pluto from a state fitted to libnova's theory of Pluto, below), over 1700–2300 by `tools/integrate_small_bodies` (`cmake --build build --target small-body-paths`; under 3 CPU minutes): the Sun, the eight planets as point masses at the sky model's own plan94 places with the indirect terms of a heliocentric frame, and, where the comet's solution has them, its published non-gravitational parameters in the standard model of Marsden, Sekanina and Yeomans (Halley, JPL#74: A1 4.887e-10, A2 1.555e-10 AU/day²; 67P, JPL#K213/6: A1 1.042e-9, A2 −6.74e-11, A3 2.96e-10 AU/day², DT 45.69 days; Encke, NK 618: A1 −0.015e-8, A2 −0.00182e-8 AU/day²). The integrator is Boost.Odeint's Dormand–Prince 5(4) with dense output, tolerances 1e-12, chosen on a measurement: Runge–Kutta–Fehlberg 7(8) under step control had to step to every date of the 2-day grid and took minutes for one body, Bulirsch–Stoer with dense output failed to find a step in Halley's perihelion passage, Dormand–Prince integrates Halley over 137 years in 0.4 s; Odeint is header-only, so the program gains no library (GSL's solvers were not needed). The integration is kept as osculating ellipses over segments of 8 to 1024 days, each within 1e-4 AU of it: `ephemeris/small_body_path_data.h`, generated, 22 800 segments for 19 bodies, 3.6 MB of source and about 1.5 MB in the program; a position is one Kepler solution on the segment of the day, as cheap as the two-body motion it replaced. The drawn orbit is the ellipse osculating at the nearest perihelion (or at a day between two perihelia at most 20 years apart), so the orbit layer changes twice a revolution at most. `tests/small_body_integration_test.cpp` holds the table to a fresh integration (67P, Encke, Halley, 10P, Icarus and Pluto over years from their epochs: within 1.2e-4 AU). The others keep the catalogue model and say why: Eris, Haumea, Apollo, Aten, Davida, Hathor, Kepler and 2001 FR85 have no published elements in the table yet, and \"Asteroid Morvane\" matches no known minor planet.\n"
         "- **Error estimate.** Every small-body position carries one (`SkyPosition::ErrorAu`; the tooltip; `error_au` in `kestrova-render`'s positions table): 2e-4 AU (the segments' fit and the force model) plus the largest distance, over the segment, between the integration and a second one under a changed force, for what the solution does not know: a comet's published non-gravitational parameters 20 % larger; for a comet without them, A2 = 1e-9 AU/day²; for an asteroid or dwarf planet, its start velocity larger by 1e-8 of itself; made never to shrink going away from the observations the solution was fitted to (Halley 1835–1994, 67P 2008–2023, Encke 1982–1994; the epoch for the others, whose sources do not give their data). Pluto's is the larger of its distance from libnova's theory of Pluto (Meeus, ch. 37) over 1885–2099 and its distance from a second integration whose start was fitted to that theory over 1950–2099 only (how far the data carries it beyond the theory's years), never smaller going away from 1885–2099; see below. Where the estimate is a pixel or more at the chart's scale the marker has a dotted ring of that radius in the body's colour; beyond 0.5 AU, and outside 1700–2300, the body falls back to the catalogue model, hollow, and its tooltip says why. On 17 December 2026: Encke 0.0033 AU, 21P 0.0052 AU, 10P and 23P 0.005 AU, 75D 0.011 AU, 35P 0.031 AU, 5D 0.25 AU (a ring), 67P and Halley 0.0003 and 0.0011 AU, the asteroids, Ceres, Sedna and 29P 2e-4 AU; Biela (last seen 1852) falls back (4.6 AU). Far from the data the estimate grows to the limit: Biela is placed only over 1766–1904, Brorsen 1841–2110, Herschel-Rigollet 1789–2091, Kohoutek 1886–2179, Tempel 2 1916–2182, Giacobini-Zinner 1804–2084, Brorsen-Metcalf 1920–2130, 67P 1835–2222.\n"
         "- **Bodies added from orbit files** have no integrated path: they keep two-body motion from their elements, and their estimate is 2e-4 AU plus 0.02 AU times the square of the years from the elements' epoch (their time of perihelion where the file gives no epoch; `TwoBodyErrorAu`). It bounds two-body motion from the catalogue's own elements against their integrated paths, measured over ±50 years: at most 0.003 AU a year from the epoch, 0.04 AU at three years and 0.35 AU at five (67P near Jupiter), 1.3 AU at ten. So such a body is placed within about five years of its epoch and falls back beyond, hollow, saying why (`tests/small_body_path_test.cpp` holds the estimate to those paths).\n"
         "- **Record of checks** (`tests/small_body_path_test.cpp`; the integration's perihelion found as the least distance from the Sun). Encke against the other returns of NK 618's own solution (1984 Mar 27.68488, 1987 Jul 17.40144, 1990 Oct 28.56810, and the predicted 1997 May 23.59506 of MPC 23483): −0.020, −0.013, −0.006 and +0.007 day, q within 6e-7 AU; and 29 years past its data, the published 22 October 2023 at q 0.3396 AU (the issue's record): 2023 Oct 22.43, q 0.33959. Halley (JPL#74): 1986 Feb 9.458, q 0.5871 (kometarium.com): 1986 Feb 9.459, q 0.58712; 20 April 1910, q 0.587 (spacetoday.com.br): 1910 Apr 20.19, q 0.58721. 67P (JPL#K213/6): its own 2015 Aug 13.0887, q 1.243266: 2015 Aug 13.089, q 1.243267; 2 November 2021 at 1.21 AU (VdS comet section): 2021 Nov 2.08, q 1.2106; 9 April 2028 (NASA, as quoted by Wikipedia): 2028 Apr 9.65. 21P (gravity only; JPL K182/13 of 2017): 11 February 2012 and 25 March 2025 (the issue's record): 2012 Feb 11.73 and 2025 Mar 25.71. 21P against IMCCE's note 0013 (P. Rocher; its own solution with A1, A2 and A3, observations 2004–2012): its previous return 2005 Jul 2.75989 TT, q 1.0379167: 2005 Jul 3.07, q 1.03797 (+0.31 day, 5e-5 AU); its prediction 2018 Sep 10.95559, q 1.0127516: 2018 Sep 10.50, q 1.01281 (−0.45 day). 10P (gravity only; JPL K214/9 of 2011) against Wikipedia's dates after the Minor Planet Center and Horizons: 14 November 2015, q 1.4176 (osculating 2015 Dec 4): 2015 Nov 14.29, q 1.41763; 2 August 2026, q 1.417 (osculating 2025 May 5): 2026 Aug 2.15, q 1.41773. Non-gravitational parameters of the other comets: not added. The solutions in the table for 10P, 21P, 23P, 29P and 75D are JPL's, whose own A1 and A2 are in JPL's small-body database, which could not be read here, and the parameters of another solution (IMCCE's for 21P) do not belong with JPL's elements; 3D, 5D and 35P have old solutions without them. The gravity-only paths meet the goal at every passage checked above, and their error estimate (A2 = 1e-9 AU/day², unknown) stands for the rest. All within 0.5 day and 0.001 AU of the published figures at the precision they are printed. Pluto: the elements of its Horizons record (PLU043/DE431, epoch 2013 Dec 30) are those of Pluto's own centre, not of the Pluto–Charon barycentre: their velocity differs from the barycentre's (the derivative of libnova's theory there) by 1.4e-5 AU/day, Pluto's 6.39-day motion about the barycentre (about 2,050 km at 0.024 km/s), 0.45 % of its speed about the Sun. Integrated, that velocity carried the old path 0.1 AU off in 1990 and 1.2° off by 1885 (perihelion 1989 Apr 30 at 29.548 AU). No published state of the barycentre was at hand (the Horizons barycentre vectors and the DE initial conditions are not in the sources reachable here), so the integration starts from the state at the record's epoch fitted by least squares to libnova's theory of Pluto (Meeus ch. 37, Chapront and Francou's series fitted to JPL's DE200, made for 1885–2099), every 50 days over 1885–2099 (`FitToLibnovasPluto`, four Gauss–Newton steps from the record's state; the fitted position is 7e-5 AU from the record's, the velocity 1.4e-5 AU/day): it keeps within 5.6e-5 AU of the theory in every coordinate over those years (0.0001°). Checks independent of the fit: perihelion 1989 Sep 5.46 TT, q 29.6556 AU, against \"5 September, 1989, when it was 4.4 billion km\" from the Sun (BBC News Online, 10 February 1999); Pluto's distance from the Sun passes Neptune's (the sky model's VSOP87 Neptune) on 1979 Feb 6.6 and 1999 Feb 10.6, against 7 February 1979 and 11 February 1999 10:08 UT (\"5:08 a.m. EST\", as NASA calculated; Associated Press, 11 February 1999), 0.9 day early, which is 1e-4 AU of Pluto's distance there. (The 29.658 AU quoted earlier is not the heliocentric least distance: libnova's theory itself gives 29.6556 AU.) Its error estimate is now 2.1e-4–2.3e-4 AU over 1900–2026, 2.6e-4 AU at 1800 and 2100 and 2.8e-4 AU at 1700 and 2300 (a second start fitted over 1950–2099 only parts from the first by at most 8e-5 AU), so Pluto is drawn as a filled disc over the whole span, with no ring at any scale the chart offers. The goal of 0.05° against an independent ephemeris is held by the test over 1885–2099, the theory's years, seen from the Sun and from the Earth (it keeps within 0.0001°, but the state was fitted to that theory, so within those years the check is of the integration and the table, not of the state). Over 1700–1885 and 2099–2300 there is no independent ephemeris of Pluto in the program's libraries; there the estimate measures how well the theory's years fix the integration, not the error of the JPL integration the theory was fitted to, which is not measured here.\n"
         "- **On the chart.** The chart shows the catalogue model unless the sky model is chosen (the chart's menu, Positions ▸ Sky; `kestrova-render --positions sky`). Then each body the sky model places is drawn at its projected position, its marker on its projected orbit, both at the Sun's pixel plus x and y in AU times the scale, rounded half to even; a body it cannot place keeps its catalogue orbit and place, its marker a hollow ring. A planet's orbit there is its osculating ellipse (its position and a velocity by a forward difference over 1/1024 day; plan94's own velocity is not quite the derivative of its position, and an ellipse from it strays up to 0.0003 AU from the planet within a month) of a reference day, the middle of a span of 32 to 16384 days (`ephemeris/sky_orbit_day.h`): the longest span over which the planet keeps within a pixel of that ellipse at the chart's scale, by bounds measured over 0–4000 (the inner planets within 0.0021 AU of it for 45 years, whatever the span; Jupiter 0.006 AU, Saturn 0.015 AU, Uranus and Neptune 0.007 AU within 1024 days either side); a small body's orbit is the ellipse osculating at its path's nearest perihelion (a body added from an orbit file: its elements' ellipse, whatever the day). A simulation tick draws the orbit layer afresh only when a drawn planet's span changes; between, the frame is mended where the markers moved. `kestrova-render -o positions.csv` (or `.json`) writes the positions shown, longitude, latitude, distance and pixel, per body and date.\n"
         "- **Time.** The day number is read as the Julian date in TT (TDB for the elements), leaving out ΔT as above.\n"
         "- **Cost.** `make bench`, CPU medians on a shared machine: `SkyPositionOf` 1.6 µs a planet within 1000–3000 (plan94; the Earth with the Moon), 105 µs beyond (libnova's full VSOP87 series), 0.7 µs a body on average over all 36 at dates from 2000. A simulation tick with all 36 bodies at 872 × 778: at the default step of a day the catalogue model 102–104 µs and the sky model 107 µs (1.05 times; with VSOP87 throughout it was 830 µs, 8.7 times); at the largest step, 1461 days, the catalogue model 137 µs and the sky model 1100 µs (2700 µs with VSOP87), because the giants' true orbits move by a pixel between ticks four years apart, so that most ticks draw the orbit layer afresh. The running program (`tools/measure_program.sh`, step 1, 10 s windows, the medians of two rounds run in turn with the catalogue model): at the designed size 4.8 % and 5.3 % of a core in the sky model against 5.9 % and 4.6 % in the catalogue model, maximised 5.0 % and 4.7 % against 6.7 % and 6.0 %: the same within the machine's own variation (with VSOP87: 10.2 % against 4.6 %). Beyond 1000–3000 a tick evaluates VSOP87 for each planet still in its years, about 0.8 ms for the eight. With the small bodies on their integrated paths (a search and a Kepler solution each) the sky model's tick at step 1 is 128 µs against 128 µs before them (`kestrova_bench`, same machine, medians of three).\n";

// The eight planets, in catalogue order, with their plan94 numbers (1 = Mercury).
constexpr std::array<const char*, 8> kPlanets = {"Mercury", "Venus",  "Earth",  "Mars",
                                                 "Jupiter", "Saturn", "Uranus", "Neptune"};

constexpr int kYearsPerCentury = 100;
constexpr int kCenturies = (kMeasuredLastYear - kMeasuredFirstYear) / kYearsPerCentury;

// Julian date of J2000.0 (days).
constexpr double kJ2000 = 2451545.0;
constexpr double kDegreesPerRadian = 57.295779513082320877;

// Difference of two longitudes brought into [−180, 180] (degrees).
double Wrapped(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

// Median of a set of values (the upper one of an even count); reorders them.
double Median(std::vector<double>& values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Collects the differences of one span and sums them up.
struct Span {
    std::vector<double> Degrees;
    std::vector<double> Pixels;
    double MaxDeg = -1;
    double MaxDay = 0;
    double MaxPixels = 0;

    void Add(double dayNumber, double degrees, double pixels)
    {
        Degrees.push_back(degrees);
        Pixels.push_back(pixels);
        if (degrees > MaxDeg) {
            MaxDeg = degrees;
            MaxDay = dayNumber;
        }
        MaxPixels = std::max(MaxPixels, pixels);
    }

    MeasuredError Result(const char* planet, int firstYear, int lastYear)
    {
        MeasuredError e;
        e.Planet = planet;
        e.FirstYear = firstYear;
        e.LastYear = lastYear;
        e.MaxDeg = MaxDeg;
        e.MaxDayNumber = MaxDay;
        e.MaxPixels = MaxPixels;
        e.TypicalDeg = Median(Degrees);
        e.TypicalPixels = Median(Pixels);
        return e;
    }
};

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string DateText(double dayNumber)
{
    const YearMonthDay d = CalendarDateOf(dayNumber);
    char text[64];
    std::snprintf(text, sizeof text, "%lld-%02d-%02d", static_cast<long long>(d.Year), d.Month,
                  d.Day);
    return text;
}

}  // namespace

std::string FormatDegrees(double degrees) { return Format("%.4f", degrees); }
std::string FormatPixels(double pixels) { return Format("%.2f", pixels); }

AccuracyMeasurement MeasureLongitudeAccuracy()
{
    const double obliquity = eraObl06(kJ2000, 0);
    const double cosE = std::cos(obliquity);
    const double sinE = std::sin(obliquity);

    AccuracyMeasurement m;
    for (std::size_t p = 0; p < kPlanets.size(); ++p) {
        Span whole;
        long days = 0;
        for (int c = 0; c < kCenturies; ++c) {
            const int firstYear = kMeasuredFirstYear + c * kYearsPerCentury;
            const bool last = c == kCenturies - 1;
            const int lastYear = last ? kMeasuredLastYear : firstYear + kYearsPerCentury - 1;
            const double first = JulianDay(firstYear, 1, 1);
            const double end = JulianDay(lastYear + 1, 1, 1);
            Span century;
            for (double day = first; day < end; day += 1) {
                double pv[2][3];
                eraPlan94(day, 0, static_cast<int>(p) + 1, pv);
                const double x = pv[0][0];
                const double y = pv[0][1] * cosE + pv[0][2] * sinE;
                const double z = -pv[0][1] * sinE + pv[0][2] * cosE;
                const double reference = std::atan2(y, x) * kDegreesPerRadian;
                const double distance = std::sqrt(x * x + y * y + z * z);
                const double degrees =
                    std::fabs(Wrapped(HeliocentricLongitude(kPlanets[p], day) - reference));
                const double pixels = kMeasuredScale * distance * degrees / kDegreesPerRadian;
                century.Add(day, degrees, pixels);
                whole.Add(day, degrees, pixels);
                ++days;
            }
            m.Centuries.push_back(century.Result(kPlanets[p], firstYear, lastYear));
        }
        m.Whole.push_back(whole.Result(kPlanets[p], kMeasuredFirstYear, kMeasuredLastYear));
        m.Days = days;
    }
    return m;
}

std::string AccuracyTableSource(const AccuracyMeasurement& m)
{
    std::ostringstream s;
    s << "#pragma once\n"
         "// Measured error of HeliocentricLongitude, per planet and century: typical\n"
         "// (median) and largest difference from ERFA's eraPlan94 in degrees, and the\n"
         "// same as an arc at 60 pixels per AU. Written by tools/measure_accuracy\n"
         "// (see docs/accuracy.md); do not edit by hand.\n"
         "#include \"ephemeris/accuracy.h\"\n\n"
         "inline constexpr LongitudeErrorRow kLongitudeErrorTable[] = {\n"
         "    // planet, first year, typical °, max °, typical px, max px\n";
    for (const MeasuredError& e : m.Centuries) {
        s << "    {\"" << e.Planet << "\", " << e.FirstYear << ", " << FormatDegrees(e.TypicalDeg)
          << ", " << FormatDegrees(e.MaxDeg) << ", " << FormatPixels(e.TypicalPixels) << ", "
          << FormatPixels(e.MaxPixels) << "},\n";
    }
    s << "};\n";
    return s.str();
}

std::string AccuracyReport(const AccuracyMeasurement& m)
{
    std::ostringstream s;
    s << "# How exact are the planet markers?\n\n"
         "*Written by `tools/measure_accuracy` (built with the tests: `cmake --build build "
         "--target accuracy-report`); do not edit by hand.*\n\n"
         "The chart places each planet at the longitude that `HeliocentricLongitude` gives. "
         "This page compares that longitude with `eraPlan94` of ERFA, the IAU's SOFA routines "
         "(Simon et al. 1994), for every day from 1 January "
      << kMeasuredFirstYear << " to 31 December " << kMeasuredLastYear
      << ", the years plan94 is made for: " << m.Days
      << " days per planet. The tooltip of a planet's marker quotes the figures of the "
         "century it shows (from the same numbers, kept in `ephemeris/accuracy_table.h`); "
         "outside these years nothing was measured, and the error grows with the distance "
         "from 2000.\n\n"
         "## What was compared\n\n"
         "- **On the chart.** The chart shows the catalogue model unless the sky model is chosen (the chart's menu, Positions ▸ Sky; `kestrova-render --positions sky`). Then each body the sky model places is drawn at its projected position, its marker on its projected orbit, both at the Sun's pixel plus x and y in AU times the scale, rounded half to even; a body it cannot place keeps its catalogue orbit and place, its marker a hollow ring. A planet's orbit there is its osculating ellipse of a reference day that holds over a span of days (see \"The sky model\" below), so a simulation tick draws the orbit layer afresh only when a drawn planet's span changes. `kestrova-render -o positions.csv` (or `.json`) writes the positions shown, longitude, latitude, distance and pixel, per body and date.\n"
         "- **Time.** The day number (Julian date of 0h UT of the date, minus one hour) is "
         "the model's time argument; plan94 is given the same number as its TDB Julian date. "
         "The difference between UT and the dynamical time (ΔT) is left out: it is about half "
         "an hour around 1000, a minute today, and unknown far ahead; at half an hour Mercury "
         "moves about 0.09° and Jupiter less than 0.002°, the planets beyond it less still.\n"
         "- **Frame.** `HeliocentricLongitude` works with mean elements of the equinox of date "
         "and then takes the longitude back to the equinox of J2000.0 by a general precession "
         "of 0.01396° a year, so its result is a heliocentric ecliptic longitude referred to "
         "the mean ecliptic and equinox of J2000.0. plan94 gives a heliocentric position in the "
         "J2000.0 mean equator and equinox; it is turned about the x axis by the obliquity of "
         "J2000.0 (84381.406″, `eraObl06`) into the ecliptic of J2000.0, and its longitude "
         "is atan2(y, x). (Against the ecliptic and equinox of date instead, the differences "
         "would grow by the precession itself, about 14° at 1000 and 3000.)\n"
         "- **Earth.** plan94's third body is the Earth-Moon barycentre; the Earth itself is "
         "at most 0.002° from it as seen from the Sun.\n"
         "- **Difference.** |model − plan94| in degrees, brought into 0–180. *Typical* is the "
         "median over the days, *largest* the maximum. *Pixels* is the same angle as an arc at "
         "the planet's distance from the Sun at 60 pixels per AU (the start scale): "
         "60 · r · difference in radians; at another scale it grows in proportion. It leaves "
         "out the distance from the Sun, which the chart takes from the catalogue's orbit.\n"
         "- **Reference.** plan94's own largest errors in longitude over these years, by its "
         "documentation, are a few arcseconds for Mercury to Mars (below 0.005°) and up to about "
         "a minute and a half of arc for the outer planets (below 0.025°): the smallest figures "
         "of the inner planets are at the edge of what this comparison can see, the rest is the "
         "model's own error.\n"
         "- Pluto, the comets and the asteroids are placed by a mean motion from the perihelion "
         "epoch in the catalogue, on an orbit drawn flat in the ecliptic; there is no reference "
         "to compare with here, and their tooltips say so.\n\n"
         "## Over all the years\n\n"
         "| Planet | typical ° | largest ° | on | typical px | largest px |\n"
         "|---|---:|---:|---|---:|---:|\n";
    for (const MeasuredError& e : m.Whole) {
        s << "| " << e.Planet << " | " << FormatDegrees(e.TypicalDeg) << " | "
          << FormatDegrees(e.MaxDeg) << " | " << DateText(e.MaxDayNumber) << " | "
          << FormatPixels(e.TypicalPixels) << " | " << FormatPixels(e.MaxPixels) << " |\n";
    }
    s << "\n## Per century\n\n"
         "Degrees as typical / largest; pixels at 60 pixels per AU as typical / largest. "
         "The last century holds the year 3000 as well.\n\n";
    const auto header = [&](const char* unit) {
        s << "| Century |";
        for (const char* planet : kPlanets) {
            s << ' ' << planet << ' ' << unit << " |";
        }
        s << "\n|---|";
        for (std::size_t k = 0; k < kPlanets.size(); ++k) {
            s << "---:|";
        }
        s << '\n';
    };
    const auto row = [&](int c, bool pixels) {
        const MeasuredError& first = m.Centuries[static_cast<std::size_t>(c)];
        s << "| " << first.FirstYear << "–" << first.LastYear << " |";
        for (std::size_t p = 0; p < kPlanets.size(); ++p) {
            const MeasuredError& e =
                m.Centuries[p * static_cast<std::size_t>(kCenturies) + static_cast<std::size_t>(c)];
            if (pixels) {
                s << ' ' << FormatPixels(e.TypicalPixels) << " / " << FormatPixels(e.MaxPixels)
                  << " |";
            } else {
                s << ' ' << FormatDegrees(e.TypicalDeg) << " / " << FormatDegrees(e.MaxDeg)
                  << " |";
            }
        }
        s << '\n';
    };
    header("°");
    for (int c = 0; c < kCenturies; ++c) {
        row(c, false);
    }
    s << '\n';
    header("px");
    for (int c = 0; c < kCenturies; ++c) {
        row(c, true);
    }
    s << kSkyModelSection;
    s << "\n## How to measure again\n\n"
         "```sh\n"
         "cmake --build build --target accuracy-report   # rewrites this page and "
         "ephemeris/accuracy_table.h\n"
         "```\n\n"
         "The test `LongitudeAccuracy.TheTableAndThisPageAgreeWithTheComparison` runs the same "
         "comparison and fails when this page or the table no longer matches it.\n";
    return s.str();
}
