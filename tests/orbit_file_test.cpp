// Orbit files read into bodies (core/orbit_file.h) and bodies added to a scene
// (core/added_body.h): published lines of both MPC layouts, every reason a line
// is rejected, files that are no orbit files, and an added body landing where a
// built-in one with the same elements lands.
#include "core/orbit_file.h"

#include <gtest/gtest.h>

#include "ephemeris/small_body_path.h"
#include "ephemeris/sky.h"
#include "core/projection.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/added_body.h"
#include "core/catalogue.h"
#include "core/scene.h"
#include "core/shown_position.h"
#include "ephemeris/small_bodies.h"

namespace {

// Published lines.
// The MPC's comet-elements file, 1P/Halley at its 1986 perihelion (as quoted in
// several public parsers' tests, e.g. "0001P … 1986 02  9.4589 …  98, 1083").
const std::string kHalley1986 =
    "0001P         1986 02  9.4589  0.574761  0.967482  111.8566   59.0994  162.2516  19860205"
    "   4.0  6.0  1P/Halley                                                 98, 1083";
// The MPC's comet-elements file, P/2023 M1 (PANSTARRS), MPEC 2023-MA9.
const std::string kPanstarrs =
    "    PK23M010  2023 12 14.4356  2.825807  0.588049   79.7030  216.8657   12.2896  20230225"
    "  13.5  4.0  P/2023 M1 (PANSTARRS)                                    MPEC 2023-MA9";
// The MPC's comet-elements file, 1I/'Oumuamua: hyperbolic, e = 1.199252.
const std::string kOumuamua =
    "0001I         2017 09  9.4886  0.255240  1.199252  241.6845   24.5997  122.6778  20170904"
    "  23.0  2.0  1I/`Oumuamua                                             MPC107687";
// MPCORB.DAT, epoch K243V (2024 March 31.0 TT): (1) Ceres and (2) Pallas.
const std::string kCeres =
    "00001    3.34  0.15 K243V 102.95074   73.36090   80.25352   10.58760  0.0790273  0.21412733"
    "   2.7670775  0 E2024-C06  7335 124 1801-2023 0.65 M-v 30k MPCLINUX   0000      (1) Ceres"
    "              20230618";
const std::string kPallas =
    "00002    4.12  0.15 K243V  83.32723  310.88725  172.91472   34.92284  0.2303399  0.21373952"
    "   2.7704235  0 E2024-DC2  8902 123 1804-2024 0.59 M-c 28k MPCLINUX   0000      (2) Pallas"
    "             20240223";
// MPCORB.DAT's header: text, then a line of dashes before the first orbit.
const std::string kMpcorbHeader =
    "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n"
    "\n"
    "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e            n"
    "           a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n"
    "------------------------------------------------------------------------------------------\n";

struct PublishedLine {
    const char* What;
    const std::string* Line;
    OrbitFormat Format;
    const char* Name;
    double Q, E, PeriDeg, NodeDeg, InclDeg;
    double PerihelionJd;  // worked by hand from the line (Meeus, chapter 7)
    double EpochJd;
};

// T of a comet line: the Julian date of the calendar date. T of an MPCORB line:
// epoch − M / n with n = k / a^1.5, k = 0.9856076686°/day (worked separately).
TEST(OrbitFile, ReadsPublishedLinesOfBothLayouts)
{
    const double ceresA = 2.7670775;
    const double ceresN = 0.9856076686 / std::pow(ceresA, 1.5);
    const double pallasA = 2.7704235;
    const double pallasN = 0.9856076686 / std::pow(pallasA, 1.5);
    const PublishedLine rows[] = {
        // 1986 Feb 9.0 is JD 2446470.5.
        {"Halley", &kHalley1986, OrbitFormat::MpcComet, "1P/Halley", 0.574761, 0.967482,
         111.8566, 59.0994, 162.2516, 2446470.5 + 9.4589 - 9, 2446466.5},
        // 2023 Dec 14.0 is JD 2460292.5; 2023 Feb 25.0 is 2460000.5.
        {"P/2023 M1", &kPanstarrs, OrbitFormat::MpcComet, "P/2023 M1 (PANSTARRS)", 2.825807,
         0.588049, 79.7030, 216.8657, 12.2896, 2460292.5 + 0.4356, 2460000.5},
        // 2017 Sep 9.0 is JD 2458005.5.
        {"Oumuamua", &kOumuamua, OrbitFormat::MpcComet, "1I/`Oumuamua", 0.255240, 1.199252,
         241.6845, 24.5997, 122.6778, 2458005.5 + 0.4886, 2458000.5},
        // 2024 Mar 31.0 is JD 2460400.5.
        {"Ceres", &kCeres, OrbitFormat::Mpcorb, "(1) Ceres", ceresA * (1 - 0.0790273), 0.0790273,
         73.36090, 80.25352, 10.58760, 2460400.5 - 102.95074 / ceresN, 2460400.5},
        {"Pallas", &kPallas, OrbitFormat::Mpcorb, "(2) Pallas", pallasA * (1 - 0.2303399),
         0.2303399, 310.88725, 172.91472, 34.92284, 2460400.5 - 83.32723 / pallasN, 2460400.5},
    };
    for (const PublishedLine& row : rows) {
        SCOPED_TRACE(row.What);
        const OrbitFile file = ReadOrbitText(*row.Line + "\n");
        ASSERT_TRUE(file.Refused.empty()) << file.Refused;
        ASSERT_EQ(file.Bodies.size(), 1u);
        EXPECT_EQ(file.RejectedCount, 0);
        const OrbitRecord& body = file.Bodies[0];
        EXPECT_EQ(body.Format, row.Format);
        EXPECT_EQ(body.Name, row.Name);
        EXPECT_DOUBLE_EQ(body.Elements.PerihelionDistance, row.Q);
        EXPECT_EQ(body.Elements.Eccentricity, row.E);
        EXPECT_EQ(body.Elements.PerihelionArgDeg, row.PeriDeg);
        EXPECT_EQ(body.Elements.NodeDeg, row.NodeDeg);
        EXPECT_EQ(body.Elements.InclinationDeg, row.InclDeg);
        EXPECT_NEAR(body.Elements.PerihelionJd, row.PerihelionJd, 1e-8);
        EXPECT_EQ(body.EpochJd, row.EpochJd);
    }
}

// The catalogue's own Eros row was made from an MPCORB line (its figures are in a
// comment of ephemeris/small_bodies.cpp); the same line read here gives the
// same elements.
TEST(OrbitFile, AnMpcorbLineGivesTheElementsOfTheProgramsOwnTable)
{
    const std::string eros =
        "00433   10.38  0.46 K25BL 310.55432  178.92978  304.27008   10.82847  0.2228360  0.55977529"
        "   1.4581210  0 MPEC 2025-YE5";
    const OrbitFile file = ReadOrbitText(eros);
    ASSERT_EQ(file.Bodies.size(), 1u);
    EXPECT_EQ(file.Bodies[0].Name, "00433");
    const SmallBodyEntry* table = SmallBodyOf("Asteroid Eros");
    ASSERT_NE(table, nullptr);
    const OrbitalElements& read = file.Bodies[0].Elements;
    EXPECT_NEAR(read.PerihelionDistance, table->Elements.PerihelionDistance, 1e-12);
    EXPECT_EQ(read.Eccentricity, table->Elements.Eccentricity);
    EXPECT_EQ(read.InclinationDeg, table->Elements.InclinationDeg);
    EXPECT_EQ(read.NodeDeg, table->Elements.NodeDeg);
    EXPECT_EQ(read.PerihelionArgDeg, table->Elements.PerihelionArgDeg);
    EXPECT_NEAR(read.PerihelionJd, table->Elements.PerihelionJd, 1e-7);
    EXPECT_EQ(file.Bodies[0].EpochJd, table->EpochJd);
}

struct RejectCase {
    const char* What;
    std::string Line;
    const char* Reason;  // a part of the reason given
};

std::string Replaced(const std::string& line, std::size_t column, const std::string& with)
{
    std::string copy = line;
    copy.replace(column - 1, with.size(), with);
    return copy;
}

TEST(OrbitFile, RejectsEachBadLineWithItsNumberAndReason)
{
    const RejectCase cases[] = {
        {"comet, truncated", kHalley1986.substr(0, 60), "truncated line: 60 columns"},
        {"MPCORB, truncated", kCeres.substr(0, 90), "truncated line: 90 columns"},
        {"month 13", Replaced(kHalley1986, 20, "13"), "bad perihelion date: month '13'"},
        {"30 February", Replaced(kHalley1986, 23, "30.4589"), "bad perihelion date: day"},
        {"day not a number", Replaced(kHalley1986, 23, " 9.45x9"), "bad perihelion date: day"},
        {"q of 0", Replaced(kHalley1986, 31, " 0.000000"), "q = 0 AU is outside"},
        {"q negative", Replaced(kHalley1986, 31, "-0.574761"), "q = -0.574761 AU is outside"},
        {"q not a number", Replaced(kHalley1986, 31, " 0.57a761"), "perihelion distance (columns 31-39) is not a number"},
        {"e negative", Replaced(kHalley1986, 42, "-0.96748"), "e = -0.96748 is outside"},
        {"ω of 360", Replaced(kHalley1986, 52, "360.0000"), "argument of perihelion = 360° is outside"},
        {"Ω not a number", Replaced(kHalley1986, 62, "  nan   "), "longitude of the node (columns 62-69) is not a number"},
        {"i above 180", Replaced(kHalley1986, 72, "180.0001"), "inclination = 180.0001° is outside"},
        {"comet epoch", Replaced(kHalley1986, 82, "19861305"), "bad epoch: '19861305'"},
        {"packed epoch", Replaced(kCeres, 21, "K24X1"), "bad epoch: 'K24X1'"},
        {"31 April", Replaced(kCeres, 21, "K244V"), "bad epoch: 'K244V'"},
        {"e of 1 in MPCORB", Replaced(kCeres, 71, "1.0000000"), "e = 1 is not within 0 to 1, as MPCORB's elliptic orbits are"},
        {"M of 400", Replaced(kCeres, 27, "400.00000"), "mean anomaly = 400° is outside"},
        {"n of 0", Replaced(kCeres, 81, " 0.00000000"), "mean daily motion is not above 0"},
        {"a not a number", Replaced(kCeres, 93, "  2.767O775"), "semi-major axis (columns 93-103) is not a number"},
        {"a line of neither layout", "Halley's comet comes back in 2061", "not in the layout"},
        {"a line too long", kCeres + std::string(5000, ' '), "line longer than 4096 bytes"},
    };
    std::string text = kHalley1986 + "\n";
    for (const RejectCase& c : cases) text += c.Line + "\n" + kCeres + "\n";
    const OrbitFile file = ReadOrbitText(text);
    ASSERT_TRUE(file.Refused.empty()) << file.Refused;
    // Every good line is kept, around every bad one.
    EXPECT_EQ(file.Bodies.size(), 1 + std::size(cases));
    ASSERT_EQ(file.Rejected.size(), std::size(cases));
    EXPECT_EQ(file.RejectedCount, static_cast<std::int64_t>(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].What);
        EXPECT_EQ(file.Rejected[k].Line, static_cast<std::int64_t>(2 + 2 * k));
        EXPECT_NE(file.Rejected[k].Reason.find(cases[k].Reason), std::string::npos)
            << file.Rejected[k].Reason;
    }
}

