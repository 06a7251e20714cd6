// The measurement data file: the header of seven counts and the records in
// station and time order, reading back into the blocks' lists, merging, and
// damaged files (what was read before the damage is kept, the rest refused).

#include "measure/meas_data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/test_files.h"

namespace ombra {
namespace {

// Planet 1 and Y = -x are fixed, so the records built here differ only in time, station byte and
// X.
MeasRecord At(double obs_time, std::uint8_t station, long double x = 0.25L) {
  MeasRecord r;
  r.Planet = 1;
  r.Station = station;
  r.ObsTime = obs_time;
  r.X = x;
  r.Y = -x;
  return r;
}

// Writes each count as a 32-bit integer in the order given, the way the file's header lies, so
// seven counts make the 28-byte header.
std::string Header(std::initializer_list<std::int32_t> counts) {
  BinaryWriter out;
  for (std::int32_t c : counts) out.I32(c);
  return out.bytes();
}

std::string RecordBytes(const MeasRecord& r) {
  BinaryWriter out;
  WriteMeasRecord(r, out);
  return out.bytes();
}

constexpr double kT1 = 38146.25;  // 2004-06-08 06:00
// kT2 falls 0.05 days, 72 minutes, after kT1, so a list sorts it second.
constexpr double kT2 = 38146.30;

TEST(MeasDataFile, EmptyListsGiveTwentyEightZeroBytes) {
  StationLists lists;
  const std::string bytes = EncodeMeasData(lists);
  EXPECT_EQ(bytes, std::string(28, '\0'));
  const MeasDataDecoded decoded = DecodeMeasData(bytes);
  EXPECT_FALSE(decoded.damage);
  EXPECT_EQ(decoded.RecordCount(), 0u);
}

// Two records of station 3 (inserted out of order) and one of station 7.
TEST(MeasDataFile, HeaderCountsThenRecordsByStationAndTime) {
  StationLists lists;
  lists.Station(3).Insert(At(kT2, 3));
  lists.Station(7).Insert(At(kT1, 7));
  lists.Station(3).Insert(At(kT1, 3));
  const std::string bytes = EncodeMeasData(lists);
  // 298 = 28 header bytes + 3 records of 90 bytes. The counts are per station in station order, 2
  // for station 3 and 1 for station 7. Station 3's records come out in time order although kT2
  // went in first.
  ASSERT_EQ(bytes.size(), 298u);
  EXPECT_EQ(bytes.substr(0, 28), Header({0, 0, 2, 0, 0, 0, 1}));
  EXPECT_EQ(bytes.substr(28), RecordBytes(At(kT1, 3)) + RecordBytes(At(kT2, 3)) + RecordBytes(At(kT1, 7)));

  // Decoding and inserting into fresh lists must encode back to the very same bytes.
  StationLists loaded;
  const MeasDataDecoded decoded = DecodeMeasData(bytes);
  EXPECT_FALSE(decoded.damage);
  InsertMeasData(decoded, loaded);
  EXPECT_EQ(EncodeMeasData(loaded), bytes);
}

TEST(MeasDataFile, RecordsGoToTheirBlocksListWhateverTheirStationByte) {
  // The header, not the station byte, picks the list. The first count takes the station-5 record
  // into station 1's list, and the sixth count takes the next two into station 6's.
  const std::string bytes = Header({1, 0, 0, 0, 0, 2, 0}) + RecordBytes(At(kT1, 5)) + RecordBytes(At(kT2, 0)) +
                            RecordBytes(At(kT1, 9));
  StationLists lists;
  InsertMeasData(DecodeMeasData(bytes), lists);
  ASSERT_EQ(lists.Station(1).Count(), 1);
  EXPECT_EQ(lists.Station(1).GetAt(0)->Station, 5);  // kept as read
  EXPECT_EQ(lists.Station(5).Count(), 0);
  ASSERT_EQ(lists.Station(6).Count(), 2);
  EXPECT_EQ(lists.Station(6).GetAt(0)->ObsTime, kT1);  // sorted on insertion
}

TEST(MeasDataFile, MergingTheSameDataDoublesEveryRecord) {
  StationLists lists;
  lists.Station(2).Insert(At(kT1, 2));
  lists.Station(2).Insert(At(kT2, 2));
  lists.Station(4).Insert(At(kT1, 4));
  // Inserting decoded data adds to the lists instead of replacing them, so each record appears
  // twice, with equal times side by side.
  InsertMeasData(DecodeMeasData(EncodeMeasData(lists)), lists);
  EXPECT_EQ(lists.Station(2).Count(), 4);
  EXPECT_EQ(lists.Station(4).Count(), 2);
  const std::vector<MeasRecord> records = RecordsOf(lists.Station(2));
  EXPECT_EQ(records[0].ObsTime, kT1);
  EXPECT_EQ(records[1].ObsTime, kT1);
  EXPECT_EQ(records[3].ObsTime, kT2);
}

TEST(MeasDataFile, ARecordFromAnotherPlanetKeepsItsPlanet) {
  MeasRecord mercury = At(kT1, 1);
  mercury.Planet = 2;
  // Decoding checks no planet: the record is kept with Planet 2 as read.
  const MeasDataDecoded decoded = DecodeMeasData(Header({1, 0, 0, 0, 0, 0, 0}) + RecordBytes(mercury));
  ASSERT_EQ(decoded.stations[0].size(), 1u);
  EXPECT_EQ(decoded.stations[0][0].Planet, 2);
}

// Each damaged file keeps the records before its damage and no more.
TEST(MeasDataFile, DamageIsReportedAndWhatCameBeforeItKept) {
  // one is a valid 90-byte station-1 record at kT1; each other record breaks a single field.
  const std::string one = RecordBytes(At(kT1, 1));
  MeasRecord nan_time = At(kT2, 1);
  nan_time.ObsTime = std::numeric_limits<double>::quiet_NaN();
  MeasRecord huge_x = At(kT2, 1, 1e300L);
  MeasRecord infinite_pixel = At(kT2, 1);
  infinite_pixel.PixelX = std::numeric_limits<long double>::infinity();
  MeasRecord far_future = At(1e9, 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t kept;
    std::string damage;
  };
  // The count beyond the file still keeps two records: station 1's one and the one record that
  // station 3 actually holds. Cutting the second record to 89 bytes keeps only the first, and a
  // bad value in record 2 keeps record 1, so reading stops at the first damaged record.
  const Case cases[] = {
      {"short header", std::string(27, '\0'), 0,
       "The file is 27 bytes long, shorter than its header of 7 record counts (28 bytes)."},
      {"negative count", Header({1, -3, 0, 0, 0, 0, 0}) + one, 1,
       "The record count of station 2 is negative (-3)."},
      {"count beyond the file", Header({1, 0, 0x7FFFFFFF, 0, 0, 0, 0}) + one + one, 2,
       "The file ends inside the records of station 3: its count is 2147483647, the file holds 1."},
      {"cut inside a record", Header({2, 0, 0, 0, 0, 0, 0}) + one + one.substr(0, 89), 1,
       "The file ends inside the records of station 1: its count is 2, the file holds 1."},
      {"time not a number", Header({2, 0, 0, 0, 0, 0, 0}) + one + RecordBytes(nan_time), 1,
       "Record 2 of station 1 has a time or position that is not a number or is far out of range."},
      {"absurd position", Header({0, 0, 0, 1, 0, 0, 0}) + RecordBytes(huge_x), 0,
       "Record 1 of station 4 has a time or position that is not a number or is far out of range."},
      {"infinite pixel", Header({0, 0, 0, 0, 0, 0, 1}) + RecordBytes(infinite_pixel), 0,
       "Record 1 of station 7 has a time or position that is not a number or is far out of range."},
      {"time beyond the calendar", Header({1, 0, 0, 0, 0, 0, 0}) + RecordBytes(far_future), 0,
       "Record 1 of station 1 has a time or position that is not a number or is far out of range."},
  };
  for (const Case& c : cases) {
    const MeasDataDecoded decoded = DecodeMeasData(c.bytes);
    // value_or makes an undamaged result compare as "(none)", so a case that wrongly finds no
    // damage still prints a readable mismatch.
    EXPECT_EQ(decoded.damage.value_or("(none)"), c.damage) << c.what;
    EXPECT_EQ(decoded.RecordCount(), c.kept) << c.what;
  }
}

// A missing file and a damaged file both give a failure whose text carries the file name with CR
// LF breaks. The damaged one also keeps the record read before its end, while a good file gives no
// failure.
TEST(MeasDataFile, LoadNamesTheFileOfAFailure) {
  test::TempDir dir;
  const std::string missing = dir.folder() + "NONE.DAT";
  const MeasDataLoad none = LoadMeasDataFile(missing);
  ASSERT_TRUE(none.failure);
  EXPECT_EQ(none.failure->text,
            "Unable to Read Measurement Data File!\r\n\r\nFile Name: " + missing + "\r\nFile Not Found!");
  EXPECT_EQ(none.failure->caption, "Data File Error!");

  const std::string cut = dir.folder() + "CUT.DAT";
  test::WriteFileBytes(cut, Header({0, 2, 0, 0, 0, 0, 0}) + RecordBytes(At(kT1, 2)));
  const MeasDataLoad damaged = LoadMeasDataFile(cut);
  ASSERT_TRUE(damaged.failure);
  EXPECT_EQ(damaged.failure->text, "Measurement Data File is Damaged!\r\n\r\nFile Name: " + cut +
                                       "\r\nThe file ends inside the records of station 2: its count is 2, the "
                                       "file holds 1.\r\n\r\nThe record before the damage was loaded.");
  // stations is indexed from zero, so stations[1] is station 2.
  EXPECT_EQ(damaged.data.stations[1].size(), 1u);

  const std::string good = dir.folder() + "GOOD.DAT";
  test::WriteFileBytes(good, Header({0, 1, 0, 0, 0, 0, 0}) + RecordBytes(At(kT1, 2)));
  const MeasDataLoad loaded = LoadMeasDataFile(good);
  EXPECT_FALSE(loaded.failure);
  EXPECT_EQ(loaded.data.RecordCount(), 1u);
}

}  // namespace
}  // namespace ombra
