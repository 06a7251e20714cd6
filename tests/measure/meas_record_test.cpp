// The 90-byte measurement record against a record built by hand, byte by
// byte, and round trips of values that need every bit of the 80-bit fields.

#include "measure/meas_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ombra {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

MeasRecord Sample() {
  MeasRecord r;
  r.Planet = 1;
  r.Station = 3;
  r.ObsTime = 38146.5;  // 2004-06-08 12:00
  r.PixelX = 1.0L;
  r.PixelY = -2.5L;
  r.OffsetX = 0.5L;
  r.OffsetY = 0;
  r.X = -1.0L;
  r.Y = 3.0L;
  r.Reserved1 = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
  // Not a valid extended number (exponent set, no integer bit): copied, never decoded.
  r.Reserved2 = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0x7F, 0xFF, 0x7F};
  return r;
}

// Planet, Station, ObsTime as a double, six x87 extended reals
// (8 mantissa bytes with the integer bit, then sign and biased exponent), and
// the reserved bytes unchanged.
const std::string kSampleBytes =
    "01 03 "
    "00 00 00 00 50 A0 E2 40 "
    "00 00 00 00 00 00 00 80 FF 3F "
    "00 00 00 00 00 00 00 A0 00 C0 "
    "00 00 00 00 00 00 00 80 FE 3F "
    "00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 80 FF BF "
    "00 00 00 00 00 00 00 C0 00 40 "
    "01 02 03 04 05 06 07 08 09 0A "
    "FF FE FD FC FB FA F9 7F FF 7F";

TEST(MeasRecord, WritesTheNinetyBytesFieldByField) {
  BinaryWriter out;
  WriteMeasRecord(Sample(), out);
  ASSERT_EQ(out.bytes().size(), kMeasRecordBytes);
  EXPECT_EQ(Hex(out.bytes()), kSampleBytes);
}

TEST(MeasRecord, ReadsBackEveryFieldAndTheReservedBytesUnchanged) {
  BinaryWriter out;
  WriteMeasRecord(Sample(), out);
  BinaryReader in(out.bytes());
  const MeasRecord r = ReadMeasRecord(in);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
  const MeasRecord s = Sample();
  EXPECT_EQ(r.Planet, s.Planet);
  EXPECT_EQ(r.Station, s.Station);
  EXPECT_EQ(r.ObsTime, s.ObsTime);
  EXPECT_EQ(r.PixelX, s.PixelX);
  EXPECT_EQ(r.PixelY, s.PixelY);
  EXPECT_EQ(r.OffsetX, s.OffsetX);
  EXPECT_EQ(r.OffsetY, s.OffsetY);
  EXPECT_EQ(r.X, s.X);
  EXPECT_EQ(r.Y, s.Y);
  EXPECT_EQ(r.Reserved1, s.Reserved1);
  EXPECT_EQ(r.Reserved2, s.Reserved2);
  BinaryWriter again;
  WriteMeasRecord(r, again);
  EXPECT_EQ(again.bytes(), out.bytes());
}

// Values a double cannot hold: the last of the 64 mantissa bits matters.
TEST(MeasRecord, ExtendedFieldsKeepAllSixtyFourMantissaBits) {
  const long double tiny = std::ldexp(1.0L, -63);
  MeasRecord r;
  r.PixelX = 1.0L + tiny;
  r.PixelY = -(1.0L + tiny);
  r.OffsetX = 3.0L - 2 * tiny;
  r.OffsetY = 1e-4000L;
  r.X = 0.123456789012345678901L;
  r.Y = -0.987654321098765432109L;
  ASSERT_NE(static_cast<double>(r.PixelX), r.PixelX);
  BinaryWriter out;
  WriteMeasRecord(r, out);
  // 1 + 2^-63: the mantissa's lowest and highest bits.
  EXPECT_EQ(Hex(out.bytes().substr(10, 10)), "01 00 00 00 00 00 00 80 FF 3F");
  BinaryReader in(out.bytes());
  const MeasRecord back = ReadMeasRecord(in);
  for (auto [read, written] : {std::pair{back.PixelX, r.PixelX}, {back.PixelY, r.PixelY}, {back.OffsetX, r.OffsetX},
                               {back.OffsetY, r.OffsetY}, {back.X, r.X}, {back.Y, r.Y}}) {
    EXPECT_EQ(read, written);
  }
}

TEST(MeasRecord, ShortInputClearsTheReader) {
  BinaryWriter out;
  WriteMeasRecord(Sample(), out);
  BinaryReader in(std::string_view(out.bytes()).substr(0, 89));
  ReadMeasRecord(in);
  EXPECT_FALSE(in.ok());
}

TEST(StationLists, RecordsOfWalksInTimeOrderAndLeavesTheCursor) {
  StationLists lists;
  MeasList& list = lists.Station(4);
  for (double t : {3.0, 1.0, 2.0}) {
    MeasRecord r;
    r.ObsTime = 38146 + t / 24;
    list.Insert(r);
  }
  list.GetAt(1);
  const std::vector<MeasRecord> records = RecordsOf(list);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_LT(records[0].ObsTime, records[1].ObsTime);
  EXPECT_LT(records[1].ObsTime, records[2].ObsTime);
  EXPECT_EQ(list.CurIndex(), 1);
  EXPECT_TRUE(lists.HasData());
  lists.EraseAll();
  EXPECT_FALSE(lists.HasData());
}

}  // namespace
}  // namespace ombra