// JPL's small-body CSV export: rows of the Small-Body Database query as it
// served them in November 2026, with its own field names as the header, in the
// order asked for: (1) Ceres (a, ma and the epoch), 1P/Halley (q and tp), and
// the ancient parabolic comet C/-146 P1 (no H, no slope, no size).
const std::string kJplAsteroids =
    "full_name,spkid,a,e,i,om,w,ma,epoch,H,G,diameter,albedo\n"
    "\"     1 Ceres (A801 AA)\",20000001,2.765552595034094,.07969229514816586,10.58802780183462,"
    "80.24862682043221,73.29421453021587,274.4193463761342,2461200.5,3.34,0.12,939.4,0.090\n";
const std::string kJplComets =
    "spkid,full_name,e,q,i,om,w,tp,epoch,M1,K1,diameter\n"
    "1000036,\"    1P/Halley\",.9679359956953211,.5748638313743413,162.1905300439129,"
    "59.09894720612437,112.2414314637764,2446469.973616146677,2439875.5,5.5,8.0,11.0\n"
    "1000589,\"     C/-146 P1\",1.0,0.43,71,330,261,1667909.5,1667909.5,,,\n";

// T of Ceres: epoch − M / n with n = k / a^1.5 (k = 0.9856076686°/day), 0.2143044506
// °/day, as the database's own n for the row (0.21430445064843).
TEST(OrbitFile, ReadsRowsOfJplsCsvExport)
{
    const double ceresA = 2.765552595034094;
    const double ceresE = .07969229514816586;
    const double ceresN = 0.9856076686 / std::pow(ceresA, 1.5);
    const OrbitFile asteroids = ReadOrbitText(kJplAsteroids);
    ASSERT_TRUE(asteroids.Refused.empty()) << asteroids.Refused;
    ASSERT_EQ(asteroids.Bodies.size(), 1u);
    EXPECT_EQ(asteroids.RejectedCount, 0);
    const OrbitRecord& ceres = asteroids.Bodies[0];
    EXPECT_EQ(ceres.Format, OrbitFormat::JplCsv);
    EXPECT_EQ(ceres.Name, "1 Ceres (A801 AA)");
    EXPECT_EQ(ceres.Line, 2);
    EXPECT_DOUBLE_EQ(ceres.Elements.PerihelionDistance, ceresA * (1 - ceresE));
    EXPECT_EQ(ceres.Elements.Eccentricity, ceresE);
    EXPECT_EQ(ceres.Elements.InclinationDeg, 10.58802780183462);
    EXPECT_EQ(ceres.Elements.NodeDeg, 80.24862682043221);
    EXPECT_EQ(ceres.Elements.PerihelionArgDeg, 73.29421453021587);
    EXPECT_NEAR(ceres.Elements.PerihelionJd, 2461200.5 - 274.4193463761342 / ceresN, 1e-8);
    EXPECT_NEAR(ceresN, 0.21430445064843, 1e-12);
    EXPECT_EQ(ceres.EpochJd, 2461200.5);
    EXPECT_EQ(ceres.AbsoluteMagnitude, 3.34);

    const OrbitFile comets = ReadOrbitText(kJplComets);
    ASSERT_EQ(comets.Bodies.size(), 2u);
    const OrbitRecord& halley = comets.Bodies[0];
    EXPECT_EQ(halley.Name, "1P/Halley");
    EXPECT_EQ(halley.Elements.PerihelionDistance, .5748638313743413);
    EXPECT_EQ(halley.Elements.Eccentricity, .9679359956953211);
    EXPECT_EQ(halley.Elements.InclinationDeg, 162.1905300439129);
    EXPECT_EQ(halley.Elements.NodeDeg, 59.09894720612437);
    EXPECT_EQ(halley.Elements.PerihelionArgDeg, 112.2414314637764);
    EXPECT_EQ(halley.Elements.PerihelionJd, 2446469.973616146677);
    EXPECT_EQ(halley.EpochJd, 2439875.5);
    // Elements osculating in 1968 put the two-body perihelion on 1986 Feb 8.47,
    // a day before the MPC's line that osculates at the perihelion itself.
    EXPECT_NEAR(halley.Elements.PerihelionJd, 2446470.5 + 9.4589 - 9, 1.5);
    EXPECT_EQ(comets.Bodies[1].Name, "C/-146 P1");
    EXPECT_EQ(comets.Bodies[1].Elements.Eccentricity, 1.0);
    EXPECT_EQ(comets.Bodies[1].Line, 3);

    // The same row by pdes and name, the epoch as a modified Julian date, the
    // columns in another order, unquoted, CRLF line ends.
    const OrbitFile byParts = ReadOrbitText(
        "pdes,name,epoch_mjd,w,om,i,e,a,ma\r\n"
        "1,Ceres,61200,73.29421453021587,80.24862682043221,10.58802780183462,.07969229514816586,"
        "2.765552595034094,274.4193463761342\r\n");
    ASSERT_EQ(byParts.Bodies.size(), 1u) << byParts.Refused;
    EXPECT_EQ(byParts.Bodies[0].Name, "1 Ceres");
    EXPECT_EQ(byParts.Bodies[0].Elements, ceres.Elements);
    EXPECT_EQ(byParts.Bodies[0].EpochJd, ceres.EpochJd);

    // A comet or an asteroid by its designation.
    AddedBody body;
    std::string why;
    ASSERT_TRUE(AddedBodyOf(halley, "sbdb.csv", body, why));
    EXPECT_EQ(body.Name, "Comet 1P/Halley");
    ASSERT_TRUE(AddedBodyOf(ceres, "sbdb.csv", body, why));
    EXPECT_EQ(body.Name, "Asteroid 1 Ceres (A801 AA)");
    const struct {
        const char* Designation;
        bool Comet;
    } designations[] = {
        {"1P/Halley", true},  {"C/2020 F3 (NEOWISE)", true}, {"P/2023 M1 (PANSTARRS)", true},
        {"D/1993 F2-A", true}, {"1I/'Oumuamua", true},       {"A/2017 U1", false},
        {"1 Ceres (A801 AA)", false}, {"2001 FR85", false},  {"P", false},
    };
    for (const auto& d : designations)
        EXPECT_EQ(IsCometDesignation(d.Designation), d.Comet) << d.Designation;
}

