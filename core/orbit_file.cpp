// The Minor Planet Center's one-line orbit formats, read into bodies.
#include "core/orbit_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// Columns of the comet layout (1-based, inclusive).
struct Columns {
    std::size_t First;
    std::size_t Last;
};
constexpr Columns kCometYear{15, 18};
constexpr Columns kCometMonth{20, 21};
constexpr Columns kCometDay{23, 29};
constexpr Columns kCometQ{31, 39};
constexpr Columns kCometE{42, 49};
constexpr Columns kCometPeri{52, 59};
constexpr Columns kCometNode{62, 69};
constexpr Columns kCometIncl{72, 79};
constexpr Columns kCometEpoch{82, 89};
constexpr Columns kCometH{92, 95};
constexpr Columns kCometName{103, 158};
constexpr Columns kCometDesignation{1, 12};

// Columns of the MPCORB layout.
constexpr Columns kOrbDesignation{1, 7};
constexpr Columns kOrbH{9, 13};
constexpr Columns kOrbEpoch{21, 25};
constexpr Columns kOrbM{27, 35};
constexpr Columns kOrbPeri{38, 46};
constexpr Columns kOrbNode{49, 57};
constexpr Columns kOrbIncl{60, 68};
constexpr Columns kOrbE{71, 79};
constexpr Columns kOrbN{81, 91};
constexpr Columns kOrbA{93, 103};
constexpr Columns kOrbName{167, 194};

// The Gaussian gravitational constant k in degrees a day: the mean motion of a
// body at 1 AU in the two-body model (KeplerPosition's k² as well).
constexpr double kGaussDegreesPerDay = 0.9856076686;
// Julian date of the first day of the Gregorian calendar, 1582 October 15.0.
constexpr double kGregorianStartJd = 2299160.5;
// The largest perihelion distance read, AU: far beyond any bound orbit the
// chart can show, and small enough that no product overflows.
constexpr double kMaximumDistanceAu = 1e6;
// The largest eccentricity read (a hyperbolic comet's is at most a few).
constexpr double kMaximumEccentricity = 100;
// Years a perihelion time may lie from the year 0: the calendar's reach.
constexpr int kMaximumYear = 1000000;

std::string_view Field(std::string_view line, Columns c)
{
    if (line.size() < c.First) return {};
    return line.substr(c.First - 1, std::min(line.size(), c.Last) - (c.First - 1));
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return quoted + "'";
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The common case of a field: at most 15 digits with or without a point, as all
// of MPCORB's and the comet file's are. The digits make an integer below 2^53
// and the power of ten is exact, so their one correctly rounded quotient is the
// value from_chars gives. False for anything else (from_chars reads it then).
bool ShortDecimal(std::string_view text, double& value)
{
    std::size_t k = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) ++k;
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + (c - '0');
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// A decimal number filling a field (blanks round it), or false.
bool Number(std::string_view field, double& value)
{
    field = Trimmed(field);
    if (field.empty()) return false;
    if (field.front() == '+') field.remove_prefix(1);
    if (ShortDecimal(field, value)) return true;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

bool Integer(std::string_view field, int& value)
{
    field = Trimmed(field);
    if (field.empty()) return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days in a month of the calendar a date is read in (Julian before 1582 October).
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return kDays[month - 1];
    const bool gregorian = year > 1582;
    const bool leap = (year % 4 == 0) && (!gregorian || year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
}

// The packed-form digit of a month or day: 1-9, then A = 10 … V = 31.
int PackedDigit(char c)
{
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'V') return c - 'A' + 10;
    return 0;
}

// The start of a packed epoch at MPCORB's epoch columns (a century letter I to L,
// two digits, then two letters or digits), blanks round it.
bool HasMpcorbShape(std::string_view line)
{
    if (line.size() < kOrbEpoch.Last || line[kOrbEpoch.First - 2] != ' ') return false;
    if (line.size() > kOrbEpoch.Last && line[kOrbEpoch.Last] != ' ') return false;
    const std::string_view epoch = Field(line, kOrbEpoch);
    const auto alphanumeric = [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); };
    return epoch[0] >= 'I' && epoch[0] <= 'L' && IsDigit(epoch[1]) && IsDigit(epoch[2]) &&
           alphanumeric(epoch[3]) && alphanumeric(epoch[4]);
}

// A year (digits, perhaps a sign and leading blanks) at the comet's columns 15-18.
bool HasCometShape(std::string_view line)
{
    if (line.size() < kCometYear.Last) return false;
    if (line.size() > kCometYear.Last && line[kCometYear.Last] != ' ') return false;
    const std::string_view year = Trimmed(Field(line, kCometYear));
    if (year.empty()) return false;
    const std::size_t start = year.front() == '-' ? 1 : 0;
    return year.size() > start &&
           std::all_of(year.begin() + start, year.end(), [](char c) { return IsDigit(c); });
}

bool IsDashes(std::string_view line)
{
    line = Trimmed(line);
    return !line.empty() && line.find_first_not_of('-') == std::string_view::npos;
}

// The name as valid UTF-8: a byte that does not begin a well-formed sequence, and
// a control character, each become U+FFFD.
std::string CleanName(std::string_view text)
{
    static constexpr const char* kReplacement = "\xEF\xBF\xBD";
    // Most names are printable ASCII, taken as they are.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
        return std::string(text);
    std::string name;
    name.reserve(text.size());
    std::size_t k = 0;
    while (k < text.size()) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f) {
                name += kReplacement;
            } else {
                name += static_cast<char>(b);
            }
            ++k;
            continue;
        }
        std::size_t length = 0;
        unsigned lowest = 0;
        unsigned highest = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            lowest = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            lowest = b == 0xE0 ? 0xA0 : 0x80;
            highest = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            lowest = b == 0xF0 ? 0x90 : 0x80;
            highest = b == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = length > 0 && k + length <= text.size();
        for (std::size_t j = 1; valid && j < length; ++j) {
            const auto c = static_cast<unsigned char>(text[k + j]);
            valid = j == 1 ? (c >= lowest && c <= highest) : (c >= 0x80 && c <= 0xBF);
        }
        if (valid) {
            name.append(text.substr(k, length));
            k += length;
        } else {
            name += kReplacement;
            ++k;
        }
    }
    return name;
}

