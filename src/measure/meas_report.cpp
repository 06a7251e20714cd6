/*
 * Turns the seven station lists into the report's lines and the CSV lines. It also records where
 * each station's block lies, so a selected line can be traced back to its record. BuildMeasReport
 * and MeasCsvDataLines both walk stations 1 to 7 and skip empty ones. Each has its own formatter
 * for record lines. KindOfLine reads the block line numbers that BuildMeasReport stored.
 * MeasCsvLines puts the date, table and name lines before the data lines.
 */
#include "measure/meas_report.h"

#include <cstdio>

#include "app/exercise.h"
#include "astro/astro_constants.h"
#include "astro/date_time.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr const char* kColumnTitles = "   Date       UT     Julian Date        X        Y";
// A single byte in that code page, not a UTF-8 sequence.
constexpr const char* kDegreeSign = "\xB0";  // Windows-1252

std::vector<std::string> HeaderLines(std::uint8_t planet_code) {
  return {"Measurements of " + PlanetName(planet_code) + " Transit Images",
          "Coordinates are measured from the center of the solar disk.", "Units are solar radii."};
}

DateRec DateOf(const MeasRecord& record) {
  DateRec date;  // zone 0: the record's time is UT
  SetSerial(date, record.ObsTime);
  return date;
}

std::string UtText(const DateRec& date) { return TimeRecToStr(date.UT, 0, ":", ":", " "); }

// Two blanks before a number, one before a minus sign: the columns line up.
std::string Column(long double value) {
  // With five decimals, 0.5 gives "  0.50000" and -0.25 gives " -0.25000", both nine characters
  // wide.
  const std::string text = FixedStr(value, 5);
  return (text.starts_with("-") ? " " : "  ") + text;
}

// |angle| in degrees, minutes and seconds with one decimal, then the hemisphere letter.
std::string AngleText(long double radians, char positive, char negative) {
  // The magnitude is formatted and the letter carries the sign, so -1.5 degrees with 'E', 'W' ends
  // in W; zero counts as positive.
  const long double degrees = radians * kDegreesPerRadian;
  return FormatSexagesimal(degrees < 0 ? -degrees : degrees, 1, kDegreeSign, "'", "\"") +
         (degrees >= 0 ? positive : negative);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // CSV quoting: an inner quote is written twice, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string NowFields(double now) {
  DateRec date;
  SetSerial(date, now);
  char text[64];
  // Two quoted fields, date as yyyy/mm/dd and time as hh:mm:ss; the int cast truncates any
  // fraction of a second.
  std::snprintf(text, sizeof text, "\"%04d/%02d/%02d\",\"%02d:%02d:%02d\"", static_cast<int>(date.Year),
                static_cast<int>(date.Month), static_cast<int>(date.Day), static_cast<int>(date.ClockTime.Hour),
                static_cast<int>(date.ClockTime.Minute), static_cast<int>(date.ClockTime.Seconds));
  return text;
}

}  // namespace

std::string PlanetName(std::uint8_t planet_code) {
  // A code past the end of the table gives an empty name instead of an out-of-range read.
  return planet_code < PlanetNames.size() ? PlanetNames[planet_code] : "";
}

std::string MeasReportLine(const MeasRecord& record) {
  const DateRec date = DateOf(record);
  // No blank is added between UT and the Julian date, because the UT text already ends in one.
  return NumericDateStr(date) + " " + UtText(date) + JulianDateStr(date, 6) + " " + Column(record.X) +
         Column(record.Y);
}

std::string MeasCsvLine(const MeasRecord& record) {
  const DateRec date = DateOf(record);
  // The same fields as the report line, separated by commas, with X and Y unpadded.
  return NumericDateStr(date) + "," + UtText(date) + "," + JulianDateStr(date, 6) + "," + FixedStr(record.X, 5) +
         "," + FixedStr(record.Y, 5);
}

