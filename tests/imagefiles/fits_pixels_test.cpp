// The pixel unit: which headers it reads, which images keep their stored
// values, files cut short in any read step (stored and converted alike, with
// the vector loops and the plain ones), and values that do not convert.

#include "imagefiles/fits_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fits_fixtures.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::ImageCards;
using test::ReadFitsBytes;

TEST(FitsPixels, ReadableHeaders) {
  struct Case {
    const char* name;
    std::vector<std::string> cards;
    bool readable;
  } cases[] = {
      {"16 bits", ImageCards(16, 2, 2), true},
      {"IEEE double", ImageCards(-64, 2, 2), true},
      {"BITPIX 12", ImageCards(12, 2, 2), false},
      {"no pixels", ImageCards(16, 2, 0), false},
      {"one axis", {Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "1"), Card("NAXIS1", "4"), "END"}, false},
      {"third axis missing", ImageCards(16, 2, 2, {Card("NAXIS", "3")}), false},
      {"third axis given", ImageCards(16, 2, 2, {Card("NAXIS", "3"), Card("NAXIS3", "1")}), true},
      {"widest", ImageCards(8, 65535, 1), true},
      {"too wide", ImageCards(8, 65536, 1), false},
      {"most pixels", ImageCards(8, 4096, 4096), true},
      {"too many pixels", ImageCards(8, 4097, 4096), false},
  };
  for (const Case& c : cases) {
    const test::MemoryFile file(FitsBytes(c.cards));
    EXPECT_EQ(FitsPixelsReadable(ReadFitsHeader(file.get(), "h.fts").Keywords), c.readable) << c.name;
  }
}

class FitsPixelsLoops : public test::PlainAndVectorLoops {};
INSTANTIATE_TEST_SUITE_P(, FitsPixelsLoops, ::testing::Bool(), test::LoopsName);

TEST_P(FitsPixelsLoops, WhichImagesKeepTheirStoredValues) {
  struct Case {
    const char* name;
    int bitpix;
    std::vector<std::string> scaling;
    std::int32_t offset;  // of the kept values; nothing kept when -1
  } cases[] = {
      {"bytes", 8, {}, 0},
      {"signed bytes", 8, {Card("BZERO", "-128")}, -128},
      {"bytes scaled", 8, {Card("BSCALE", "2.0")}, -1},
      {"bytes far off", 8, {Card("BZERO", "100000")}, -1},
      {"unsigned words", 16, {Card("BSCALE", "1.0"), Card("BZERO", "32768")}, 32768},
      {"words, BZERO not whole bins", 16, {Card("BZERO", "100")}, -1},
      {"words, BZERO not whole", 16, {Card("BZERO", "0.5")}, -1},
      {"32 bits", 32, {}, -1},
      {"IEEE single", -32, {}, -1},
  };
  for (const Case& c : cases) {
    const test::ReadImage read = ReadFitsBytes(FitsBytes(ImageCards(c.bitpix, 3, 2, c.scaling), std::string(48, '\0')));
    const StoredValues& stored = read.pixels.rows.stored;
    EXPECT_EQ(stored.bytes != nullptr, c.offset != -1) << c.name;
    if (!stored.bytes) continue;
    EXPECT_EQ(stored.offset, c.offset) << c.name;
    EXPECT_EQ(stored.size, c.bitpix == 8 ? 1u : 2u) << c.name;
    EXPECT_EQ(stored.rows, 2) << c.name;
    EXPECT_EQ(read.pixels.values->GetValue(2, 1), c.offset) << c.name;
  }
}

