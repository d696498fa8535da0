// Osculating elements of the catalogue's small bodies.
//
// Every row with elements is copied from a published orbit, named in the row's
// source, in one of four forms:
//  - the header of a JPL Horizons record ("IAU76/J2000 helio. ecliptic osc.
//    elements", or "ICRF/J2000.0" for Pluto's): QR, EC, IN, OM, W, TP and the
//    EPOCH, all TDB Julian dates, with the solution named;
//  - a row of JPL's table of comet elements (ELEMENTS.COMET): q, e, i, w, Node,
//    the epoch as a modified Julian date (JD = MJD + 2400000.5) and Tp as a TDB
//    calendar date YYYYMMDD.ddddd, with the solution in its Ref column;
//  - a line of the Minor Planet Center's orbit file (MPCORB): the epoch (TT,
//    packed), M, Peri., Node, Incl., e, n and a, with the reference of the
//    publication;
//  - a circular of orbital elements referred to the ecliptic and equinox 2000.0
//    (q, e, i, node, perihelion, T and the epoch in TT).
// Calendar dates are turned into Julian dates (Gregorian calendar from 1582
// October 15). An MPCORB line gives the mean anomaly M at its epoch and the
// semi-major axis a rather than q and T; they become
//     q = a (1 − e),   T = epoch − M / n,   n = 0.9856076686 / a^1.5 degrees a day
// (the Gaussian constant k in degrees, the motion the two-body model uses), and
// the line's own figures stay in a comment on the row. The record's printed n
// agrees with this n to 6e-8 of itself or better. TT and TDB differ by less than
// 2 ms, which is left out. A row without elements says why; its body keeps the
// catalogue model.
#include "ephemeris/small_bodies.h"


#include <array>
#include <iterator>