// The checks of an angle and the elements common to both layouts; "" when valid.
std::string AngleProblem(const char* what, double degrees, double upper, bool upperIncluded)
{
    if (degrees >= 0 && (degrees < upper || (upperIncluded && degrees == upper))) return {};
    char text[128];
    std::snprintf(text, sizeof text, "%s = %.10g° is outside 0 to %g°", what, degrees, upper);
    return text;
}

std::string FieldProblem(const char* what, Columns c, std::string_view field)
{
    return std::string(what) + " (columns " + std::to_string(c.First) + "-" +
           std::to_string(c.Last) + ") is not a number: " + Quoted(field);
}

struct LineResult {
    bool Valid = false;
    std::string Reason;
    OrbitRecord Record;
};

LineResult Problem(std::string reason)
{
    LineResult result;
    result.Reason = std::move(reason);
    return result;
}

// Reads the angles ω, Ω, i of a line.
std::string ReadAngles(std::string_view line, Columns peri, Columns node, Columns incl,
                       OrbitalElements& elements)
{
    struct Angle {
        const char* What;
        Columns Where;
        double* Value;
        double Upper;
        bool UpperIncluded;
    };
    const Angle angles[] = {
        {"the argument of perihelion", peri, &elements.PerihelionArgDeg, 360, false},
        {"the longitude of the node", node, &elements.NodeDeg, 360, false},
        {"the inclination", incl, &elements.InclinationDeg, 180, true},
    };
    for (const Angle& angle : angles) {
        if (!Number(Field(line, angle.Where), *angle.Value))
            return FieldProblem(angle.What, angle.Where, Field(line, angle.Where));
        std::string problem = AngleProblem(angle.What, *angle.Value, angle.Upper, angle.UpperIncluded);
        if (!problem.empty()) return problem;
    }
    return {};
}

std::string Truncated(std::string_view line, const char* layout, std::size_t needed)
{
    return "truncated line: " + std::to_string(line.size()) + " columns, the " + layout +
           " layout needs at least " + std::to_string(needed);
}

