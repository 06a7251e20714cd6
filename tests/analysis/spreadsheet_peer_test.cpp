// The spreadsheet file as a real spreadsheet reads it: gnumeric's ssconvert
// imports the file and writes its cells as XML, with each cell's type.
// Numbers must arrive as numbers, and the tables must fill the cells that
// the file's own instructions tell the student to select.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <utility>

#include "analysis/ephemeris_report.h"
#include "support/test_files.h"

namespace ombra {
namespace {

struct Cell {
  int type = 0;        // gnumeric's value type: 40 a number, 60 a text
  std::string format;  // a number's display format, such as a date's
  std::string value;
};

constexpr int kNumber = 40;
constexpr int kText = 60;

// Row and column from 1, as the instructions count them (A is 1).
using Sheet = std::map<std::pair<int, int>, Cell>;

std::string CommandOutput(const std::string& command, int& exit_code) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// The cells of the CSV file as ssconvert imports it (Windows-1252 text).
Sheet ImportWithSsconvert(const std::string& csv_path, const std::string& workbook_path) {
  int exit_code = -1;
  const std::string converted = CommandOutput("ssconvert --import-encoding=CP1252 -I Gnumeric_stf:stf_csvtab '" +
                                                  csv_path + "' '" + workbook_path + "' 2>&1",
                                              exit_code);
  EXPECT_EQ(exit_code, 0) << "ssconvert (gnumeric, see scripts/packages.txt): " << converted;
  const std::string xml = CommandOutput("zcat -f '" + workbook_path + "'", exit_code);
  EXPECT_EQ(exit_code, 0);
  Sheet sheet;
  const std::regex cell(R"re(<gnm:Cell Row="(\d+)" Col="(\d+)" ValueType="(\d+)"(?: ValueFormat="([^"]*)")?>([^<]*)</gnm:Cell>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    sheet[{std::stoi(m[1]) + 1, std::stoi(m[2]) + 1}] = {std::stoi(m[3]), m[4], m[5]};
  }
  return sheet;
}

// The analysis of a lab pair of students at the 2004 transit of Venus:
// Learmonth and Udaipur, one pair.
std::string LabPairFile() {
  ParallaxAnalysis analysis;
  SetJulianDate(analysis.observation.Moment, 2453164.5L + 8 / 24.0L + 20 / 1440.0L);
  analysis.site_slots = {1, 2};
  StationPair pair;
  pair.SlotA = 1, pair.SlotB = 2, pair.IDA = "LE", pair.IDB = "UD", pair.Shift = 0.01767L;
  analysis.pairs = {pair};
  ComputeEphemerisAndBaselines(analysis, 1);
  LoginRec login;
  login.Name1 = "Ann \"Annie\" Lee";
  login.Name2 = "Cy Ho";
  login.Table = "7";
  return SpreadsheetText(analysis, login, 46368.957071759);  // 2026-12-12 22:58:11
}

TEST(SpreadsheetPeer, NumbersAreNumbersAndTheTablesFillTheCellsToSelect) {
  test::TempDir dir;
  const std::string csv = dir.folder() + "EPHEM_BL_DATA.CSV";
  test::WriteFileBytes(csv, LabPairFile());
  const Sheet sheet = ImportWithSsconvert(csv, dir.folder() + "sheet.gnumeric");
  ASSERT_FALSE(sheet.empty());
  const auto at = [&](int row, int column) {
    const auto found = sheet.find({row, column});
    return found == sheet.end() ? Cell{} : found->second;
  };

  // Text fields, inner quotes undoubled, the degree sign read as one.
  EXPECT_EQ(at(3, 1).value, "Ann &quot;Annie&quot; Lee");
  EXPECT_EQ(at(12, 4).value, "Diameter (&quot;)");
  EXPECT_EQ(at(21, 2).type, kText);
  EXPECT_EQ(at(21, 2).value, " 114\u00B0 06' 09.8&quot; E");

  // The instructions name the first and last cells of the selection.
  int instruction_row = 0;
  for (const auto& [place, cell] : sheet) {
    if (cell.value.rfind("1) Select the cells A13-&gt;E23.", 0) == 0) instruction_row = place.first;
  }
  ASSERT_GT(instruction_row, 23);
  EXPECT_EQ(at(instruction_row, 1).type, 0);  // the empty first field: column A stays empty
  EXPECT_EQ(at(instruction_row, 2).type, kText);

  // Selected: the Sun and Venus rows, the shifts and the sites, columns A to E.
  EXPECT_EQ(at(12, 1).value, "Ephemeris Body");
  EXPECT_EQ(at(13, 1).value, "Sun");
  EXPECT_EQ(at(14, 1).value, "Venus");
  EXPECT_EQ(at(16, 1).value, "Stations");
  EXPECT_EQ(at(17, 1).value, "(LE-UD)");
  EXPECT_EQ(at(20, 1).value, "Site ID");
  EXPECT_EQ(at(22, 1).value, "(UD)");
  EXPECT_EQ(at(22, 4).value, "Udaipur, India");
  for (int row = 23; row < instruction_row - 3; ++row) {
    for (int column = 1; column <= 5; ++column) EXPECT_EQ(at(row, column).type, 0) << row << "," << column;
  }
  for (const auto& [place, cell] : sheet) EXPECT_LE(place.second, 6) << place.first;  // nothing right of F

  // Numbers.
  for (const auto& [row, column] : std::initializer_list<std::pair<int, int>>{
           {10, 6}, {13, 4}, {13, 5}, {14, 4}, {14, 5}, {17, 2}, {17, 3}, {17, 4}}) {
    EXPECT_EQ(at(row, column).type, kNumber) << row << "," << column << ": " << at(row, column).value;
  }
  EXPECT_NEAR(std::stod(at(17, 2).value), 0.01767, 1e-12);
  EXPECT_NEAR(std::stod(at(10, 6).value), 2453164.84722, 1e-6);
  EXPECT_NEAR(std::stod(at(13, 5).value), 1.0151, 1e-4);
  // The observation date and time as a date and a time of day.
  EXPECT_EQ(at(10, 2).type, kNumber);
  EXPECT_EQ(at(10, 2).value, "38146");  // 2004-06-08, days since 1899-12-30
  EXPECT_EQ(at(10, 4).type, kNumber);
  EXPECT_NEAR(std::stod(at(10, 4).value), (8 + 20 / 60.0) / 24, 1e-9);
}

}  // namespace
}  // namespace ombra