TEST(OrbitFile, RejectsEachBadCsvRowWithItsNumberAndReason)
{
    const std::string header = "full_name,epoch,e,q,a,i,om,w,tp,ma\n";
    const std::string good = "\"433 Eros (A898 PA)\",2461200.5,.2228,,1.458,10.83,304.3,178.9,,310.5";
    const RejectCase cases[] = {
        {"e not a number", "X,2461200.5,.2x,,1.458,10.83,304.3,178.9,,310.5",
         "the eccentricity (column e) is not a number: '.2x'"},
        {"no e", "X,2461200.5,,,1.458,10.83,304.3,178.9,,310.5", "no value for the eccentricity"},
        {"e above 100", "X,2461200.5,101,1,,10.83,304.3,178.9,2461200.5,", "e = 101 is outside"},
        {"neither q nor a", "X,2461200.5,.2,,,10.83,304.3,178.9,,310.5",
         "no value for the semi-major axis (column a)"},
        {"a negative, e below 1", "X,2461200.5,.2,,-1.5,10.83,304.3,178.9,,310.5",
         "q = -1.2 AU is outside (0, 1e+06] (from a and e)"},
        {"parabolic by a", "X,2461200.5,1,,1.5,10.83,304.3,178.9,2461200.5,",
         "a parabolic orbit (e = 1) needs q"},
        {"i of 200", "X,2461200.5,.2,,1.458,200,304.3,178.9,,310.5",
         "inclination = 200° is outside"},
        {"Ω negative", "X,2461200.5,.2,,1.458,10.83,-4,178.9,,310.5",
         "longitude of the node = -4° is outside"},
        {"tp negative", "X,,1.2,0.3,,10.83,304.3,178.9,-5,",
         "bad time of perihelion: Julian date -5 is outside 0 to 1e+08"},
        {"epoch not a number", "X,J2026,.2,,1.458,10.83,304.3,178.9,,310.5",
         "the epoch (column epoch) is not a number: 'J2026'"},
        {"ma of an open orbit", "X,2461200.5,1.2,0.3,,10.83,304.3,178.9,,10",
         "a mean anomaly (column ma) with e >= 1"},
        {"ma without an epoch", "X,,.2,,1.458,10.83,304.3,178.9,,310.5",
         "a mean anomaly (column ma) without an epoch (column epoch)"},
        {"neither tp nor ma", "X,2461200.5,.2,,1.458,10.83,304.3,178.9,,",
         "no time of perihelion (column tp) and no mean anomaly (column ma)"},
        {"no name", "\"  \",2461200.5,.2,,1.458,10.83,304.3,178.9,,310.5",
         "no designation and no name"},
        {"a field short", "X,2461200.5,.2,,1.458,10.83,304.3,178.9,310.5",
         "9 fields where the CSV header has 10"},
        {"a quote left open", "\"X,2461200.5,.2,,1.458,10.83,304.3,178.9,,310.5",
         "a quoted field is not closed"},
    };
    std::string text = header + good + "\n";
    for (const RejectCase& c : cases) text += c.Line + "\n" + good + "\n";
    const OrbitFile file = ReadOrbitText(text);
    ASSERT_TRUE(file.Refused.empty()) << file.Refused;
    EXPECT_EQ(file.Bodies.size(), 1 + std::size(cases));
    ASSERT_EQ(file.Rejected.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].What);
        EXPECT_EQ(file.Rejected[k].Line, static_cast<std::int64_t>(3 + 2 * k));
        EXPECT_NE(file.Rejected[k].Reason.find(cases[k].Reason), std::string::npos)
            << file.Rejected[k].Reason;
    }
    // A quoted name may hold commas and quotes.
    const OrbitFile quoted =
        ReadOrbitText(header + "\"Comet \"\"A, B\"\"\",2461200.5,.2,,1.458,10.83,304.3,178.9,,310.5");
    ASSERT_EQ(quoted.Bodies.size(), 1u);
    EXPECT_EQ(quoted.Bodies[0].Name, "Comet \"A, B\"");

    // A header without a column that orbits need refuses the file, naming it.
    const OrbitFile missing = ReadOrbitText("full_name,e,i,om,w,epoch\nX,.2,10,20,30,2461200.5\n");
    EXPECT_EQ(missing.Refused,
              "a CSV file without the columns of orbits that JPL's small-body export gives: it "
              "has no q or a, tp or ma");
    EXPECT_TRUE(missing.Bodies.empty());
    // Other CSV files are no orbit files.
    EXPECT_NE(ReadOrbitText("name,size\nBen,3\n").Refused.find("not an orbit file"),
              std::string::npos);
}