LineResult ReadCometLine(std::string_view line)
{
    if (line.size() < kCometIncl.Last) return Problem(Truncated(line, "comet", kCometIncl.Last));
    OrbitRecord record;
    record.Format = OrbitFormat::MpcComet;
    OrbitalElements& el = record.Elements;

    int year = 0;
    int month = 0;
    double day = 0;
    if (!Integer(Field(line, kCometYear), year) || std::abs(year) > kMaximumYear)
        return Problem("bad perihelion date: year " + Quoted(Field(line, kCometYear)));
    if (!Integer(Field(line, kCometMonth), month) || month < 1 || month > 12)
        return Problem("bad perihelion date: month " + Quoted(Field(line, kCometMonth)));
    if (!Number(Field(line, kCometDay), day) || day < 0 || day >= DaysInMonth(year, month) + 1)
        return Problem("bad perihelion date: day " + Quoted(Field(line, kCometDay)) +
                       " of month " + std::to_string(month));
    el.PerihelionJd = JulianDateOf(year, month, day);

    if (!Number(Field(line, kCometQ), el.PerihelionDistance))
        return Problem(FieldProblem("the perihelion distance", kCometQ, Field(line, kCometQ)));
    if (!(el.PerihelionDistance > 0 && el.PerihelionDistance <= kMaximumDistanceAu)) {
        char text[96];
        std::snprintf(text, sizeof text, "q = %.10g AU is outside (0, %g]", el.PerihelionDistance,
                      kMaximumDistanceAu);
        return Problem(text);
    }
    if (!Number(Field(line, kCometE), el.Eccentricity))
        return Problem(FieldProblem("the eccentricity", kCometE, Field(line, kCometE)));
    if (!(el.Eccentricity >= 0 && el.Eccentricity <= kMaximumEccentricity)) {
        char text[96];
        std::snprintf(text, sizeof text, "e = %.10g is outside 0 to %g", el.Eccentricity,
                      kMaximumEccentricity);
        return Problem(text);
    }
    std::string angles = ReadAngles(line, kCometPeri, kCometNode, kCometIncl, el);
    if (!angles.empty()) return Problem(std::move(angles));

    const std::string_view epoch = Trimmed(Field(line, kCometEpoch));
    if (!epoch.empty()) {
        const bool digits = epoch.size() == 8 && std::all_of(epoch.begin(), epoch.end(), IsDigit);
        int ey = 0;
        int em = 0;
        int ed = 0;
        if (digits) {
            Integer(epoch.substr(0, 4), ey);
            Integer(epoch.substr(4, 2), em);
            Integer(epoch.substr(6, 2), ed);
        }
        if (!digits || em < 1 || em > 12 || ed < 1 || ed > DaysInMonth(ey, em))
            return Problem("bad epoch: " + Quoted(epoch) + " is not a date YYYYMMDD");
        record.EpochJd = JulianDateOf(ey, em, ed);
    }
    double h = 0;
    if (Number(Field(line, kCometH), h)) record.AbsoluteMagnitude = h;

    record.Name = CleanName(Trimmed(Field(line, kCometName)));
    if (record.Name.empty()) record.Name = CleanName(Trimmed(Field(line, kCometDesignation)));
    if (record.Name.empty()) return Problem("no designation and no name");
    LineResult result;
    result.Valid = true;
    result.Record = std::move(record);
    return result;
}

