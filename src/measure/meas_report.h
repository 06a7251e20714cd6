#pragma once
// The measurement report's text: three header lines, then for each station
// with records a block of six lines (blank, site code, name, longitude,
// latitude, column titles) and one line per record; with the line numbers
// that tell header lines from records. And the same data as the lines of a
// CSV file for a spreadsheet.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/login_rec.h"
#include "measure/meas_record.h"

namespace ombra {

// Where a station's block stands in the report.
struct StationBlockLines {
  std::int32_t BlockStart = -1;      // first line of the block; -1: no records; 0 when it would be below 5
  std::int32_t FirstRecordLine = 0;  // line of the first record
  std::int32_t LastRecordLine = -1;  // line of the last record; FirstRecordLine - 1 when none
};

struct MeasReport {
  std::vector<std::string> lines;
  std::array<StationBlockLines, kStationCount> blocks;  // station 1 ... 7 at 0 ... 6
};

// "Venus", "Mercury", or empty for any other code.
std::string PlanetName(std::uint8_t planet_code);

MeasReport BuildMeasReport(const StationLists& lists, std::uint8_t planet_code);

// "06-08-2004 14:05:09 2453165.086910   0.50000 -0.25000": date, UT with a
// blank after the seconds, Julian date, X and Y right-aligned.
std::string MeasReportLine(const MeasRecord& record);
// "06-08-2004,14:05:09 ,2453165.086910,0.50000,-0.25000".
std::string MeasCsvLine(const MeasRecord& record);

// What a line of the report is: a header line (nothing may be deleted), a
// record (its station and position in the list), or outside the report.
struct ReportRecordAt {
  int station = 0;           // 1 ... 7
  std::int32_t index = 0;    // position in the station's list
};
enum class ReportLineKind { Outside, Header, Record };
ReportLineKind KindOfLine(const MeasReport& report, std::int32_t line, ReportRecordAt* record = nullptr);

// The CSV file's lines: the date and time of `now` (a serial value), the
// table and the names of the login, the report's header and, per station
// with records, its site lines, signed coordinates in degrees, column titles
// and records. Text fields double any double quote inside them.
std::vector<std::string> MeasCsvLines(const StationLists& lists, std::uint8_t planet_code, const LoginRec& login,
                                      double now);
// The same without the date, table and name lines that open the file.
std::vector<std::string> MeasCsvDataLines(const StationLists& lists, std::uint8_t planet_code);

}  // namespace ombra
