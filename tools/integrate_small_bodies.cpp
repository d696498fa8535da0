// Writes ephemeris/small_body_path_data.h: the perturbed paths of the catalogue's
// small bodies, as osculating elements over segments of days with an error
// estimate each, from a numerical integration of every body of
// ephemeris/small_bodies.cpp that has published elements.
//
//     integrate_small_bodies SOURCE_DIR
//
// Each body is integrated from its published elements, at their epoch, over
// kFromJd to kToJd (tools/small_body_integration.h), on a grid of kGridDays.
// The grid is cut into segments of 8 to 1024 days, each as long as the osculating
// ellipse of its middle day keeps within kFitToleranceAu of the integrated
// positions over the whole segment. The error estimate of a segment is
// kFloorAu plus the largest distance, over the segment, between the integration
// and a second one under a changed force (what the solution does not know):
//  - a comet with published non-gravitational parameters: A1, A2 and A3 times
//    1 + kNonGravChange;
//  - a comet without: A2 = kUnknownA2 in the standard model;
//  - an asteroid or dwarf planet: its start velocity times 1 + kVelocityChange;
// made never to shrink going away from the data the solution was fitted to (its
// data arc, or its epoch when the source gives none).
//
// Pluto is the exception. The published elements of its Horizons record are
// those of Pluto's own centre, whose velocity carries its 6.4-day motion about
// the Pluto-Charon barycentre (about 2,000 km at 0.024 km/s, 1.4e-5 AU/day: 0.45%
// of its speed about the Sun), and integrated they miss the system's motion by
// an AU within a century. So the integration of the barycentre starts from a
// state at the elements' epoch fitted by least squares (Gauss-Newton, from the
// elements' own state) to libnova's theory of Pluto (Meeus, ch. 37: Chapront and
// Francou's series fitted to a JPL integration, made for kPlutoTheoryFromYear to
// kPlutoTheoryToYear; FitToLibnovasPluto). Its error estimate is the larger of
// its distance from that theory (within those years) and its distance from a
// second integration, from a state fitted over the later years only
// (kPlutoShortFitFromYear on), which measures how far the data carries it
// beyond them; never smaller going away from the theory's years.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "ephemeris/kepler_orbit.h"
#include "ephemeris/small_bodies.h"
#include "tools/small_body_integration.h"

namespace {

constexpr int kFromYear = 1700;
constexpr int kToYear = 2300;
constexpr double kGridDays = 2;
constexpr double kFitToleranceAu = 1e-4;
constexpr double kFloorAu = 2e-4;
constexpr double kNonGravChange = 0.2;
constexpr double kUnknownA2 = 1e-9;
constexpr double kVelocityChange = 1e-8;
// Segment lengths tried, longest first (days; multiples of kGridDays).
constexpr int kSegmentDays[] = {1024, 512, 256, 128, 64, 32, 16, 8};
// Orbit days (the reference days of the drawn orbit) at least this often (days).
constexpr double kLongestOrbitGapDays = 7305;
// Pluto's second start is fitted to libnova's theory from this year on.
constexpr int kPlutoShortFitFromYear = 1950;

const char* const kBodies[] = {
    "Dwarfplanet Ceres",       "Dwarfplanet Pluto",     "Dwarfplanet Sedna",
    "Comet Biela",             "Comet Brorsen-Metcalf", "Comet Brorsen2",
    "Comet Encke",             "Comet Giacobini-Zinner", "Comet Halley",
    "Comet Herschel-Rigollet", "Comet Kohoutek",        "Comet Schwassmann-Wachmann",
    "Comet Tempel 2",          "Comet Churyumov",       "Asteroid Eros",
    "Asteroid Icarus",         "Asteroid Juno",         "Asteroid Pallas",
    "Asteroid Vesta"};

double Distance(const EclipticVector& a, const EclipticVector& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) +
                     (a.Z - b.Z) * (a.Z - b.Z));
}

struct Segment {
    double StartJd;
    OrbitalElements Elements;
    double ErrorAu;
};

bool IsComet(const std::string& name)
{
    return name.rfind("Comet ", 0) == 0;
}

