/*
 * Reads the dataset table into DatasetRec records and answers lookups on them. ReadDatasetTable
 * reads the whole file under a size cap and checks the header line. It then splits each later line
 * into comma fields: title, date, images folder and one directory file per station, each cut to
 * its width. The date becomes a Julian date through DateRec, EncodeFields and JulianDate. Lines
 * with a bad date and overlong lines are skipped, and each group gives one warning after the loop.
 * PlanetFromTitle, FindDatasetByTitle and FirstStationWithImages work on the records read.
 */
#include "app/dataset_table.h"

#include <charconv>
#include <optional>

#include "astro/date_time.h"
#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// Field widths: longer title, folder or directory-file text is cut to these, not refused.
constexpr std::size_t kTitleChars = 20;
constexpr std::size_t kFolderChars = 15;
constexpr std::size_t kDirFileChars = 25;
// Far above a real table, which has a line of about 150 characters per transit.
constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;
// Longer lines are not parsed; their numbers go into one warning.
constexpr std::size_t kMaxLineChars = 4096;

// A whole decimal number: leading blanks allowed, nothing after the digits.
std::optional<int> WholeNumber(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  // from_chars takes no '+', so one is stepped over here; e.g. "  +7" gives 7, while "7 " fails
  // because end stops before the blank.
  if (text[begin] == '+') ++begin;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // An empty rest (as in "  +"), a value outside int or any trailing character gives nothing.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// The Julian date of 0h UT of "year/month/day", or nothing.
std::optional<long double> JulianDateOf(const std::string& date) {
  const std::size_t first = date.find('/');
  // Without a first slash, second stays npos and the date is refused; e.g. "2004/6/8" gives first
  // 4 and second 6.
  const std::size_t second = first == std::string::npos ? first : date.find('/', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::optional<int> year = WholeNumber(date.substr(0, first));
  const std::optional<int> month = WholeNumber(date.substr(first + 1, second - first - 1));
  const std::optional<int> day = WholeNumber(date.substr(second + 1));
  if (!year || !month || !day || *month < 0 || *month > 255 || *day < 0 || *day > 255) return std::nullopt;
  DateRec r;
  r.Year = *year;
  r.Month = static_cast<std::int8_t>(*month);
  r.Day = static_cast<std::int8_t>(*day);
  // A zeroed UT makes the Julian date that of 0h UT of the day; a false EncodeFields refuses the
  // date.
  r.UT = TimeRec{};
  if (!EncodeFields(r)) return std::nullopt;
  return JulianDate(r);
}

// A Stop message with the file name, the IO code and, when given, the problem text on its own
// line.
UserMessage FileErrorMessage(const std::string& what, const std::string& file_name, int io_code,
                             const std::string& problem = {}) {
  return {what + "\r\n\r\nFile Name: " + file_name + "\r\nIOCode = " + std::to_string(io_code) +
              (problem.empty() ? "" : "\r\n" + problem),
          "File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace

DatasetTable ReadDatasetTable(const std::string& file_name) {
  DatasetTable table;
  const FileContents file = ReadWholeFile(file_name, kMaxTableBytes);
  if (!file.result.ok()) {
    table.messages.push_back(FileErrorMessage("Cannot open Dataset Parms file!", file_name, file.result.io_result,
                                              ReadFailureText(file.result, kMaxTableBytes, "a dataset table")));
    return table;
  }
  const std::vector<std::string> lines = SplitLines(file.bytes);
  // The header may stand anywhere in the first line; an empty file or a missing header gives no
  // datasets and this one message.
  if (lines.empty() || lines[0].find("Transit Title") == std::string::npos) {
    table.messages.push_back(FileErrorMessage("Dataset Parms file is invalid!", file_name, 0));
    return table;
  }
  std::string bad_lines;
  std::string long_lines;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].size() > kMaxLineChars) {
      long_lines += (long_lines.empty() ? "" : ", ") + std::to_string(n + 1);
      continue;
    }
    std::string rest = lines[n];
    DatasetRec rec;
    rec.Title = NextCommaField(rest).substr(0, kTitleChars);
    const std::string date = NextCommaField(rest);
    rec.ImageFolder = NextCommaField(rest).substr(0, kFolderChars);
    // A line with an empty images folder is dropped silently, before its date is looked at, so it
    // never appears in the bad-date warning.
    if (rec.ImageFolder.empty()) continue;
    // Stations take the following fields in order, DirFiles[0] for station 1.
    for (std::string& dir_file : rec.DirFiles) dir_file = NextCommaField(rest).substr(0, kDirFileChars);
    const std::optional<long double> jd = JulianDateOf(date);
    if (!jd) {
      bad_lines += "\r\nLine " + std::to_string(n + 1) + ": " + lines[n];
      continue;
    }
    rec.JD = *jd;
    table.datasets.push_back(std::move(rec));
  }
  // Every bad-date line is listed in one warning with its number and full text.
  if (!bad_lines.empty()) {
    table.messages.push_back({"Dataset Parms file has lines without a valid date (year/month/day); they are "
                              "skipped.\r\n\r\nFile Name: " +
                                  file_name + bad_lines,
                              "File Error!", MsgIcon::Warning, MsgButtons::Ok});
  }
  if (!long_lines.empty()) {
    table.messages.push_back({"Dataset Parms file has lines longer than " + std::to_string(kMaxLineChars) +
                                  " characters; they are skipped.\r\n\r\nFile Name: " + file_name +
                                  "\r\nLines: " + long_lines,
                              "File Error!", MsgIcon::Warning, MsgButtons::Ok});
  }
  return table;
}

std::uint8_t PlanetFromTitle(const std::string& title) {
  const std::string upper = UpperCase(title);
  // Venus is tested first, so a title naming both planets gives 1.
  if (upper.find("VENUS") != std::string::npos) return 1;
  if (upper.find("MERCURY") != std::string::npos) return 2;
  return 0;
}

const DatasetRec* FindDatasetByTitle(const std::vector<DatasetRec>& datasets, const std::string& title) {
  // An exact match wins over an earlier case-insensitive one; e.g. with "venus 2004" before "Venus
  // 2004", asking for "Venus 2004" gives the second.
  for (const DatasetRec& dataset : datasets)
    if (dataset.Title == title) return &dataset;
  const std::string wanted = UpperCase(title);
  for (const DatasetRec& dataset : datasets)
    if (UpperCase(dataset.Title) == wanted) return &dataset;
  return nullptr;
}

int FirstStationWithImages(const DatasetRec& dataset) {
  // Station numbers are 1-based; DirFiles is indexed from 0, hence s - 1.
  for (int s = 1; s <= kStationCount; ++s) {
    if (!dataset.DirFiles[s - 1].empty()) return s;
  }
  return 0;
}

}  // namespace ombra
