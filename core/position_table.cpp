// The positions shown, as a CSV or JSON table.
#include "core/position_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/shown_position.h"

namespace {

// The keys of a row, in the order of the CSV's columns.
constexpr const char* kKeys[] = {"date",         "body",        "model", "longitude_deg",
                                 "latitude_deg", "distance_au", "x",     "y",
                                 "error_au"};

// The shortest decimal text that reads back to the same double.
std::string Shortest(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string JsonNumber(double value) { return std::isfinite(value) ? Shortest(value) : "null"; }

}  // namespace

std::vector<PositionRow> PositionRows(const Scene& scene, const std::string& date)
{
    std::vector<PositionRow> rows;
    rows.reserve(scene.Drawn.size());
    for (const std::size_t index : scene.Drawn) {
        const ShownPosition shown = ShownPositionOf(scene, index);
        const bool estimated = shown.Model == PositionsModel::Sky && shown.Sky.ErrorAu > 0;
        rows.push_back({date, scene.Names[index],
                        shown.Model == PositionsModel::Sky ? "sky" : "catalogue",
                        shown.LongitudeDeg, shown.LatitudeDeg, shown.DistanceAu, shown.At.X,
                        shown.At.Y, estimated ? shown.Sky.ErrorAu : -1});
    }
    return rows;
}

std::string PositionDate(long long year, int month, int day)
{
    char text[48];
    std::snprintf(text, sizeof text, "%lld-%02d-%02d", year, month, day);
    return text;
}

std::string PositionsCsvHeader()
{
    std::string csv;
    for (const char* key : kKeys) csv += std::string(csv.empty() ? "" : ",") + key;
    return csv + '\n';
}

std::string PositionCsvLine(const PositionRow& row)
{
    return CsvField(row.Date) + ',' + CsvField(row.Body) + ',' + CsvField(row.Model) + ',' +
           Shortest(row.LongitudeDeg) + ',' + Shortest(row.LatitudeDeg) + ',' +
           Shortest(row.DistanceAu) + ',' + std::to_string(row.X) + ',' + std::to_string(row.Y) +
           ',' + (row.ErrorAu >= 0 ? Shortest(row.ErrorAu) : "") + '\n';
}

std::string PositionJsonPiece(const PositionRow& row, bool first)
{
    return std::string(first ? "\n" : ",\n") + "{\"" + kKeys[0] + "\":" + JsonString(row.Date) +
           ",\"" + kKeys[1] + "\":" + JsonString(row.Body) + ",\"" + kKeys[2] +
           "\":" + JsonString(row.Model) + ",\"" + kKeys[3] + "\":" + JsonNumber(row.LongitudeDeg) +
           ",\"" + kKeys[4] + "\":" + JsonNumber(row.LatitudeDeg) + ",\"" + kKeys[5] +
           "\":" + JsonNumber(row.DistanceAu) + ",\"" + kKeys[6] + "\":" + std::to_string(row.X) +
           ",\"" + kKeys[7] + "\":" + std::to_string(row.Y) + ",\"" + kKeys[8] +
           "\":" + (row.ErrorAu >= 0 ? JsonNumber(row.ErrorAu) : "null") + "}";
}

std::string PositionsJsonClosing(bool anyRows) { return anyRows ? "\n]\n" : "]\n"; }

std::string PositionsCsv(const std::vector<PositionRow>& rows)
{
    std::string csv = PositionsCsvHeader();
    for (const PositionRow& row : rows) csv += PositionCsvLine(row);
    return csv;
}

std::string PositionsJson(const std::vector<PositionRow>& rows)
{
    std::string json = kPositionsJsonOpening;
    for (std::size_t k = 0; k < rows.size(); ++k) json += PositionJsonPiece(rows[k], k == 0);
    return json + PositionsJsonClosing(!rows.empty());
}
