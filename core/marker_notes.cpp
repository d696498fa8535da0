#include "core/marker_notes.h"

#include <cstdio>

#include "core/calendar.h"
#include "core/field_notes.h"
#include "core/placement.h"
#include "ephemeris/accuracy.h"
#include "ephemeris/constants.h"

namespace {

// Days per year in the mean motion of the non-planet bodies.
constexpr double kDaysPerYear = kDaysPerJulianYear;
// Pixel figures below this are written as "under 0.01".
constexpr double kSmallestPixels = 0.01;

std::string Number(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Pixels(double pixels)
{
    return pixels < kSmallestPixels ? "under 0.01 px" : Number("%.2f", pixels) + " px";
}

std::string PlanetNote(const std::string& name, double dayNumber, double scale)
{
    const YearMonthDay shown = CalendarDateOf(dayNumber);
    const LongitudeErrorRow* row = MeasuredLongitudeError(name, shown.Year);
    if (row == nullptr) {
        return "Longitude error: not measured here; grows with the distance from 2000";
    }
    const int lastYear = row->FirstYear + 99 == kMeasuredLastYear - 1 ? kMeasuredLastYear
                                                                      : row->FirstYear + 99;
    const double perScale = scale / kMeasuredScale;
    return "Longitude error in " + std::to_string(row->FirstYear) + "-" +
           std::to_string(lastYear) + " (measured against plan94): typically " +
           Number("%.4f", row->TypicalDeg) + "°, at most " + Number("%.4f", row->MaxDeg) +
           "°\nOn the chart at this scale: typically " + Pixels(row->TypicalPixels * perScale) +
           ", at most " + Pixels(row->MaxPixels * perScale);
}

std::string NonPlanetNote(const std::string& name, const BodyRecord& body, double dayNumber)
{
    const double perihelionDay = PerihelionDayNumber(body.PerihelionEpoch);
    const YearMonthDay epoch = CalendarDateOf(perihelionDay);
    const double orbits = (dayNumber - perihelionDay) / kDaysPerYear / body.Period;
    const std::string motion =
        PlacementOf(name) == Placement::Pluto
            ? "Position: mean motion, the direction from the Sun turning evenly"
            : "Position: mean motion, turning evenly about the orbit's empty focus";
    std::string note =
        motion + ", one turn in " + Number("%.6g", body.Period) +
        " years, from the perihelion epoch in the catalogue\nPerihelion epoch " +
        Number("%.10g", body.PerihelionEpoch) + " = " +
        DateText(epoch.Year, epoch.Month, epoch.Day) + "; the date shown is " +
        Number("%.2f", orbits < 0 ? -orbits : orbits) +
        (orbits < 0 ? " orbits before it" : " orbits after it") +
        "\nEvery orbit is drawn flat in the ecliptic and turning anticlockwise, so a steeply "
        "inclined or retrograde orbit\n(Halley's turns the other way, inclined 162°) is shown "
        "only roughly";
    if (name.find("Halley") != std::string::npos) {
        note += "\nThis one is such an orbit: the marker can stand far from the real comet "
                "(on 9 February 1986 it is drawn\nbeside the Earth, while the comet was on the far "
                "side of the Sun)";
    }
    return note;
}

}  // namespace

std::string MarkerModelNote(const std::string& name, const BodyRecord& body, double dayNumber,
                            double scale)
{
    if (PlacementOf(name) == Placement::Planet) {
        return PlanetNote(name, dayNumber, scale);
    }
    return NonPlanetNote(name, body, dayNumber);
}

std::string SkyModelNote(const SkyPosition& sky, bool smallBody)
{
    if (!sky.Available) {
        return "Sky model: not available, " + sky.Why +
               "\nFell back to the catalogue model (hollow marker)";
    }
    std::string note = "Sky model: " + sky.Why;
    if (smallBody) {
        const double years = sky.YearsFromEpoch;
        note += "\nElements osculating at their epoch; the date shown is " +
                Number("%.1f", years < 0 ? -years : years) +
                (years < 0 ? " years before it" : " years after it") +
                "\nEstimated error " + Number("%.2g", sky.ErrorAu) +
                " AU (a dotted ring where that is a pixel or more)";
    }
    return note;
}