LineResult ReadMpcorbLine(std::string_view line)
{
    if (line.size() < kOrbA.Last) return Problem(Truncated(line, "MPCORB", kOrbA.Last));
    OrbitRecord record;
    record.Format = OrbitFormat::Mpcorb;
    OrbitalElements& el = record.Elements;

    // The packed epoch: century I = 18 … L = 21, two digits of the year, month, day.
    const std::string_view packed = Field(line, kOrbEpoch);
    const int century = packed[0] >= 'I' && packed[0] <= 'L' ? packed[0] - 'I' + 18 : -1;
    const int month = PackedDigit(packed[3]);
    const int day = PackedDigit(packed[4]);
    if (century < 0 || !IsDigit(packed[1]) || !IsDigit(packed[2]) || month < 1 || month > 12 ||
        day < 1)
        return Problem("bad epoch: " + Quoted(packed) + " is not a packed date");
    const int year = century * 100 + (packed[1] - '0') * 10 + (packed[2] - '0');
    if (day > DaysInMonth(year, month))
        return Problem("bad epoch: " + Quoted(packed) + " is not a packed date");
    record.EpochJd = JulianDateOf(year, month, day);

    double meanAnomaly = 0;
    if (!Number(Field(line, kOrbM), meanAnomaly))
        return Problem(FieldProblem("the mean anomaly", kOrbM, Field(line, kOrbM)));
    std::string problem = AngleProblem("the mean anomaly", meanAnomaly, 360, false);
    if (!problem.empty()) return Problem(std::move(problem));
    problem = ReadAngles(line, kOrbPeri, kOrbNode, kOrbIncl, el);
    if (!problem.empty()) return Problem(std::move(problem));

    double e = 0;
    if (!Number(Field(line, kOrbE), e))
        return Problem(FieldProblem("the eccentricity", kOrbE, Field(line, kOrbE)));
    if (!(e >= 0 && e < 1)) {
        char text[96];
        std::snprintf(text, sizeof text, "e = %.10g is not within 0 to 1, as MPCORB's elliptic "
                      "orbits are", e);
        return Problem(text);
    }
    double n = 0;
    if (!Number(Field(line, kOrbN), n))
        return Problem(FieldProblem("the mean daily motion", kOrbN, Field(line, kOrbN)));
    if (!(n > 0)) return Problem("the mean daily motion is not above 0");
    double a = 0;
    if (!Number(Field(line, kOrbA), a))
        return Problem(FieldProblem("the semi-major axis", kOrbA, Field(line, kOrbA)));
    if (!(a > 0 && a * (1 - e) <= kMaximumDistanceAu)) {
        char text[96];
        std::snprintf(text, sizeof text, "a = %.10g AU is not above 0", a);
        return Problem(text);
    }
    // The two-body model's own mean motion, not the line's n (which may hold the
    // planets' masses), so that the body keeps to its elements' ellipse.
    el.Eccentricity = e;
    el.PerihelionDistance = a * (1 - e);
    const double motion = kGaussDegreesPerDay / std::pow(a, 1.5);
    el.PerihelionJd = record.EpochJd - meanAnomaly / motion;

    double h = 0;
    if (Number(Field(line, kOrbH), h)) record.AbsoluteMagnitude = h;
    record.Name = CleanName(Trimmed(Field(line, kOrbName)));
    if (record.Name.empty()) record.Name = CleanName(Trimmed(Field(line, kOrbDesignation)));
    if (record.Name.empty()) return Problem("no designation and no name");
    LineResult result;
    result.Valid = true;
    result.Record = std::move(record);
    return result;
}

// The columns of JPL's small-body CSV export that are read.
enum CsvColumn { kCsvFullName, kCsvPdes, kCsvName, kCsvEpoch, kCsvEpochMjd, kCsvE, kCsvQ, kCsvA,
                 kCsvI, kCsvOm, kCsvW, kCsvTp, kCsvMa, kCsvH, kCsvColumns };
constexpr const char* kCsvHeaders[kCsvColumns] = {"full_name", "pdes", "name", "epoch",
                                                  "epoch_mjd", "e", "q", "a", "i", "om", "w",
                                                  "tp", "ma", "h"};
// Modified Julian date 0 as a Julian date.
constexpr double kMjdZero = 2400000.5;
// The latest Julian date read in the CSV export (near the year 269 000); 0,
// 4713 BC January 1.5, is the earliest.
constexpr double kMaximumJd = 1e8;

