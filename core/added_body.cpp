// Bodies added from orbit files, and how they join a scene.
#include "core/added_body.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The Gaussian constant k in degrees a day, as the orbit file reader uses it.
constexpr double kGaussDegreesPerDay = 0.9856076686;
constexpr double kDaysPerJulianYear = 365.25;
// How far either side of the perihelion's year the decimal-year epoch is sought.
constexpr int kEpochSearchDays = 400;

double Reduced(double degrees)
{
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360 : r;
}

// The decimal-year epoch whose PerihelionDayNumber is nearest to a day number.
double DecimalYearOf(double dayNumber)
{
    int year = 0;
    int month = 0;
    double day = 0;
    CalendarOfJulianDate(dayNumber, year, month, day);
    double best = year;
    double bestMiss = std::fabs(PerihelionDayNumber(best) - dayNumber);
    for (const int base : {year - 1, year, year + 1}) {
        for (int k = -kEpochSearchDays; k <= kEpochSearchDays; ++k) {
            const double epoch = base + k / kDaysPerJulianYear;
            const double miss = std::fabs(PerihelionDayNumber(epoch) - dayNumber);
            if (miss < bestMiss) {
                best = epoch;
                bestMiss = miss;
            }
        }
    }
    return best;
}

std::string EpochText(double jd)
{
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int year = 0;
    int month = 0;
    double day = 0;
    CalendarOfJulianDate(jd, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%s-%04.1f TT", year, kMonths[(month + 11) % 12], day);
    return text;
}

}  // namespace

bool AddedBodyOf(const OrbitRecord& record, const std::string& sourceFile, AddedBody& body,
                 std::string& why)
{
    if (!(record.Elements.Eccentricity < 1)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "an open orbit (e = %.6f): the chart draws closed orbits only",
                      record.Elements.Eccentricity);
        why = text;
        return false;
    }
    const bool comet = record.Format == OrbitFormat::MpcComet ||
                       (record.Format == OrbitFormat::JplCsv && IsCometDesignation(record.Name));
    const char* kind = comet ? "Comet " : "Asteroid ";
    body = AddedBody{kind + record.Name, record.Name, record.Elements, record.EpochJd, sourceFile};
    return true;
}

BodyRecord CatalogueRecordOf(const OrbitalElements& elements)
{
    BodyRecord record;
    const double e = elements.Eccentricity;
    const double a = elements.PerihelionDistance / (1 - e);
    record.SemiMajorAxis = a;
    record.Eccentricity = e;
    const bool retrograde = elements.InclinationDeg > 90;
    record.PerihelionLongitude =
        Reduced(retrograde ? elements.NodeDeg - elements.PerihelionArgDeg
                           : elements.NodeDeg + elements.PerihelionArgDeg);
    record.Period = std::pow(a, 1.5) * 360 / kGaussDegreesPerDay / kDaysPerJulianYear;
    record.PerihelionEpoch = DecimalYearOf(elements.PerihelionJd);
    return record;
}

bool SameBody(const AddedBody& a, const AddedBody& b)
{
    return a.Designation == b.Designation && a.Elements == b.Elements && a.EpochJd == b.EpochJd;
}

std::string FreeName(const std::string& wanted, const std::vector<std::string>& taken)
{
    const auto free = [&taken](const std::string& name) {
        return std::find(taken.begin(), taken.end(), name) == taken.end();
    };
    if (free(wanted)) return wanted;
    for (std::size_t n = 2;; ++n) {
        std::string name = wanted + " (" + std::to_string(n) + ")";
        if (free(name)) return name;
    }
}

std::string AddedBodySource(const AddedBody& body)
{
    std::string source = "orbit file " + body.SourceFile + " (" + body.Designation + ")";
    if (body.EpochJd != 0) source += ", epoch " + EpochText(body.EpochJd);
    return source;
}

std::size_t AddToScene(Scene& scene, const AddedBody& body, bool drawn)
{
    const std::size_t index = scene.Names.size();
    scene.Added.resize(index);
    scene.Added.push_back(std::make_shared<const AddedElements>(AddedElements{
        body.Name, body.Designation, body.Elements, body.EpochJd, AddedBodySource(body)}));
    scene.Names.push_back(body.Name);
    scene.Bodies.push_back(CatalogueRecordOf(body.Elements));
    scene.Bodies.back().Color = OrbitColors[index % OrbitColors.size()];
    if (drawn) scene.Drawn.push_back(index);
    return index;
}

void RemoveFromScene(Scene& scene, std::size_t index)
{
    if (index >= scene.Names.size()) return;
    if (index < scene.Added.size())
        scene.Added.erase(scene.Added.begin() + static_cast<std::ptrdiff_t>(index));
    scene.Names.erase(scene.Names.begin() + static_cast<std::ptrdiff_t>(index));
    scene.Bodies.erase(scene.Bodies.begin() + static_cast<std::ptrdiff_t>(index));
    // Each body keeps the colour of its place in the list.
    for (std::size_t k = index; k < scene.Bodies.size(); ++k)
        scene.Bodies[k].Color = OrbitColors[k % OrbitColors.size()];
    std::vector<std::size_t> drawn;
    for (const std::size_t k : scene.Drawn) {
        if (k != index) drawn.push_back(k > index ? k - 1 : k);
    }
    scene.Drawn = std::move(drawn);
    if (scene.View.Followed) {
        if (*scene.View.Followed == index) {
            scene.View.Followed.reset();
        } else if (*scene.View.Followed > index) {
            --*scene.View.Followed;
        }
    }
}