MeasReport BuildMeasReport(const StationLists& lists, std::uint8_t planet_code) {
  MeasReport report;
  report.lines = HeaderLines(planet_code);
  std::vector<std::string>& lines = report.lines;
  // Counts lines at each use, because the vector grows as the loop runs.
  const auto line_count = [&lines] { return static_cast<std::int32_t>(lines.size()); };
  for (int s = 1; s <= kStationCount; ++s) {
    StationBlockLines& block = report.blocks[static_cast<std::size_t>(s - 1)];
    const std::vector<MeasRecord> records = RecordsOf(lists.Station(s));
    if (records.empty()) {
      // An empty station gets BlockStart -1 and a record range ending one line before it starts,
      // so no line can fall inside it.
      block = {-1, line_count(), line_count() - 1};
      continue;
    }
    // The report's own header belongs to the first block.
    block.BlockStart = line_count() < 5 ? 0 : line_count();
    const StationRec& station = Station(s);
    lines.push_back("");
    lines.push_back("Site ID: " + std::string(station.Code));
    lines.push_back("Site Location: " + std::string(station.Name));
    lines.push_back("Longitude: " + AngleText(station.Longitude, 'E', 'W'));
    lines.push_back("Latitude: " + AngleText(station.Latitude, 'N', 'S'));
    lines.push_back(kColumnTitles);
    block.FirstRecordLine = line_count();
    for (const MeasRecord& record : records) lines.push_back(MeasReportLine(record));
    block.LastRecordLine = line_count() - 1;
  }
  return report;
}

ReportLineKind KindOfLine(const MeasReport& report, std::int32_t line, ReportRecordAt* record) {
  // Lines below 0, such as the -1 used for no selection, and lines past the end are Outside.
  if (line < 0 || line >= static_cast<std::int32_t>(report.lines.size())) return ReportLineKind::Outside;
  for (int s = 1; s <= kStationCount; ++s) {
    const StationBlockLines& block = report.blocks[static_cast<std::size_t>(s - 1)];
    if (block.BlockStart < 0) continue;
    if (line >= block.BlockStart && line < block.FirstRecordLine) return ReportLineKind::Header;
    if (line >= block.FirstRecordLine && line <= block.LastRecordLine) {
      // The offset within the block is the list index, because RecordsOf returns the records in
      // list order.
      if (record != nullptr) *record = {s, line - block.FirstRecordLine};
      return ReportLineKind::Record;
    }
  }
  // Only the report's three header lines, when no station has records.
  return ReportLineKind::Header;
}

std::vector<std::string> MeasCsvDataLines(const StationLists& lists, std::uint8_t planet_code) {
  std::vector<std::string> lines;
  for (const std::string& line : HeaderLines(planet_code)) lines.push_back(Quoted(line));
  for (int s = 1; s <= kStationCount; ++s) {
    const std::vector<MeasRecord> records = RecordsOf(lists.Station(s));
    if (records.empty()) continue;
    const StationRec& station = Station(s);
    lines.push_back(" ");
    lines.push_back(Quoted("Site ID: " + std::string(station.Code)));
    lines.push_back(Quoted("Site Location: " + std::string(station.Name)));
    lines.push_back(Quoted("Longitude (degs)") + "," + Quoted("Latitude (degs)"));
    // Signed degrees with six decimals, not the hemisphere text the report uses.
    lines.push_back(FixedStr(station.Longitude * kDegreesPerRadian, 6) + "," +
                    FixedStr(station.Latitude * kDegreesPerRadian, 6));
    lines.push_back(Quoted("Date") + "," + Quoted("UT") + "," + Quoted("Julian Date") + "," + Quoted("X") + "," +
                    Quoted("Y"));
    for (const MeasRecord& record : records) lines.push_back(MeasCsvLine(record));
  }
  return lines;
}

std::vector<std::string> MeasCsvLines(const StationLists& lists, std::uint8_t planet_code, const LoginRec& login,
                                      double now) {
  // An empty table becomes "(Not Recorded)". The first name line is always written, even when
  // empty; the other three appear only when set.
  std::vector<std::string> lines = {NowFields(now),
                                    Quoted("Laboratory Table Number " +
                                           (login.Table.empty() ? std::string("(Not Recorded)") : login.Table)),
                                    Quoted(login.Name1)};
  for (const std::string* name : {&login.Name2, &login.Name3, &login.Name4}) {
    if (!name->empty()) lines.push_back(Quoted(*name));
  }
  lines.push_back("");
  for (std::string& line : MeasCsvDataLines(lists, planet_code)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace ombra