// The fields of a CSV line: separated by commas, a field in double quotes may
// hold commas, and "" in it stands for one quote. False for a quote left open.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    std::size_t k = 0;
    while (true) {
        field.clear();
        if (k < line.size() && line[k] == '"') {
            ++k;
            while (true) {
                if (k >= line.size()) return false;
                if (line[k] == '"') {
                    if (k + 1 < line.size() && line[k + 1] == '"') {
                        field += '"';
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                field += line[k++];
            }
            // Blanks may follow the closing quote.
            while (k < line.size() && line[k] != ',') ++k;
        } else {
            const std::size_t comma = line.find(',', k);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            field.assign(line.substr(k, end - k));
            k = end;
        }
        fields.push_back(field);
        if (k >= line.size()) return true;
        ++k;  // the comma
    }
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// A CSV value as a number: decimal, with or without an exponent, blanks round it.
bool CsvNumber(std::string_view field, double& value)
{
    field = Trimmed(field);
    if (field.empty()) return false;
    if (field.front() == '+') field.remove_prefix(1);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value,
                                              std::chars_format::general);
    return error == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

// One row of the CSV export, its fields by CsvColumn ("" where the file has no
// such column or the row leaves it blank).
LineResult ReadCsvRow(const std::vector<std::string>& row, const bool (&present)[kCsvColumns])
{
    OrbitRecord record;
    record.Format = OrbitFormat::JplCsv;
    OrbitalElements& el = record.Elements;
    const auto value = [&row](CsvColumn c) { return std::string_view(row[c]); };
    const auto blank = [&row](CsvColumn c) { return Trimmed(row[c]).empty(); };
    // Reads a column into a number, or says why not.
    std::string problem;
    const auto number = [&](CsvColumn c, const char* what, double& out) {
        if (blank(c)) {
            problem = std::string("no value for ") + what + " (column " + kCsvHeaders[c] + ")";
            return false;
        }
        if (!CsvNumber(value(c), out)) {
            problem = std::string(what) + " (column " + kCsvHeaders[c] + ") is not a number: " +
                      Quoted(Trimmed(value(c)));
            return false;
        }
        return true;
    };
    const auto julianDate = [&](double jd, const char* what) {
        if (jd > 0 && jd <= kMaximumJd) return true;
        char text[128];
        std::snprintf(text, sizeof text, "bad %s: Julian date %.10g is outside 0 to %g", what, jd,
                      kMaximumJd);
        problem = text;
        return false;
    };

    if (!number(kCsvE, "the eccentricity", el.Eccentricity)) return Problem(problem);
    if (!(el.Eccentricity >= 0 && el.Eccentricity <= kMaximumEccentricity)) {
        char text[96];
        std::snprintf(text, sizeof text, "e = %.10g is outside 0 to %g", el.Eccentricity,
                      kMaximumEccentricity);
        return Problem(text);
    }
    double a = 0;
    const bool fromQ = present[kCsvQ] && !blank(kCsvQ);
    if (fromQ) {
        if (!number(kCsvQ, "the perihelion distance", el.PerihelionDistance)) return Problem(problem);
    } else {
        if (!number(kCsvA, "the semi-major axis", a)) return Problem(problem);
        if (el.Eccentricity == 1) return Problem("a parabolic orbit (e = 1) needs q, not a");
        el.PerihelionDistance = a * (1 - el.Eccentricity);
    }
    if (!(el.PerihelionDistance > 0 && el.PerihelionDistance <= kMaximumDistanceAu)) {
        char text[128];
        std::snprintf(text, sizeof text, "q = %.10g AU is outside (0, %g]%s", el.PerihelionDistance,
                      kMaximumDistanceAu, fromQ ? "" : " (from a and e)");
        return Problem(text);
    }
    struct Angle {
        CsvColumn Column;
        const char* What;
        double* Value;
        double Upper;
        bool UpperIncluded;
    };
    const Angle angles[] = {
        {kCsvW, "the argument of perihelion", &el.PerihelionArgDeg, 360, false},
        {kCsvOm, "the longitude of the node", &el.NodeDeg, 360, false},
        {kCsvI, "the inclination", &el.InclinationDeg, 180, true},
    };
    for (const Angle& angle : angles) {
        if (!number(angle.Column, angle.What, *angle.Value)) return Problem(problem);
        std::string outside = AngleProblem(angle.What, *angle.Value, angle.Upper, angle.UpperIncluded);
        if (!outside.empty()) return Problem(std::move(outside));
    }

    const CsvColumn epochColumn = present[kCsvEpoch] ? kCsvEpoch : kCsvEpochMjd;
    if (present[epochColumn] && !blank(epochColumn)) {
        double epoch = 0;
        if (!number(epochColumn, "the epoch", epoch)) return Problem(problem);
        if (epochColumn == kCsvEpochMjd) epoch += kMjdZero;
        if (!julianDate(epoch, "epoch")) return Problem(problem);
        record.EpochJd = epoch;
    }
    if (present[kCsvTp] && !blank(kCsvTp)) {
        if (!number(kCsvTp, "the time of perihelion", el.PerihelionJd)) return Problem(problem);
        if (!julianDate(el.PerihelionJd, "time of perihelion")) return Problem(problem);
    } else if (present[kCsvMa] && !blank(kCsvMa)) {
        double meanAnomaly = 0;
        if (!number(kCsvMa, "the mean anomaly", meanAnomaly)) return Problem(problem);
        std::string outside = AngleProblem("the mean anomaly", meanAnomaly, 360, false);
        if (!outside.empty()) return Problem(std::move(outside));
        if (!(el.Eccentricity < 1))
            return Problem("a mean anomaly (column ma) with e >= 1: an open orbit needs tp");
        if (record.EpochJd == 0)
            return Problem("a mean anomaly (column ma) without an epoch (column " +
                           std::string(kCsvHeaders[epochColumn]) + ")");
        // As for an MPCORB line: the two-body model's own mean motion.
        const double axis = el.PerihelionDistance / (1 - el.Eccentricity);
        const double motion = kGaussDegreesPerDay / std::pow(axis, 1.5);
        el.PerihelionJd = record.EpochJd - meanAnomaly / motion;
    } else {
        return Problem("no time of perihelion (column tp) and no mean anomaly (column ma)");
    }
    double h = 0;
    if (present[kCsvH] && CsvNumber(value(kCsvH), h)) record.AbsoluteMagnitude = h;

    std::string name(Trimmed(value(kCsvFullName)));
    if (name.empty()) {
        const std::string_view pdes = Trimmed(value(kCsvPdes));
        const std::string_view given = Trimmed(value(kCsvName));
        name = std::string(pdes) + (!pdes.empty() && !given.empty() ? " " : "") + std::string(given);
    }
    record.Name = CleanName(name);
    if (record.Name.empty()) return Problem("no designation and no name");
    LineResult result;
    result.Valid = true;
    result.Record = std::move(record);
    return result;
}

std::string NotOrbitFile(std::int64_t lines)
{
    if (lines == 0) return "the file is empty: it holds no orbits";
    return "not an orbit file: none of its first " + std::to_string(lines) +
           " lines is in the layout of the Minor Planet Center's comet or minor-planet "
           "(MPCORB) orbit files, nor the column names of JPL's small-body CSV export";
}

}  // namespace

double JulianDateOf(int year, int month, double day)
{
    // Meeus (7.1), in integers: INT(365.25 (Y + 4716)) and INT(30.6001 (M + 1)).
    std::int64_t y = year;
    std::int64_t m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const auto floorDiv = [](std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
    };
    const std::int64_t days = floorDiv(1461 * (y + 4716), 4) + (306001 * (m + 1)) / 10000;
    const std::int64_t centuries = floorDiv(y, 100);
    const std::int64_t gregorian = 2 - centuries + floorDiv(centuries, 4);
    // The Gregorian reading of the date, when it falls on 1582 October 15 or later.
    const double gregorianJd = static_cast<double>(days + gregorian) + day - 1524.5;
    if (gregorianJd >= kGregorianStartJd) return gregorianJd;
    return static_cast<double>(days) + day - 1524.5;
}

void CalendarOfJulianDate(double jd, int& year, int& month, double& day)
{
    // Meeus, chapter 7: the inverse for any non-negative Julian date.
    const double shifted = jd + 0.5;
    const double z = std::floor(shifted);
    const double f = shifted - z;
    double a = z;
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    day = b - d - std::floor(30.6001 * e) + f;
    month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
}

void OrbitFileReader::Reject(std::string reason)
{
    ++file_.RejectedCount;
    if (file_.Rejected.size() < kMaximumRejectsKept)
        file_.Rejected.push_back({file_.Lines, std::move(reason)});
}

void OrbitFileReader::CheckSniff()
{
    if (!seenOrbitLine_ && (file_.Lines >= kSniffLines || bytes_ >= kSniffBytes)) {
        file_.Refused = NotOrbitFile(file_.Lines);
    }
}

bool IsCometDesignation(std::string_view designation)
{
    designation = Trimmed(designation);
    std::size_t k = 0;
    while (k < designation.size() && IsDigit(designation[k])) ++k;
    return k + 1 < designation.size() && designation[k + 1] == '/' &&
           std::string_view("PCDXI").find(designation[k]) != std::string_view::npos;
}

// Reads the first line of a CSV file: true when it names the columns of JPL's
// export (e, i, om and w among them), and then the file is read as one, or
// refused when a column the bodies need is missing.
bool OrbitFileReader::ReadCsvHeader(std::string_view line)
{
    if (line.find(',') == std::string_view::npos) return false;
    std::vector<std::string> names;
    if (!SplitCsv(line, names)) return false;
    std::vector<int> columns(names.size(), -1);
    bool present[kCsvColumns] = {};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string name = Lowered(Trimmed(names[k]));
        for (int c = 0; c < kCsvColumns; ++c) {
            if (name == kCsvHeaders[c] && !present[c]) {
                columns[k] = c;
                present[c] = true;
            }
        }
    }
    if (!(present[kCsvE] && present[kCsvI] && present[kCsvOm] && present[kCsvW])) return false;
    std::vector<std::string> missing;
    if (!present[kCsvFullName] && !present[kCsvPdes] && !present[kCsvName])
        missing.push_back("full_name (or pdes or name)");
    if (!present[kCsvQ] && !present[kCsvA]) missing.push_back("q or a");
    if (!present[kCsvTp] && !present[kCsvMa]) missing.push_back("tp or ma");
    if (present[kCsvMa] && !present[kCsvTp] && !present[kCsvEpoch] && !present[kCsvEpochMjd])
        missing.push_back("epoch (or epoch_mjd) for ma");
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
        file_.Refused = "a CSV file without the columns of orbits that JPL's small-body export "
                        "gives: it has no " + list;
        return true;
    }
    csvColumns_ = std::move(columns);
    csvFields_ = names.size();
    return true;
}

