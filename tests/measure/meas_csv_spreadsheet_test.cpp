// The measurement CSV file as a real spreadsheet reads it (gnumeric's
// ssconvert): one column per field, dates and times as date values, the
// Julian date and X, Y as numbers, names with quotes as one text cell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "astro/date_time.h"
#include "measure/meas_report.h"
#include "reports/save_rules.h"
#include "support/test_files.h"

namespace ombra {
namespace {

struct Cell {
  int value_type = 0;  // 40 number, 60 text
  std::string value;
};

// The cells of the first sheet by (row, column), read from the uncompressed
// Gnumeric XML that ssconvert writes.
std::map<std::pair<int, int>, Cell> SpreadsheetCells(const test::TempDir& dir, const std::string& csv) {
  const std::string out = dir.folder() + "sheet.xml";
  const std::string command = "ssconvert --export-type=Gnumeric_XmlIO:sax:0 " + csv + " " + out + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "ssconvert (package gnumeric) is needed: " << command;
  const std::string xml = test::ReadFileBytes(out);
  std::map<std::pair<int, int>, Cell> cells;
  const std::regex cell(R"re(<gnm:Cell Row="(\d+)" Col="(\d+)" ValueType="(\d+)"[^>]*>([^<]*)</gnm:Cell>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
    cells[{std::stoi((*it)[1]), std::stoi((*it)[2])}] = {std::stoi((*it)[3]), (*it)[4]};
  }
  return cells;
}

TEST(MeasCsvSpreadsheet, FieldsLandInTheirColumnsAsNumbers) {
  DateRec when;
  when.Year = 2004;
  when.Month = 6;
  when.Day = 8;
  when.UT.Hour = 5;
  when.UT.Minute = 21;
  when.UT.Seconds = 31;
  ASSERT_TRUE(EncodeFields(when));
  MeasRecord record;
  record.Planet = 1;
  record.ObsTime = when.Serial;
  record.X = 0.12345L;
  record.Y = -0.54321L;
  StationLists lists;
  lists.Station(3).Insert(record);
  LoginRec login;
  login.Name1 = "Ann \"Nan\", Lee";

  test::TempDir dir;
  const std::string csv = dir.folder() + "VENUS_MEAS.CSV";
  test::WriteFileBytes(csv, CrLfText(MeasCsvLines(lists, 1, login, when.Serial)));
  const auto cells = SpreadsheetCells(dir, csv);

  const auto number = [&cells](int row, int col) {
    const Cell& c = cells.at({row, col});
    EXPECT_EQ(c.value_type, 40) << row << "," << col << ": " << c.value;
    return std::stod(c.value);
  };
  const auto text = [&cells](int row, int col) {
    const Cell& c = cells.at({row, col});
    EXPECT_EQ(c.value_type, 60) << row << "," << col;
    return c.value;
  };
  // The spreadsheet's day numbers count from the same day as our serial values.
  EXPECT_EQ(number(0, 0), 38146);
  EXPECT_NEAR(number(0, 1), (5 * 3600 + 21 * 60 + 31) / 86400.0, 1e-9);
  EXPECT_EQ(text(2, 0), "Ann &quot;Nan&quot;, Lee");
  EXPECT_FALSE(cells.contains({2, 1}));
  EXPECT_EQ(text(10, 0), "Longitude (degs)");
  EXPECT_NEAR(number(11, 0), -16.511945, 1e-9);
  EXPECT_NEAR(number(11, 1), 28.300833, 1e-9);
  EXPECT_EQ(text(12, 2), "Julian Date");
  EXPECT_EQ(number(13, 0), 38146);
  EXPECT_NEAR(number(13, 1), (5 * 3600 + 21 * 60 + 31) / 86400.0, 1e-9);
  EXPECT_NEAR(number(13, 2), 2453164.723275, 1e-9);
  EXPECT_NEAR(number(13, 3), 0.12345, 1e-12);
  EXPECT_NEAR(number(13, 4), -0.54321, 1e-12);
  EXPECT_FALSE(cells.contains({13, 5}));
}

}  // namespace
}  // namespace ombra