TEST(OrbitFile, RefusesWhatIsNoOrbitFileWithOneMessage)
{
    std::string binary;
    for (std::uint32_t k = 0; k < 300000; ++k) binary += static_cast<char>(k * 7919u % 256u);
    std::string prose;
    for (int k = 0; k < 3000; ++k) prose += "Comets are icy bodies that orbit the Sun.\n";
    const struct {
        const char* What;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"0 bytes", "", "the file is empty"},
        {"blank lines", "\n\n  \n", "not an orbit file"},
        {"binary", binary, "not an orbit file"},
        {"prose", prose, "not an orbit file: none of its first 2000 lines"},
        {"a header only", kMpcorbHeader, "not an orbit file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const OrbitFile file = ReadOrbitText(c.Text);
        EXPECT_NE(file.Refused.find(c.Message), std::string::npos) << file.Refused;
        EXPECT_TRUE(file.Bodies.empty());
        EXPECT_TRUE(file.Rejected.empty());
    }
    // The prose stops the reading at the sniffing limit.
    EXPECT_EQ(ReadOrbitText(prose).Lines, kSniffLines);
}

TEST(OrbitFile, SkipsMpcorbsHeaderAndReadsAnyLineEnding)
{
    const std::string text = kMpcorbHeader + kCeres + "\r\n\r\n" + kPallas;  // no final newline
    const OrbitFile file = ReadOrbitText(text);
    ASSERT_EQ(file.Bodies.size(), 2u);
    EXPECT_EQ(file.Bodies[0].Name, "(1) Ceres");
    EXPECT_EQ(file.Bodies[1].Name, "(2) Pallas");
    EXPECT_EQ(file.RejectedCount, 0);
    EXPECT_EQ(file.Lines, 7);
}