void OrbitFileReader::ReadLine(std::string_view line, bool overlong)
{
    ++file_.Lines;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (overlong) {
        if (seenOrbitLine_)
            Reject("line longer than " + std::to_string(kMaximumLineLength) + " bytes");
        CheckSniff();
        return;
    }
    if (Trimmed(line).empty() || IsDashes(line)) return;
    LineResult result;
    if (!csvColumns_.empty()) {
        std::vector<std::string> fields;
        if (!SplitCsv(line, fields)) {
            Reject("a quoted field is not closed");
            return;
        }
        if (fields.size() != csvFields_) {
            Reject(std::to_string(fields.size()) + " fields where the CSV header has " +
                   std::to_string(csvFields_));
            return;
        }
        std::vector<std::string> row(kCsvColumns);
        bool present[kCsvColumns] = {};
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (csvColumns_[k] < 0) continue;
            row[static_cast<std::size_t>(csvColumns_[k])] = std::move(fields[k]);
            present[csvColumns_[k]] = true;
        }
        result = ReadCsvRow(row, present);
    } else if (!seenOrbitLine_ && ReadCsvHeader(line)) {
        seenOrbitLine_ = true;
        return;
    } else if (HasMpcorbShape(line)) {
        result = ReadMpcorbLine(line);
    } else if (HasCometShape(line)) {
        result = ReadCometLine(line);
    } else {
        if (seenOrbitLine_)
            Reject("not in the layout of an MPC comet line or an MPCORB line");
        CheckSniff();
        return;
    }
    seenOrbitLine_ = true;
    if (result.Valid) {
        result.Record.Line = file_.Lines;
        file_.Bodies.push_back(std::move(result.Record));
    } else {
        Reject(std::move(result.Reason));
    }
}

