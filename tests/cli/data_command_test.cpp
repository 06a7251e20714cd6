// ombra-cli data: a data file printed as the report, as JSON and as the CSV
// lines; a damaged file prints what was read and fails; a missing one fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "measure/meas_data_file.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CliRun;

// Runs the built ombra-cli with the data subcommand in front of the given arguments and returns
// its exit status with both output streams.
CliRun Data(const std::string& args) { return test::RunProgram("ombra-cli", "data " + args); }

// Builds one record whose pixel and offset values are fixed, so the cases differ only in time,
// planet and the disk coordinates x and y that the reports print with five decimals.
MeasRecord At(double obs_time, std::uint8_t planet, long double x, long double y) {
  MeasRecord r;
  r.Planet = planet;
  r.Station = 9;  // not its block: the block decides
  r.ObsTime = obs_time;
  r.PixelX = 320.5L;
  r.PixelY = 240.25L;
  r.OffsetX = -10;
  r.OffsetY = 4.5L;
  r.X = x;
  r.Y = y;
  return r;
}

// Each observation time is a day count plus a fraction of the day: 05:21:31 is 5·3600 + 21·60 + 31
// = 19291 seconds, or 0.223275 of a day.
constexpr double k052131 = 38146 + (5 * 3600 + 21 * 60 + 31) / 86400.0;
// 14:05:09 is 50709 seconds, 0.586910 of a day; the same fraction, half a day shifted, is the
// .086910 of the Julian date 2453165.086910 expected below.
constexpr double k140509 = 38146 + (14 * 3600 + 5 * 60 + 9) / 86400.0;

// One record in station 1 and one in station 3, so station 2 is left empty; the encoded bytes are
// what the tests write to disk.
std::string TwoStations() {
  StationLists lists;
  lists.Station(1).Insert(At(k052131, 1, 0.12345L, -0.54321L));
  lists.Station(3).Insert(At(k140509, 1, 0.5L, -0.25L));
  return EncodeMeasData(lists);
}

TEST(DataCli, PrintsTheReportJsonAndCsv) {
  test::TempDir dir;
  const std::string path = dir.folder() + "VENUS.DAT";
  test::WriteFileBytes(path, TwoStations());

  const CliRun text = Data(path);
  ASSERT_EQ(text.status, 0) << text.err;
  // The report carries a longitude line for a station and, for station 3's record, its date, time,
  // Julian date, x and y.
  EXPECT_NE(text.out.find("Longitude:   16\u00B030'43.0\"W\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\n06-08-2004 14:05:09 2453165.086910   0.50000 -0.25000\n"), std::string::npos);

  const CliRun json = Data(path + " --json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json info = nlohmann::json::parse(json.out);
  EXPECT_EQ(info["file"], path);
  ASSERT_EQ(info["stations"].size(), 2u);
  // Only the two stations with records are listed, so the second entry is station 3, with its code
  // TD.
  EXPECT_EQ(info["stations"][1]["station"], 3);
  EXPECT_EQ(info["stations"][1]["code"], "TD");
  const nlohmann::json& r = info["stations"][1]["records"][0];
  EXPECT_EQ(r["planet"], 1);
  // station_byte is the record's own station field, 9, reported apart from the number of the block
  // it sits in.
  EXPECT_EQ(r["station_byte"], 9);
  EXPECT_EQ(r["utc"], "2004-06-08 14:05:09.000");
  // Compared exactly, so obs_time must come back from encoding and decoding unchanged.
  EXPECT_EQ(r["obs_time"], k140509);
  EXPECT_NEAR(r["jd"].get<double>(), 2453165.086910, 1e-6);
  EXPECT_EQ(r["pixel_x"], 320.5);
  EXPECT_EQ(r["pixel_y"], 240.25);
  EXPECT_EQ(r["offset_x"], -10.0);
  EXPECT_EQ(r["offset_y"], 4.5);
  EXPECT_EQ(r["x"], 0.5);
  EXPECT_EQ(r["y"], -0.25);

  const CliRun csv = Data(path + " --csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The CSV starts with a quoted title and ends every line with CRLF.
  EXPECT_TRUE(csv.out.starts_with("\"Measurements of Venus Transit Images\"\r\n")) << csv.out;
  EXPECT_NE(csv.out.find("\r\n-16.511945,28.300833\r\n"), std::string::npos);
  // The last line is station 3's record, the last one encoded; the time field keeps a trailing
  // blank before its comma.
  EXPECT_TRUE(csv.out.ends_with("\r\n06-08-2004,14:05:09 ,2453165.086910,0.50000,-0.25000\r\n"));
}

TEST(DataCli, DamagedAndMissingFilesFail) {
  test::TempDir dir;
  const std::string path = dir.folder() + "CUT.DAT";
  const std::string whole = TwoStations();
  // Dropping the final byte leaves station 3's record count in the file but not a whole record
  // behind it.
  test::WriteFileBytes(path, whole.substr(0, whole.size() - 1));
  const CliRun damaged = Data(path + " --json");
  // The run fails with status 1 yet still prints, as JSON, what it read before the damage.
  EXPECT_EQ(damaged.status, 1);
  const nlohmann::json info = nlohmann::json::parse(damaged.out);
  ASSERT_EQ(info["stations"].size(), 1u);  // station 1's record, read before the damage
  EXPECT_EQ(info["stations"][0]["code"], "LE");
  EXPECT_EQ(damaged.err,
            "ombra-cli: Data File Error! Measurement Data File is Damaged!  File Name: " + path +
                " The file ends inside the records of station 3: its count is 1, the file holds 0.  The record "
                "before the damage was loaded.\n");

  const CliRun missing = Data(dir.folder() + "NONE.DAT");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("File Not Found!"), std::string::npos);

  // Asking for JSON and CSV at once is an argument error, status 2.
  EXPECT_EQ(Data(path + " --json --csv").status, 2);
}

}  // namespace
}  // namespace ombra