// A file given in pieces of any size reads as the whole text does.
TEST(OrbitFile, ReadsTheSameInPiecesOfAnySize)
{
    const std::string text = kMpcorbHeader + kCeres + "\n" + kHalley1986 + "\nbad line\n" +
                             std::string(5000, 'x') + "\n" + kPallas + "\n" + kOumuamua;
    const OrbitFile whole = ReadOrbitText(text);
    for (const std::size_t piece : {1u, 2u, 7u, 100u, 4097u}) {
        SCOPED_TRACE(piece);
        OrbitFileReader reader;
        for (std::size_t at = 0; at < text.size(); at += piece)
            reader.Feed(std::string_view(text).substr(at, piece));
        const OrbitFile file = reader.Finish();
        EXPECT_EQ(file.Bodies, whole.Bodies);
        EXPECT_EQ(file.Rejected, whole.Rejected);
        EXPECT_EQ(file.Lines, whole.Lines);
    }
    EXPECT_EQ(whole.Bodies.size(), 4u);
    EXPECT_EQ(whole.RejectedCount, 2);
}

// Read on several threads, in pieces whose ends fall anywhere (inside lines,
// between "\r" and "\n"), a file gives the bodies, rejects and line numbers of
// the plain reading: MPCORB with its header, comets, a CSV export (its columns
// known to every part), CRLF, overlong lines, over a thousand rejects, and a
// last line without "\n". The bodies taken out as they are read are the same too.
TEST(OrbitFile, ReadsTheSameOnManyThreads)
{
    std::string mixed = kMpcorbHeader;
    for (int k = 0; k < 40; ++k) {
        mixed += kCeres + "\r\n" + kHalley1986 + "\n\nbad line " + std::to_string(k) + "\n" +
                 (k % 7 == 0 ? std::string(4100, 'x') + "\n" : "") + kPanstarrs.substr(0, 60) +
                 "\r\n" + kPallas + "\n";
    }
    mixed += kOumuamua;  // no final newline
    std::string manyRejects = kCeres + "\n";
    for (int k = 0; k < 1500; ++k)
        manyRejects += (k % 100 == 0 ? kPallas : kCeres.substr(0, 50)) + "\n";
    std::string csv = kJplComets;
    for (int k = 0; k < 30; ++k)
        csv += "1000036,\"1P/Halley\",.96,.57,162,59,112,2446469.9,2439875.5,5.5,8.0,11.0\r\n"
               "1000036,\"1P/Halley\",.96,.57\n";
    const struct {
        const char* What;
        std::string Text;
    } files[] = {{"MPC layouts", mixed}, {"many rejects", manyRejects}, {"CSV", csv}};
    for (const auto& f : files) {
        const OrbitFile plain = ReadOrbitText(f.Text);
        ASSERT_TRUE(plain.Refused.empty()) << f.What;
        ASSERT_GT(plain.Bodies.size(), 10u) << f.What;
        ASSERT_GT(plain.RejectedCount, 20) << f.What;
        for (const std::size_t piece : {std::size_t{97}, std::size_t{1000}, std::size_t{5003},
                                        f.Text.size()}) {
            for (const unsigned threads : {2u, 3u, 8u}) {
                SCOPED_TRACE(std::string(f.What) + ", pieces of " + std::to_string(piece) +
                             " bytes, " + std::to_string(threads) + " threads");
                // With 3 threads the bodies are also taken out piece by piece.
                OrbitFileReader reader;
                std::vector<OrbitRecord> bodies;
                for (std::size_t at = 0; at < f.Text.size(); at += piece) {
                    reader.FeedInParallel(std::string_view(f.Text).substr(at, piece), threads);
                    if (threads == 3) {
                        for (OrbitRecord& body : reader.TakeBodies()) bodies.push_back(body);
                    }
                }
                const OrbitFile file = reader.Finish();
                bodies.insert(bodies.end(), file.Bodies.begin(), file.Bodies.end());
                EXPECT_EQ(bodies, plain.Bodies);
                EXPECT_EQ(file.Rejected, plain.Rejected);
                EXPECT_EQ(file.RejectedCount, plain.RejectedCount);
                EXPECT_EQ(file.Lines, plain.Lines);
            }
        }
    }
    // Refusals are those of the plain reading too.
    std::string prose;
    for (int k = 0; k < 3000; ++k) prose += "Comets are icy bodies that orbit the Sun.\n";
    for (const std::string& text : {prose, std::string("full_name,e,i,om,w\n") + kCeres}) {
        OrbitFileReader reader;
        reader.FeedInParallel(text, 4);
        EXPECT_EQ(reader.Finish().Refused, ReadOrbitText(text).Refused);
    }
}