void OrbitFileReader::Feed(std::string_view bytes)
{
    while (!bytes.empty() && !Refused()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                  : bytes.size();
        const std::string_view piece = bytes.substr(0, end);
        bytes_ += static_cast<std::int64_t>(end + (found ? 1 : 0));
        if (line_.empty() && !overlong_ && found && piece.size() <= kMaximumLineLength) {
            ReadLine(piece, false);
        } else {
            if (line_.size() + piece.size() > kMaximumLineLength) {
                overlong_ = true;
                line_.clear();
            } else if (!overlong_) {
                line_.append(piece);
            }
            if (found) {
                ReadLine(line_, overlong_);
                line_.clear();
                overlong_ = false;
            }
        }
        bytes.remove_prefix(found ? end + 1 : end);
    }
}

void OrbitFileReader::Reserve(std::size_t bodies)
{
    file_.Bodies.reserve(bodies);
#ifdef MADV_HUGEPAGE
    // Whole huge pages inside the room only; a refusal changes nothing.
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(file_.Bodies.data());
    const std::uintptr_t end = begin + file_.Bodies.capacity() * sizeof(OrbitRecord);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = end & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void OrbitFileReader::StartPart(const OrbitFileReader& whole)
{
    seenOrbitLine_ = whole.seenOrbitLine_;
    csvColumns_ = whole.csvColumns_;
    csvFields_ = whole.csvFields_;
    file_.Bodies.clear();
    file_.Rejected.clear();
    file_.RejectedCount = 0;
    file_.Lines = 0;
    line_.clear();
    overlong_ = false;
}

void OrbitFileReader::Append(OrbitFile& part)
{
    const std::int64_t before = file_.Lines;
    for (OrbitRecord& body : part.Bodies) {
        body.Line += before;
        file_.Bodies.push_back(std::move(body));
    }
    for (RejectedLine& rejected : part.Rejected) {
        if (file_.Rejected.size() >= kMaximumRejectsKept) break;
        rejected.Line += before;
        file_.Rejected.push_back(std::move(rejected));
    }
    file_.RejectedCount += part.RejectedCount;
    file_.Lines += part.Lines;
    part.Bodies.clear();
    part.Rejected.clear();
    part.RejectedCount = 0;
    part.Lines = 0;
}

void OrbitFileReader::FeedInParallel(std::string_view bytes, unsigned threads)
{
    // The first lines one by one, until the file's layout is known.
    while (!bytes.empty() && !Refused() && !seenOrbitLine_) {
        const std::size_t end = bytes.find('\n');
        const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
        Feed(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
    }
    if (bytes.empty() || Refused()) return;
    // The end of a line begun in an earlier piece, and the start of one that runs on
    // into the next piece, are read here; the whole lines between, in parts.
    const std::size_t first = bytes.find('\n');
    const std::size_t last = bytes.rfind('\n');
    if (first == std::string_view::npos) {
        Feed(bytes);
        return;
    }
    Feed(bytes.substr(0, first + 1));
    const std::string_view lines = bytes.substr(first + 1, last - first);
    const std::string_view rest = bytes.substr(last + 1);

    const std::size_t count = std::max(1u, threads);
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        std::size_t end = lines.size();
        if (k < count) {
            end = std::max(at, lines.size() * k / count);
            // Move the cut to just after a line's end.
            const std::size_t newline = end == 0 ? std::string_view::npos : lines.find('\n', end - 1);
            end = newline == std::string_view::npos ? lines.size() : newline + 1;
        }
        parts.push_back(lines.substr(at, end - at));
        at = end;
    }
    parts_.resize(parts.size());
    const auto readPart = [this, &parts](std::size_t k) {
        OrbitFileReader& reader = parts_[k];
        reader.StartPart(*this);
        reader.Feed(parts[k]);
        // Each part ends at a line's end: nothing is left for Finish to read.
    };
    std::vector<std::thread> workers;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        if (parts[k].empty()) continue;
        try {
            workers.emplace_back(readPart, k);
        } catch (const std::system_error&) {
            readPart(k);  // no thread to be had: read here
        }
    }
    readPart(0);
    for (std::thread& worker : workers) worker.join();
    for (OrbitFileReader& part : parts_) Append(part.file_);
    bytes_ += static_cast<std::int64_t>(lines.size());
    Feed(rest);
}