TEST_P(FitsPixelsLoops, FilesCutShortInAnyReadStep) {
  // Data are read 46080 bytes at a time: 23040 words, 26.8 rows of 860.
  struct Case {
    const char* name;
    int bitpix;
    std::int32_t bzero;  // 100 makes words go value by value
    int height;
    std::size_t data_bytes;  // what the file holds of the data
  } cases[] = {
      {"in the first step", 16, 0, 40, 2000},
      {"at row 30, in the second step", 16, 0, 40, 860 * 30 * 2},
      {"inside a row and a value, in the second step", 16, 0, 40, (860 * 30 + 301) * 2 + 1},
      {"at row 70, in the third step", 16, 0, 100, 860 * 70 * 2},
      {"converted, at row 30", 16, 100, 40, 860 * 30 * 2},
      {"bytes, at row 60, in the second step", 8, 0, 80, 860 * 60},
  };
  constexpr int kWidth = 860;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t size = c.bitpix == 8 ? 1 : 2;
    const std::size_t count = std::size_t{kWidth} * static_cast<std::size_t>(c.height);
    const std::size_t present = c.data_bytes / size;
    std::vector<std::int32_t> values(count, 0);  // what the pixels should be
    std::string data;
    for (std::size_t i = 0; i < count; ++i) {
      // High bytes on both sides of zero, every byte value.
      const std::int32_t stored = size == 1 ? static_cast<std::int32_t>(i * 37 % 256)
                                            : static_cast<std::int32_t>(i * 7919 % 65536) - 32768;
      if (i < present) values[i] = stored + c.bzero;
      if (size == 2) data += static_cast<char>(static_cast<std::uint16_t>(stored) >> 8);
      data += static_cast<char>(stored & 0xFF);
    }
    const std::string header = FitsBytes(ImageCards(c.bitpix, kWidth, c.height, {Card("BZERO", std::to_string(c.bzero))}));
    const FitsPixels pixels = ReadFitsBytes(header + data.substr(0, c.data_bytes)).pixels;

    EXPECT_TRUE(pixels.errors);
    Histogram expected(256, size == 1 ? 1 : 256);
    expected.AddValues(values.data(), present);
    EXPECT_EQ(pixels.histogram->Bins, expected.Bins);
    EXPECT_EQ(pixels.histogram->ValueCount, static_cast<std::int32_t>(present));
    EXPECT_EQ(pixels.histogram->Sum(), expected.Sum());
    EXPECT_EQ(pixels.histogram->SumSquares(), expected.SumSquares());
    const auto [low, high] = std::minmax_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(present));
    EXPECT_EQ(pixels.min_value, *low);
    EXPECT_EQ(pixels.max_value, std::max(*high, 0));
    EXPECT_EQ(pixels.rows.lowest, std::min(*low, 0));  // the missing values are 0
    EXPECT_EQ(pixels.rows.stored.rows, c.bzero == 0 ? static_cast<std::int32_t>(present / kWidth) : 0);
    for (int row = 0; row < c.height; ++row) {
      const auto first = values.begin() + row * kWidth;
      ASSERT_EQ(pixels.rows.highs[static_cast<std::size_t>(row)], *std::max_element(first, first + kWidth)) << row;
      for (int col = 0; col < kWidth; ++col) {
        ASSERT_EQ(pixels.values->GetValue(col, row), first[col]) << col << ", " << row;
      }
    }
  }
}

TEST(FitsPixels, ValuesThatDoNotConvert) {
  // 16 bits: the value becomes 0 and reading goes on.
  const FitsPixels words = ReadFitsBytes(FitsBytes(ImageCards(16, 3, 1, {Card("BZERO", "2147483000")}),
                                                   test::Int16Data({1, 32767, 2})))
                               .pixels;
  EXPECT_TRUE(words.errors);
  EXPECT_EQ(words.values->GetValue(0, 0), 2147483001);
  EXPECT_EQ(words.values->GetValue(1, 0), 0);
  EXPECT_EQ(words.values->GetValue(2, 0), 2147483002);
  EXPECT_EQ(words.histogram->ValueCount, 3);

  // IEEE reals: a NaN ends the reading at once.
  const std::string nan_then_one("\x7F\xC0\x00\x00\x3F\x80\x00\x00", 8);
  const FitsPixels reals = ReadFitsBytes(FitsBytes(ImageCards(-32, 2, 1), nan_then_one)).pixels;
  EXPECT_TRUE(reals.errors);
  EXPECT_EQ(reals.histogram->ValueCount, 0);
  EXPECT_EQ(reals.values->GetValue(1, 0), 0);

  const FitsPixels whole = ReadFitsBytes(FitsBytes(ImageCards(-32, 2, 1), std::string(8, '\0'))).pixels;
  EXPECT_FALSE(whole.errors);
}

}  // namespace
}  // namespace ombra