TEST(OrbitFile, NamesAreValidUtf8WhateverTheBytes)
{
    const struct {
        std::string Bytes;
        std::string Name;
    } cases[] = {
        {"C/2020 F3 (NEOWISE)", "C/2020 F3 (NEOWISE)"},
        {"Churyumov\xE2\x80\x93Gerasimenko", "Churyumov\xE2\x80\x93Gerasimenko"},  // en dash
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x80", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"over\xC0\xAFlong", "over\xEF\xBF\xBD\xEF\xBF\xBDlong"},
        {"tab\there", "tab\xEF\xBF\xBDhere"},
    };
    for (const auto& c : cases) {
        std::string line = kHalley1986.substr(0, 102) + c.Bytes;
        const OrbitFile file = ReadOrbitText(line);
        ASSERT_EQ(file.Bodies.size(), 1u) << c.Bytes;
        EXPECT_EQ(file.Bodies[0].Name, c.Name);
    }
    // Without a name the designation columns name the body.
    const OrbitFile unnamed = ReadOrbitText(kPanstarrs.substr(0, 90));
    ASSERT_EQ(unnamed.Bodies.size(), 1u);
    EXPECT_EQ(unnamed.Bodies[0].Name, "PK23M010");
}

TEST(OrbitFile, KeepsOnlyTheFirstRejectsButCountsThemAll)
{
    std::string text = kCeres + "\n";
    for (int k = 0; k < 3000; ++k) text += kCeres.substr(0, 50) + "\n";
    const OrbitFile file = ReadOrbitText(text);
    EXPECT_EQ(file.Bodies.size(), 1u);
    EXPECT_EQ(file.Rejected.size(), kMaximumRejectsKept);
    EXPECT_EQ(file.RejectedCount, 3000);
}