std::vector<BodyState> Perturbed(const SmallBodyEntry& body, const BodyState& start,
                                 double fromJd, double toJd)
{
    NonGravitational changed = body.NonGrav;
    BodyState from = start;
    if (body.NonGrav.A1 != 0 || body.NonGrav.A2 != 0 || body.NonGrav.A3 != 0) {
        changed.A1 *= 1 + kNonGravChange;
        changed.A2 *= 1 + kNonGravChange;
        changed.A3 *= 1 + kNonGravChange;
    } else if (IsComet(body.CatalogueName)) {
        changed.A2 = kUnknownA2;
    } else {
        from.V.X *= 1 + kVelocityChange;
        from.V.Y *= 1 + kVelocityChange;
        from.V.Z *= 1 + kVelocityChange;
    }
    return IntegrateSmallBody(from, changed, fromJd, toJd, kGridDays);
}

// Cuts the states into segments (see the file's comment).
std::vector<Segment> Segments(const std::vector<BodyState>& states)
{
    std::vector<Segment> segments;
    std::size_t first = 0;
    while (first + 1 < states.size()) {
        for (int days : kSegmentDays) {
            const std::size_t steps = static_cast<std::size_t>(days / kGridDays);
            const std::size_t last = std::min(first + steps, states.size() - 1);
            const BodyState& middle = states[(first + last) / 2];
            const OrbitalElements el = ElementsOfState(middle.R, middle.V, middle.Jd);
            double worst = 0;
            for (std::size_t k = first; k <= last; ++k) {
                worst = std::max(worst, Distance(KeplerPosition(el, states[k].Jd), states[k].R));
            }
            if (worst <= kFitToleranceAu || days == kSegmentDays[std::size(kSegmentDays) - 1]) {
                segments.push_back({states[first].Jd, el, 0});
                first = last;
                break;
            }
        }
    }
    return segments;
}

void SetErrors(std::vector<Segment>& segments, const std::vector<BodyState>& nominal,
               const std::vector<BodyState>& perturbed, double dataFromJd, double dataToJd,
               bool pluto)
{
    const double theoryFrom = JulianDay(kPlutoTheoryFromYear, 1, 1);
    const double theoryTo = JulianDay(kPlutoTheoryToYear, 12, 31);
    std::size_t k = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const double end = s + 1 < segments.size() ? segments[s + 1].StartJd : nominal.back().Jd;
        double worst = 0;
        for (; k < nominal.size() && nominal[k].Jd <= end; ++k) {
            worst = std::max(worst, Distance(nominal[k].R, perturbed[k].R));
            if (pluto && nominal[k].Jd >= theoryFrom && nominal[k].Jd <= theoryTo) {
                worst = std::max(worst, Distance(nominal[k].R, LibnovasPluto(nominal[k].Jd)));
            }
        }
        segments[s].ErrorAu = kFloorAu + worst;
    }
    // Never smaller farther from the data.
    for (std::size_t s = 1; s < segments.size(); ++s) {
        if (segments[s].StartJd > dataToJd) {
            segments[s].ErrorAu = std::max(segments[s].ErrorAu, segments[s - 1].ErrorAu);
        }
    }
    for (std::size_t s = segments.size() - 1; s-- > 0;) {
        if (segments[s + 1].StartJd < dataFromJd) {
            segments[s].ErrorAu = std::max(segments[s].ErrorAu, segments[s + 1].ErrorAu);
        }
    }
}

// Times of perihelion at the grid's least distances, with filling days where
// they lie far apart, and the first day of the grid.
std::vector<double> OrbitDays(const std::vector<BodyState>& states)
{
    std::vector<double> days = {states.front().Jd};
    auto add = [&](double jd) {
        while (jd - days.back() > kLongestOrbitGapDays) days.push_back(days.back() + kLongestOrbitGapDays);
        if (jd > days.back()) days.push_back(jd);
    };
    auto r = [&](std::size_t k) {
        const EclipticVector& p = states[k].R;
        return std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z);
    };
    for (std::size_t k = 1; k + 1 < states.size(); ++k) {
        if (r(k) < r(k - 1) && r(k) <= r(k + 1)) {
            const OrbitalElements el = ElementsOfState(states[k].R, states[k].V, states[k].Jd);
            add(el.PerihelionJd);
        }
    }
    add(states.back().Jd);
    return days;
}