namespace {

constexpr const char* kNotYetSourced =
    "no published elements in the program's table yet";

constexpr SmallBodyEntry kTable[] = {
    {"Dwarfplanet Ceres", "1 Ceres", true,
     {2.556401146697176, 0.07687465013145245, 10.59127767086216, 80.3011901917491,
      73.80896808746482, 2458240.1791309435},
     2458849.5, "JPL Horizons, solution JPL#48 (2021-Apr-13), epoch 2020-Jan-01.0 TDB"},
    {"Dwarfplanet Eris", "136199 Eris", false, {}, 0, kNotYetSourced},
    {"Dwarfplanet Haumea", "136108 Haumea", false, {}, 0, kNotYetSourced},
    // Heliocentric elements of a body this far out swing with the Sun's own
    // motion about the barycentre, so they hold best near their epoch. They are
    // of Pluto's own centre, whose velocity carries its 6.4-day motion about the
    // Pluto-Charon barycentre: its path starts from a state of the barycentre
    // fitted to libnova's theory of Pluto (tools/integrate_small_bodies.cpp).
    {"Dwarfplanet Pluto", "134340 Pluto", true,
     {29.50229731448114, 0.2479750960904014, 17.33434183305855, 110.1908708982876,
      112.1892886119843, 2447571.800166774075},
     2456656.5,
     "JPL Horizons, solution PLU043/DE431 (revised 2013-Dec-30), epoch 2013-Dec-30.0 TDB"},
    {"Dwarfplanet Sedna", "90377 Sedna", true,
     {76.0597257185749, 0.8438779805311616, 11.92895319676847, 144.4607791912206,
      311.5900355154116, 2479559.4597022175},
     2457983.5, "JPL Horizons, solution JPL#42 (2024-Apr-16), epoch 2017-Aug-18.0 TDB"},
    // Tp 1832-11-26.61520, epoch MJD -9480.
    {"Comet Biela", "3D/Biela", true,
     {0.879073, 0.751299, 13.2164, 250.669, 221.6588, 2390514.1152},
     2390520.5,
     "JPL comet elements (ELEMENTS.COMET), solution IAUCAT03, epoch 1832-Dec-03.0 TDB"},
    // Tp 1989-09-11.93743, epoch MJD 47800.
    {"Comet Brorsen-Metcalf", "23P/Brorsen-Metcalf", true,
     {0.47875271, 0.97195226, 19.33394, 311.58546, 129.61068, 2447781.43743},
     2447800.5,
     "JPL comet elements (ELEMENTS.COMET), solution JPL 13, epoch 1989-Oct-01.0 TDB"},
    // Tp 1879-03-31.03410, epoch MJD 7440.
    {"Comet Brorsen2", "5D/Brorsen", true,
     {0.589847, 0.809796, 29.3821, 102.9676, 14.9468, 2407439.5341},
     2407440.5,
     "JPL comet elements (ELEMENTS.COMET), solution IAUCAT03, epoch 1879-Apr-01.0 TDB"},
    {"Comet Encke", "2P/Encke", true,
     {0.3309149, 0.8502126, 11.94050, 334.72946, 186.27033, 2449392.97785},
     2449400.5,
     "OAA computing section circular NK 618 (S. Nakano), T 1994 Feb. 9.47785 TT, "
     "epoch 1994 Feb. 17.0 TT",
     // Style II: A1 = -0.015, A2 = -0.00182 in units of 1e-8 AU/day²; observations
     // 1982 to 1994.
     {-0.015e-8, -0.00182e-8, 0, 0}, 2444970.5, 2449717.5},
    // Tp 2018-09-10.26543, epoch MJD 58062.
    {"Comet Giacobini-Zinner", "21P/Giacobini-Zinner", true,
     {1.01350122, 0.71046631, 32.0031, 195.40525, 172.8087, 2458371.76543},
     2458062.5,
     "JPL comet elements (ELEMENTS.COMET), solution JPL K182/13, epoch 2017-Nov-05.0 TDB"},
    {"Comet Halley", "1P/Halley", true,
     {0.575157544193894, 0.9679221169240834, 162.1951462980701, 59.07198712310091,
      112.2128395742619, 2446469.6983372075},
     2439907.5, "JPL Horizons, solution JPL#74 (2024-Apr-16), epoch 1968-Feb-21.0 TDB",
     // Data arc 1835-08-21 to 1994-01-11.
     {4.887227714062e-10, 1.554720848799e-10, 0, 0}, 2391511.5, 2449363.5},
    // Tp 1939-08-09.46400, epoch MJD 29480.
    {"Comet Herschel-Rigollet", "35P/Herschel-Rigollet", true,
     {0.74849, 0.97405, 64.207, 355.98, 29.298, 2429484.964},
     2429480.5,
     "JPL comet elements (ELEMENTS.COMET), solution SAO/1939, epoch 1939-Aug-05.0 TDB"},
    // Tp 1994-06-29.89848, epoch MJD 49520.
    {"Comet Kohoutek", "75D/Kohoutek", true,
     {1.78465694, 0.4963074, 5.90721, 269.68609, 175.80172, 2449533.39848},
     2449520.5,
     "JPL comet elements (ELEMENTS.COMET), solution JPL J873/16, epoch 1994-Jun-17.0 TDB"},
    // Tp 2004-07-21.53248, epoch MJD 55603.
    {"Comet Schwassmann-Wachmann", "29P/Schwassmann-Wachmann", true,
     {5.7244397, 0.04480512, 9.38674, 312.61928, 49.70664, 2453208.03248},
     2455603.5,
     "JPL comet elements (ELEMENTS.COMET), solution JPL K192/23, epoch 2011-Feb-11.0 TDB"},
    // Tp 2010-07-04.80491, epoch MJD 55821.
    {"Comet Tempel 2", "10P/Tempel", true,
     {1.42187184, 0.53627863, 12.02393, 117.80291, 195.61278, 2455382.30491},
     2455821.5,
     "JPL comet elements (ELEMENTS.COMET), solution JPL K214/9, epoch 2011-Sep-17.0 TDB"},
    {"Comet Churyumov", "67P/Churyumov-Gerasimenko", true,
     {1.243265641416762, 0.6409081306555051, 7.040294906760007, 50.13557380441372,
      12.79824973415729, 2457247.5886578634},
     2457305.5, "JPL Horizons, solution JPL#K213/6 (2024-Feb-01), epoch 2015-Oct-10.0 TDB",
     // Data arc 2008-06-01 to 2023-04-26.
     {1.042451038957e-9, -6.739627569914e-11, 2.960945479572e-10, 45.68888}, 2454618.5,
     2460060.5},
    {"Asteroid Apollo", "1862 Apollo", false, {}, 0, kNotYetSourced},
    {"Asteroid Aten", "2062 Aten", false, {}, 0, kNotYetSourced},
    // MPCORB K25BL: M 310.55432, Peri. 178.92978, Node 304.27008, Incl. 10.82847,
    // e 0.2228360, n 0.55977529, a 1.4581210.
    {"Asteroid Eros", "433 Eros", true,
     {1.133199148844, 0.222836, 10.82847, 304.27008, 178.92978, 2460445.7161013526},
     2461000.5,
     "Minor Planet Center orbit file (MPCORB), reference MPEC 2025-YE5, epoch 2025-Nov-21.0 TT"},
    {"Asteroid Davida", "511 Davida", false, {}, 0, kNotYetSourced},
    {"Asteroid Hathor", "2340 Hathor", false, {}, 0, kNotYetSourced},
    // MPCORB K25BL: M 153.07893, Peri. 31.43821, Node 87.95243, Incl. 22.80320,
    // e 0.8270057, n 0.88054806, a 1.0780378.
    {"Asteroid Icarus", "1566 Icarus", true,
     {0.18649439458454004, 0.8270057, 22.8032, 87.95243, 31.43821, 2460826.6549506434},
     2461000.5,
     "Minor Planet Center orbit file (MPCORB), reference MPO 950970, epoch 2025-Nov-21.0 TT"},
    // MPCORB K243V: M 82.18651, Peri. 247.77596, Node 169.84069, Incl. 12.98975,
    // e 0.2561868, n 0.22595087, a 2.6696851.
    {"Asteroid Juno", "3 Juno", true,
     {1.98574701722332, 0.2561868, 12.98975, 169.84069, 247.77596, 2460036.7638033773},
     2460400.5,
     "Minor Planet Center orbit file (MPCORB), reference MPEC 2024-D99, epoch 2024-Mar-31.0 TT"},
    {"Asteroid Kepler", "1134 Kepler", false, {}, 0, kNotYetSourced},
    {"Asteroid Morvane", "", false, {}, 0,
     "the name matches no numbered or designated minor planet"},
    {"Asteroid Pallas", "2 Pallas", true,
     {2.133412766192127, 0.230654532309575, 34.83970333808084, 173.0883296761345,
      309.9974922206295, 2458320.726491679},
     2457870.5, "JPL Horizons, solution JPL#67 (2024-Dec-12), epoch 2017-Apr-27.0 TDB"},
    // MPCORB K243V: M 223.65556, Peri. 151.69316, Node 103.70488, Incl. 7.14391,
    // e 0.0898971, n 0.27168892, a 2.3609571.
    {"Asteroid Vesta", "4 Vesta", true,
     {2.1487139034855898, 0.0898971, 7.14391, 103.70488, 151.69316, 2459577.2954374659},
     2460400.5,
     "Minor Planet Center orbit file (MPCORB), reference MPEC 2024-DA5, epoch 2024-Mar-31.0 TT"},
    {"Asteroid 2001 FR85", "2001 FR85", false, {}, 0, kNotYetSourced},
};

}  // namespace

const SmallBodyEntry* SmallBodyOf(const std::string& catalogueName)
{
    for (const SmallBodyEntry& entry : kTable) {
        if (catalogueName == entry.CatalogueName) {
            return &entry;
        }
    }
    return nullptr;
}

double ElementsReferenceJd(const SmallBodyEntry& body)
{
    return body.EpochJd != 0 ? body.EpochJd : body.Elements.PerihelionJd;
}

double TwoBodyErrorAu(const SmallBodyEntry& body, double jd)
{
    constexpr double kDaysPerJulianYear = 365.25;
    const double years = (jd - ElementsReferenceJd(body)) / kDaysPerJulianYear;
    return 2e-4 + 0.02 * years * years;
}