// Meeus's worked examples (Astronomical Algorithms, examples 7.a-7.c) and the
// calendar change.
TEST(OrbitFile, JulianDatesOfCalendarDates)
{
    const struct {
        int Year, Month;
        double Day, Jd;
    } rows[] = {
        {1957, 10, 4.81, 2436116.31}, {333, 1, 27.5, 1842713.0}, {2000, 1, 1.5, 2451545.0},
        {1582, 10, 4.0, 2299159.5},   {1582, 10, 15.0, 2299160.5}, {-1000, 7, 12.5, 1356001.0},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(JulianDateOf(row.Year, row.Month, row.Day), row.Jd, 1e-9) << row.Year;
        int year = 0;
        int month = 0;
        double day = 0;
        CalendarOfJulianDate(row.Jd, year, month, day);
        EXPECT_EQ(year, row.Year);
        EXPECT_EQ(month, row.Month);
        EXPECT_NEAR(day, row.Day, 1e-9);
    }
}

// An added body with a built-in body's elements, written out in the comet layout
// and read back (three whose elements JPL prints to the layout's own decimals), is
// drawn in the sky model on the very pixels of two-body motion from the built-in
// elements (the built-in body itself follows its integrated path), with the
// estimate of two-body motion, until that passes the limit and it falls back.
TEST(AddedBody, ACometWrittenOutAndReadBackLandsOnTheBuiltInBodysPixels)
{
    for (const char* builtIn : {"Comet Biela", "Comet Brorsen2", "Comet Herschel-Rigollet"}) {
        SCOPED_TRACE(builtIn);
        const SmallBodyEntry* entry = SmallBodyOf(builtIn);
        ASSERT_NE(entry, nullptr);
        const std::string line = MpcCometLine(entry->Designation, entry->Elements, 0);
        const OrbitFile file = ReadOrbitText(line);
        ASSERT_EQ(file.Bodies.size(), 1u) << line;
        AddedBody body;
        std::string why;
        ASSERT_TRUE(AddedBodyOf(file.Bodies[0], "test.txt", body, why));

        Scene scene = CatalogueScene(LoadCatalogue(CatalogueText()));
        scene.Width = 872;
        scene.Height = 778;
        scene.View.Positions = PositionsModel::Sky;
        const std::size_t added = AddToScene(scene, body, true);
        ASSERT_EQ(added, 36u);
        for (const double scale : {15.0, 60.0, 500.0}) {
            scene.Scale = scale;
            for (double day = entry->Elements.PerihelionJd - 2500;
                 day < entry->Elements.PerihelionJd + 2500; day += 97.25) {
                scene.DayNumber = day;
                const MarkerPlace b = ShownMarkerPlace(scene, added);
                const double error = TwoBodyErrorAu(AddedElementsOf(scene, added)->Entry(), day);
                if (error > kSmallBodyErrorLimitAu) {
                    EXPECT_TRUE(b.FellBack) << day;
                    continue;
                }
                const EclipticVector r = KeplerPosition(entry->Elements, day);
                ASSERT_EQ(Projection(scene).Pixel(r.X, r.Y, r.Z), b.At) << scale << " " << day;
                EXPECT_FALSE(b.FellBack);
                EXPECT_EQ(SceneSkyPosition(scene, added, day).ErrorAu, error);
            }
            // The elements' ellipse whatever the day.
            scene.DayNumber = entry->Elements.PerihelionJd - 300;
            const SkyOrbitPath before = SkyOrbitPathOf(scene, added);
            scene.DayNumber = entry->Elements.PerihelionJd + 400;
            EXPECT_FALSE(before.Points.empty());
            EXPECT_EQ(before.Points, SkyOrbitPathOf(scene, added).Points);
        }
        RemoveFromScene(scene, added);
        EXPECT_EQ(AddedElementsOf(scene, added), nullptr);
    }
}

TEST(AddedBody, OpenOrbitsAreRefusedWithAReason)
{
    const OrbitFile file = ReadOrbitText(kOumuamua);
    ASSERT_EQ(file.Bodies.size(), 1u);
    AddedBody body;
    std::string why;
    EXPECT_FALSE(AddedBodyOf(file.Bodies[0], "CometEls.txt", body, why));
    EXPECT_EQ(why, "an open orbit (e = 1.199252): the chart draws closed orbits only");
}

TEST(AddedBody, NamesTakeTheFirstFreeSuffix)
{
    const std::vector<std::string> taken = {"Comet Halley", "Comet 1P/Halley",
                                            "Comet 1P/Halley (2)"};
    EXPECT_EQ(FreeName("Comet Encke", taken), "Comet Encke");
    EXPECT_EQ(FreeName("Comet Halley", taken), "Comet Halley (2)");
    EXPECT_EQ(FreeName("Comet 1P/Halley", taken), "Comet 1P/Halley (3)");
}

