// The measurement report and its CSV text: exact lines, the block line
// numbers that tell header lines from records, and quoting of names.

#include "measure/meas_report.h"

#include <gtest/gtest.h>

#include "astro/date_time.h"

namespace ombra {
namespace {

// EncodeFields fills Serial from the date fields. A false return fails the test here instead of
// passing on a wrong serial.
double Serial(int year, int month, int day, int hour, int minute, float seconds) {
  DateRec r;
  r.Year = year;
  r.Month = static_cast<std::int8_t>(month);
  r.Day = static_cast<std::int8_t>(day);
  r.UT.Hour = static_cast<std::uint8_t>(hour);
  r.UT.Minute = static_cast<std::uint8_t>(minute);
  r.UT.Seconds = seconds;
  EXPECT_TRUE(EncodeFields(r));
  return r.Serial;
}

MeasRecord At(double obs_time, long double x, long double y) {
  MeasRecord r;
  r.Planet = 1;
  r.ObsTime = obs_time;
  r.X = x;
  r.Y = y;
  return r;
}

TEST(MeasReport, RecordLinesInTheReportAndTheCsv) {
  struct Case {
    MeasRecord record;
    const char* report;
    const char* csv;
  };
  // Report lines are fixed-width columns; the CSV puts the same fields between commas and keeps
  // the blank after the time. X and Y round to five decimals, so -0.999996 prints as -1.00000 and
  // 0.000004 as 0.00000.
  const Case cases[] = {
      {At(Serial(2004, 6, 8, 14, 5, 9), 0.5L, -0.25L), "06-08-2004 14:05:09 2453165.086910   0.50000 -0.25000",
       "06-08-2004,14:05:09 ,2453165.086910,0.50000,-0.25000"},
      // One-digit hours start with a blank.
      {At(Serial(2004, 6, 8, 5, 21, 31), 0.12345L, -0.54321L),
       "06-08-2004  5:21:31 2453164.723275   0.12345 -0.54321", "06-08-2004, 5:21:31 ,2453164.723275,0.12345,-0.54321"},
      {At(Serial(2012, 6, 6, 0, 0, 0), -0.999996L, 0.000004L),
       "06-06-2012  0:00:00 2456084.500000  -1.00000  0.00000", "06-06-2012, 0:00:00 ,2456084.500000,-1.00000,0.00000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasReportLine(c.record), c.report);
    EXPECT_EQ(MeasCsvLine(c.record), c.csv);
  }
}

// Records for stations 2 and 5 only: the first block takes in the report's
// header, so every line up to the first record is a header line.
TEST(MeasReport, BlocksOfTwoStations) {
  StationLists lists;
  const double t1 = Serial(2004, 6, 8, 6, 0, 0);
  const double t2 = Serial(2004, 6, 8, 7, 30, 15);
  lists.Station(2).Insert(At(t2, 0.1L, 0.2L));
  lists.Station(2).Insert(At(t1, -0.3L, 0.4L));
  lists.Station(5).Insert(At(t1, 0.5L, -0.6L));
  // Planet code 1 gives the Venus title. Station 2 took t2 first, but its lines come out in time
  // order.
  const MeasReport report = BuildMeasReport(lists, 1);
  const std::vector<std::string> expected = {
      "Measurements of Venus Transit Images",
      "Coordinates are measured from the center of the solar disk.",
      "Units are solar radii.",
      "",
      "Site ID: UD",
      "Site Location: Udaipur, India",
      "Longitude:   73\xB0" "40'10.9\"E",
      "Latitude:   24\xB0" "36'53.8\"N",
      "   Date       UT     Julian Date        X        Y",
      "06-08-2004  6:00:00 2453164.750000  -0.30000  0.40000",
      "06-08-2004  7:30:15 2453164.812674   0.10000  0.20000",
      "",
      "Site ID: TC",
      "Site Location: Tucson, Arizona",
      "Longitude:  110\xB0" "56'08.8\"W",
      "Latitude:   32\xB0" "16'47.8\"N",
      "   Date       UT     Julian Date        X        Y",
      "06-08-2004  6:00:00 2453164.750000   0.50000 -0.60000",
  };
  EXPECT_EQ(report.lines, expected);
  struct Block {
    int station;
    std::int32_t start, first, last;
  };
  for (const Block& b : {Block{1, -1, 3, 2}, Block{2, 0, 9, 10}, Block{3, -1, 11, 10}, Block{5, 11, 17, 17},
                         Block{7, -1, 18, 17}}) {
    const StationBlockLines& lines = report.blocks[static_cast<std::size_t>(b.station - 1)];
    EXPECT_EQ(lines.BlockStart, b.start) << b.station;
    EXPECT_EQ(lines.FirstRecordLine, b.first) << b.station;
    EXPECT_EQ(lines.LastRecordLine, b.last) << b.station;
  }
  for (std::int32_t line = 0; line < 9; ++line) EXPECT_EQ(KindOfLine(report, line), ReportLineKind::Header) << line;
  for (std::int32_t line = 11; line < 17; ++line) EXPECT_EQ(KindOfLine(report, line), ReportLineKind::Header) << line;
  ReportRecordAt at;
  EXPECT_EQ(KindOfLine(report, 10, &at), ReportLineKind::Record);
  EXPECT_EQ(at.station, 2);
  EXPECT_EQ(at.index, 1);
  EXPECT_EQ(KindOfLine(report, 17, &at), ReportLineKind::Record);
  EXPECT_EQ(at.station, 5);
  EXPECT_EQ(at.index, 0);
  // Both one past the last line and -1 fall outside the report.
  EXPECT_EQ(KindOfLine(report, 18), ReportLineKind::Outside);
  EXPECT_EQ(KindOfLine(report, -1), ReportLineKind::Outside);
}

TEST(MeasReport, NoRecordsLeavesTheHeaderOnly) {
  // Planet code 2 gives the Mercury title, and with no records only the three title lines remain.
  const MeasReport report = BuildMeasReport(StationLists{}, 2);
  ASSERT_EQ(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], "Measurements of Mercury Transit Images");
  EXPECT_EQ(KindOfLine(report, 1), ReportLineKind::Header);
}

// A station south and east (Learmonth) and one north and west (El Teide):
// hemisphere letters in the report, signed degrees in the CSV.
TEST(MeasCsv, WholeFileWithLoginAndQuotes) {
  StationLists lists;
  lists.Station(1).Insert(At(Serial(2004, 6, 8, 5, 21, 31), 0.12345L, -0.54321L));
  lists.Station(3).Insert(At(Serial(2004, 6, 8, 14, 5, 9), 0.5L, -0.25L));
  LoginRec login;
  login.Name1 = "Ann \"Nan\" Lee";
  login.Name3 = "Bo, Chen";
  const std::vector<std::string> expected = {
      "\"2004/06/08\",\"14:05:09\"",
      "\"Laboratory Table Number (Not Recorded)\"",
      "\"Ann \"\"Nan\"\" Lee\"",
      "\"Bo, Chen\"",
      "",
      "\"Measurements of Venus Transit Images\"",
      "\"Coordinates are measured from the center of the solar disk.\"",
      "\"Units are solar radii.\"",
      " ",
      "\"Site ID: LE\"",
      "\"Site Location: Learmonth, Western Australia\"",
      "\"Longitude (degs)\",\"Latitude (degs)\"",
      "114.102721,-22.218500",
      "\"Date\",\"UT\",\"Julian Date\",\"X\",\"Y\"",
      "06-08-2004, 5:21:31 ,2453164.723275,0.12345,-0.54321",
      " ",
      "\"Site ID: TD\"",
      "\"Site Location: El Teide, Canary Islands\"",
      "\"Longitude (degs)\",\"Latitude (degs)\"",
      "-16.511945,28.300833",
      "\"Date\",\"UT\",\"Julian Date\",\"X\",\"Y\"",
      "06-08-2004,14:05:09 ,2453165.086910,0.50000,-0.25000",
  };
  // The last argument is the serial for the first line's date and time. An empty table gives "(Not
  // Recorded)", inner quotes are doubled, a name with a comma is one quoted field, and blocks are
  // split by a single blank instead of an empty line.
  EXPECT_EQ(MeasCsvLines(lists, 1, login, Serial(2004, 6, 8, 14, 5, 9)), expected);
  login.Table = "12";
  EXPECT_EQ(MeasCsvLines(lists, 1, login, 0)[1], "\"Laboratory Table Number 12\"");

  const std::vector<std::string> report = BuildMeasReport(lists, 1).lines;
  // The same stations in the report: Learmonth east and south, El Teide west, in degrees, minutes
  // and seconds instead of signed decimals.
  EXPECT_EQ(report[6], "Longitude:  114\xB0" "06'09.8\"E");
  EXPECT_EQ(report[7], "Latitude:   22\xB0" "13'06.6\"S");
  EXPECT_EQ(report[13], "Longitude:   16\xB0" "30'43.0\"W");
}

}  // namespace
}  // namespace ombra
