// Binary fields as the files store them: little-endian integers, IEEE and
// 10-byte extended reals, length-prefixed string slots.

#include "foundation/binary_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/extended.h"

namespace ombra {
namespace {

// Renders the bytes in order as upper-case hex pairs, the form the expected strings use.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(ExtendedCodec, KnownBitPatterns) {
  struct Case {
    long double value;
    const char* hex;  // little-endian bytes
  };
  for (const Case& c : {Case{1.0L, "0000000000000080FF3F"}, Case{-2.0L, "000000000000008000C0"},
                        Case{0.0L, "00000000000000000000"}, Case{0.5L, "0000000000000080FE3F"},
                        Case{10.0L, "00000000000000A00240"}}) {
    const ExtendedBytes e = EncodeExtended(c.value);
    EXPECT_EQ(Hex(std::string(e.begin(), e.end())), c.hex) << static_cast<double>(c.value);
    // Each decoded value must equal the original exactly, not just approximately.
    EXPECT_EQ(DecodeExtended(e.data()), c.value);
  }
}

TEST(ExtendedCodec, RoundTripsEveryKindOfValue) {
  for (long double v : {1.0L / 3, -1e-300L, 6.02214076e23L, std::numeric_limits<long double>::denorm_min(),
                        std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::infinity()}) {
    const ExtendedBytes e = EncodeExtended(v);
    EXPECT_EQ(DecodeExtended(e.data()), v) << static_cast<double>(v);
  }
  // A NaN never compares equal to itself, so its round trip is checked only with isnan.
  const ExtendedBytes nan = EncodeExtended(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(DecodeExtended(nan.data())));
}

TEST(BinaryIo, FieldsRoundTripInLittleEndian) {
  BinaryWriter w;
  w.U16(0x1234);
  w.I32(-2);
  w.F32(2.0f);
  w.F64(-0.25);
  w.ShortString("abc", 5);
  w.Bool(true);
  // 0x1234 is stored as 34 12 and -2 as FE FF FF FF. ShortString("abc", 5) fills 6 bytes: the
  // length 03, "abc", then two zero pad bytes. The Bool is 01.
  EXPECT_EQ(Hex(w.bytes()), "3412FEFFFFFF00000040000000000000D0BF03616263000001");
  BinaryReader r(w.bytes());
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.I32(), -2);
  EXPECT_EQ(r.F32(), 2.0f);
  EXPECT_EQ(r.F64(), -0.25);
  EXPECT_EQ(r.ShortString(5), "abc");
  EXPECT_TRUE(r.Bool());
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(BinaryIo, OverlongStringIsCutAndShortReadIsReported) {
  BinaryWriter w;
  w.ShortString("abcdef", 3);
  // Text longer than the slot is cut to it, and the length byte says 3.
  EXPECT_EQ(Hex(w.bytes()), "03616263");
  std::string bad_length = "\x09xy";  // length byte above the slot
  BinaryReader r(bad_length);
  // A length byte of 9 in a 2-byte slot yields only the slot's 2 characters.
  EXPECT_EQ(r.ShortString(2), "xy");
  // Reading past the end yields 0 and makes ok() false from then on.
  EXPECT_EQ(r.U8(), 0);
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace ombra