std::vector<OrbitRecord> OrbitFileReader::TakeBodies()
{
    std::vector<OrbitRecord> taken;
    taken.swap(file_.Bodies);
    // Room for as many again: the next piece is much like this one.
    file_.Bodies.reserve(taken.size());
    return taken;
}

OrbitFile OrbitFileReader::Finish()
{
    if (!Refused() && (!line_.empty() || overlong_)) {
        ReadLine(line_, overlong_);
        line_.clear();
        overlong_ = false;
    }
    if (!Refused() && !seenOrbitLine_) file_.Refused = NotOrbitFile(file_.Lines);
    if (Refused()) {
        file_.Bodies.clear();
        file_.Bodies.shrink_to_fit();
        file_.Rejected.clear();
        file_.RejectedCount = 0;
    }
    return std::move(file_);
}

OrbitFile ReadOrbitText(std::string_view text)
{
    OrbitFileReader reader;
    reader.Feed(text);
    return reader.Finish();
}

unsigned OrbitReadingThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

OrbitFile ReadOrbitStream(std::FILE* file)
{
    constexpr std::size_t kPiece = kOrbitReadPiece;
    std::vector<char> buffer(kPiece);
    OrbitFileReader reader;
    struct stat status {};
    if (::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        reader.Reserve(static_cast<std::size_t>(status.st_size / kBytesPerBodyGuess));
    while (!reader.Refused()) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        reader.FeedInParallel(std::string_view(buffer.data(), got), OrbitReadingThreads());
        if (got < buffer.size()) break;
    }
    if (std::ferror(file)) {
        OrbitFile failed;
        failed.Refused = std::string("the file could not be read: ") + std::strerror(errno);
        return failed;
    }
    return reader.Finish();
}

std::string MpcCometLine(std::string_view name, const OrbitalElements& elements, double epochJd)
{
    int year = 0;
    int month = 0;
    double day = 0;
    CalendarOfJulianDate(elements.PerihelionJd, year, month, day);
    char epoch[16] = "        ";
    if (epochJd != 0) {
        int ey = 0;
        int em = 0;
        double ed = 0;
        CalendarOfJulianDate(epochJd, ey, em, ed);
        std::snprintf(epoch, sizeof epoch, "%04d%02d%02d", ey, em, static_cast<int>(ed));
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "%12s  %4d %02d %7.4f %9.6f  %8.6f  %8.4f  %8.4f  %8.4f  %8s  %4s %4s  %.56s",
                  "", year, month, day, elements.PerihelionDistance, elements.Eccentricity,
                  elements.PerihelionArgDeg, elements.NodeDeg, elements.InclinationDeg, epoch, "",
                  "", std::string(name).c_str());
    return text;
}