std::string Identifier(const std::string& name)
{
    std::string id = "k";
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) id += c;
    }
    return id;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: integrate_small_bodies SOURCE_DIR\n";
        return 2;
    }
    const double fromJd = JulianDay(kFromYear, 1, 1) - 0.5;
    const double toJd = JulianDay(kToYear + 1, 1, 1) - 0.5;
    std::string body_text;
    std::string table_text;
    std::size_t total = 0;
    for (const char* name : kBodies) {
        const SmallBodyEntry* body = SmallBodyOf(name);
        if (body == nullptr || !body->HasElements) {
            std::cerr << "no elements for " << name << "\n";
            return 1;
        }
        const bool pluto = std::string(name) == "Dwarfplanet Pluto";
        const double theoryFrom = JulianDay(kPlutoTheoryFromYear, 1, 1);
        const double theoryTo = JulianDay(kPlutoTheoryToYear, 12, 31);
        BodyState start = StateOfElements(body->Elements, body->EpochJd);
        if (pluto) {
            double miss = 0;
            start = FitToLibnovasPluto(start, theoryFrom, theoryTo, &miss);
            std::cerr << "Pluto's state fitted to libnova's theory: largest miss " << miss
                      << " AU\n";
        }
        const std::vector<BodyState> nominal =
            IntegrateSmallBody(start, body->NonGrav, fromJd, toJd, kGridDays);
        const std::vector<BodyState> perturbed =
            pluto ? IntegrateSmallBody(
                        FitToLibnovasPluto(start, JulianDay(kPlutoShortFitFromYear, 1, 1), theoryTo),
                        {}, fromJd, toJd, kGridDays)
                  : Perturbed(*body, start, fromJd, toJd);
        std::vector<Segment> segments = Segments(nominal);
        const bool hasArc = body->DataFromJd != 0 || body->DataToJd != 0;
        double dataFrom = hasArc ? body->DataFromJd : body->EpochJd;
        double dataTo = hasArc ? body->DataToJd : body->EpochJd;
        if (pluto) {
            dataFrom = theoryFrom;
            dataTo = theoryTo;
        }
        SetErrors(segments, nominal, perturbed, dataFrom, dataTo, pluto);
        const std::vector<double> orbitDays = OrbitDays(nominal);
        total += segments.size();
        std::cerr << name << ": " << segments.size() << " segments, " << orbitDays.size()
                  << " orbit days\n";
        const std::string id = Identifier(name);
        char line[512];
        body_text += "constexpr SmallBodySegment " + id + "Segments[] = {\n";
        for (const Segment& s : segments) {
            const OrbitalElements& e = s.Elements;
            std::snprintf(line, sizeof line,
                          "    {%.17g, {%.17g, %.17g, %.17g, %.17g, %.17g, %.17g}, %.3g},\n",
                          s.StartJd, e.PerihelionDistance, e.Eccentricity, e.InclinationDeg,
                          e.NodeDeg, e.PerihelionArgDeg, e.PerihelionJd, s.ErrorAu);
            body_text += line;
        }
        body_text += "};\nconstexpr double " + id + "OrbitDays[] = {\n";
        for (double d : orbitDays) {
            std::snprintf(line, sizeof line, "    %.17g,\n", d);
            body_text += line;
        }
        body_text += "};\n";
        std::snprintf(line, sizeof line,
                      "    {\"%s\", %sSegments, std::size(%sSegments), %.17g, %sOrbitDays, "
                      "std::size(%sOrbitDays)},\n",
                      name, id.c_str(), id.c_str(), toJd, id.c_str(), id.c_str());
        table_text += line;
    }
    std::cerr << total << " segments in all\n";
    const std::string path = std::string(argv[1]) + "/ephemeris/small_body_path_data.h";
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by tools/integrate_small_bodies (cmake --build build --target "
           "small-body-paths);\n// do not edit. See ephemeris/small_body_path.h.\n"
           "#pragma once\n#include <iterator>\n\n#include \"ephemeris/small_body_path.h\"\n\n"
           "namespace small_body_path_data {\n\n"
        << body_text << "\nconstexpr SmallBodyPath kPaths[] = {\n"
        << table_text << "};\n\n}  // namespace small_body_path_data\n";
    return out ? 0 : 1;
}