// The flat record of the catalogue model: Ceres from its MPCORB line.
TEST(AddedBody, TheCatalogueModelsRecordOfAnOrbit)
{
    const OrbitFile file = ReadOrbitText(kCeres);
    ASSERT_EQ(file.Bodies.size(), 1u);
    const OrbitalElements& el = file.Bodies[0].Elements;
    const BodyRecord record = CatalogueRecordOf(el);
    EXPECT_DOUBLE_EQ(record.SemiMajorAxis, 2.7670775);
    EXPECT_EQ(record.Eccentricity, 0.0790273);
    EXPECT_DOUBLE_EQ(record.PerihelionLongitude, 73.36090 + 80.25352);
    // 360 / n years, with n = k / a^1.5: 4.603 years (the line's own n, with
    // Jupiter's pull, 0.21412733°/day, gives 4.60).
    EXPECT_NEAR(record.Period, 4.603, 0.001);
    EXPECT_LE(std::fabs(PerihelionDayNumber(record.PerihelionEpoch) - el.PerihelionJd), 1.0);

    // A retrograde orbit's perihelion lies at Ω − ω on the ecliptic.
    const OrbitFile halley = ReadOrbitText(kHalley1986);
    EXPECT_DOUBLE_EQ(CatalogueRecordOf(halley.Bodies[0].Elements).PerihelionLongitude,
                     59.0994 - 111.8566 + 360);
}

TEST(AddedBody, RemovingABodyRenumbersTheLaterOnes)
{
    Scene scene = CatalogueScene(LoadCatalogue(CatalogueText()));
    AddedBody first;
    std::string why;
    ASSERT_TRUE(AddedBodyOf(ReadOrbitText(kCeres).Bodies[0], "a.txt", first, why));
    AddedBody second;
    ASSERT_TRUE(AddedBodyOf(ReadOrbitText(kPallas).Bodies[0], "a.txt", second, why));
    EXPECT_EQ(first.Name, "Asteroid (1) Ceres");
    AddToScene(scene, first, true);
    AddToScene(scene, second, true);
    scene.View.Followed = 37;
    RemoveFromScene(scene, 36);
    EXPECT_EQ(scene.Names.size(), 37u);
    EXPECT_EQ(scene.Names[36], "Asteroid (2) Pallas");
    EXPECT_EQ(scene.Drawn.back(), 36u);
    EXPECT_EQ(scene.View.Followed, std::optional<std::size_t>(36));
    ASSERT_EQ(scene.Added.size(), 37u);
    ASSERT_NE(AddedElementsOf(scene, 36), nullptr);
    EXPECT_EQ(AddedElementsOf(scene, 36)->Name, "Asteroid (2) Pallas");
    EXPECT_NE(AddedElementsOf(scene, 36)->Source.find("orbit file a.txt"), std::string::npos);
    EXPECT_EQ(AddedElementsOf(scene, 35), nullptr);
    RemoveFromScene(scene, 36);
    EXPECT_EQ(AddedElementsOf(scene, 36), nullptr);
}

// Each scene carries its own added bodies: two scenes of one process that add
// different orbits under the same name place each its own, a scene without the
// body does not know it, and the sky model knows no added body by name.
TEST(AddedBody, TwoScenesDoNotSeeEachOthersBodies)
{
    AddedBody ceres;
    std::string why;
    ASSERT_TRUE(AddedBodyOf(ReadOrbitText(kCeres).Bodies[0], "a.txt", ceres, why));
    AddedBody pallas;
    ASSERT_TRUE(AddedBodyOf(ReadOrbitText(kPallas).Bodies[0], "b.txt", pallas, why));
    pallas.Name = ceres.Name;

    const Scene plain = CatalogueScene(LoadCatalogue(CatalogueText()));
    Scene one = plain;
    Scene two = plain;
    one.View.Positions = two.View.Positions = PositionsModel::Sky;
    one.Width = two.Width = 800;
    one.Height = two.Height = 600;
    one.DayNumber = two.DayNumber = 2460400.5;
    ASSERT_EQ(AddToScene(one, ceres, true), 36u);
    ASSERT_EQ(AddToScene(two, pallas, true), 36u);

    const SkyPosition a = SceneSkyPosition(one, 36, one.DayNumber);
    const SkyPosition b = SceneSkyPosition(two, 36, two.DayNumber);
    ASSERT_TRUE(a.Available);
    ASSERT_TRUE(b.Available);
    const EclipticVector r = KeplerPosition(ceres.Elements, one.DayNumber);
    EXPECT_EQ(a.X, r.X);
    EXPECT_EQ(a.Y, r.Y);
    EXPECT_NE(a.X, b.X);
    EXPECT_NE(a.Why.find("a.txt"), std::string::npos);
    EXPECT_NE(b.Why.find("b.txt"), std::string::npos);
    EXPECT_FALSE(SameLayer(one, two));

    EXPECT_TRUE(plain.Added.empty());
    EXPECT_FALSE(SkyPositionOf(ceres.Name, one.DayNumber).Available);
    EXPECT_FALSE(SkyModelPlaces(ceres.Name, one.DayNumber));
}

}  // namespace
