// The pixel unit: which headers it reads, which images keep their stored
// values, files cut short in any read step (stored and converted alike, with
// the vector loops and the plain ones), and values that do not convert.

#include "imagefiles/fits_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fits_fixtures.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::ImageCards;
using test::ReadFitsBytes;

// Shape comes from the header keywords alone. A BITPIX of 12, a missing BITPIX, NAXIS or named
// axis, or a negative length is faulty. Fewer than two axes or any axis of 0 means no image. Width
// stops at 65535 and pixel count at 4096 x 4096 = 16777216, so 4097 x 4096 and 5000 x 4000 are too
// large.
TEST(FitsPixels, ShapeOfTheImageAHeaderDescribes) {
  using enum FitsImageShape;
  // Builds a header of SIMPLE, BITPIX 8, the given cards and END, so a case can leave out any axis
  // card.
  const auto axes = [](const std::vector<std::string>& cards) {
    std::vector<std::string> all = {Card("SIMPLE", "T"), Card("BITPIX", "8")};
    all.insert(all.end(), cards.begin(), cards.end());
    all.push_back("END");
    return all;
  };
  struct Case {
    const char* name;
    std::vector<std::string> cards;
    FitsImageShape shape;
  } cases[] = {
      {"16 bits", ImageCards(16, 2, 2), Readable},
      {"IEEE double", ImageCards(-64, 2, 2), Readable},
      {"BITPIX 12", ImageCards(12, 2, 2), Faulty},
      {"BITPIX missing",
       {Card("SIMPLE", "T"), Card("NAXIS", "2"), Card("NAXIS1", "2"), Card("NAXIS2", "2"), "END"},
       Faulty},
      {"NAXIS missing", axes({Card("NAXIS1", "2"), Card("NAXIS2", "2")}), Faulty},
      {"NAXIS2 missing", axes({Card("NAXIS", "2"), Card("NAXIS1", "2")}), Faulty},
      {"negative axis", ImageCards(16, 2, -2), Faulty},
      {"third axis missing", ImageCards(16, 2, 2, {Card("NAXIS", "3")}), Faulty},
      {"third axis given", ImageCards(16, 2, 2, {Card("NAXIS", "3"), Card("NAXIS3", "1")}), Readable},
      {"no axes", axes({Card("NAXIS", "0")}), NoImage},
      {"one axis", axes({Card("NAXIS", "1"), Card("NAXIS1", "4")}), NoImage},
      {"no pixels", ImageCards(16, 2, 0), NoImage},
      {"third axis of 0", ImageCards(16, 2, 2, {Card("NAXIS", "3"), Card("NAXIS3", "0")}), NoImage},
      {"widest", ImageCards(8, 65535, 1), Readable},
      {"too wide", ImageCards(8, 65536, 1), TooLarge},
      {"most pixels", ImageCards(8, 4096, 4096), Readable},
      {"too many pixels", ImageCards(8, 4097, 4096), TooLarge},
      {"5000 x 4000", ImageCards(16, 5000, 4000), TooLarge},
  };
  for (const Case& c : cases) {
    const test::MemoryFile file(FitsBytes(c.cards));
    const FitsHeader header = ReadFitsHeader(file.get(), "h.fts");
    EXPECT_EQ(FitsImageShapeOf(header.Keywords, header.KeywordsSeen), c.shape) << c.name;
  }
}

// ::testing::Bool() runs every TEST_P of this suite twice, once for each value of the fixture's
// parameter, with LoopsName naming the two instances.
class FitsPixelsLoops : public test::PlainAndVectorLoops {};
INSTANTIATE_TEST_SUITE_P(, FitsPixelsLoops, ::testing::Bool(), test::LoopsName);

// Stored values are kept only when they plus a whole-number offset give the pixels: bytes with
// BZERO 0 or -128, and words with BZERO 32768. BSCALE 2, a byte BZERO of 100000, a fractional
// BZERO, a word BZERO of 100 (not a multiple of 256), 32-bit data and IEEE data all go through
// conversion instead.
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
    // 48 zero bytes cover the 3 x 2 image at every BITPIX here; the widest, at 4 bytes a value,
    // needs 24.
    const test::ReadImage read = ReadFitsBytes(FitsBytes(ImageCards(c.bitpix, 3, 2, c.scaling), std::string(48, '\0')));
    const StoredValues& stored = read.pixels.rows.stored;
    EXPECT_EQ(stored.bytes != nullptr, c.offset != -1) << c.name;
    if (!stored.bytes) continue;
    EXPECT_EQ(stored.offset, c.offset) << c.name;
    // size is the number of bytes per stored value, and rows is the number of rows kept.
    EXPECT_EQ(stored.size, c.bitpix == 8 ? 1u : 2u) << c.name;
    EXPECT_EQ(stored.rows, 2) << c.name;
    // All data are zero, so the pixel at (2, 1) equals the offset, for example 32768 for unsigned
    // words.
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
    // Only whole values count. The odd trailing byte of the third case adds nothing, giving 860 *
    // 30 + 301 values.
    const std::size_t present = c.data_bytes / size;
    // Values past the end of the file stay 0, the value the reader is expected to give them.
    std::vector<std::int32_t> values(count, 0);  // what the pixels should be
    std::string data;
    // 37 and 7919 are odd, so i * 37 % 256 cycles through every byte value and i * 7919 % 65536
    // through every word value, shifted by 32768 to span both signs.
    for (std::size_t i = 0; i < count; ++i) {
      // High bytes on both sides of zero, every byte value.
      const std::int32_t stored = size == 1 ? static_cast<std::int32_t>(i * 37 % 256)
                                            : static_cast<std::int32_t>(i * 7919 % 65536) - 32768;
      // The expected pixel is the stored value plus BZERO, which is 100 in the converted case.
      if (i < present) values[i] = stored + c.bzero;
      // Words go high byte first, the big-endian order FITS uses.
      if (size == 2) data += static_cast<char>(static_cast<std::uint16_t>(stored) >> 8);
      data += static_cast<char>(stored & 0xFF);
    }
    // A BZERO card is always written, 0 included, so every case shares one header form.
    const std::string header = FitsBytes(ImageCards(c.bitpix, kWidth, c.height, {Card("BZERO", std::to_string(c.bzero))}));
    const FitsPixels pixels = ReadFitsBytes(header + data.substr(0, c.data_bytes)).pixels;

    // Every case is cut short, so each must report errors.
    EXPECT_TRUE(pixels.errors);
    Histogram expected(256, size == 1 ? 1 : 256);
    // The expected statistics come from the values present only, so the zero-filled tail adds no
    // counts.
    expected.AddValues(values.data(), present);
    EXPECT_EQ(pixels.histogram->Bins, expected.Bins);
    EXPECT_EQ(pixels.histogram->ValueCount, static_cast<std::int32_t>(present));
    EXPECT_EQ(pixels.histogram->Sum(), expected.Sum());
    EXPECT_EQ(pixels.histogram->SumSquares(), expected.SumSquares());
    const auto [low, high] = std::minmax_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(present));
    EXPECT_EQ(pixels.min_value, *low);
    EXPECT_EQ(pixels.max_value, std::max(*high, 0));
    EXPECT_EQ(pixels.rows.lowest, std::min(*low, 0));  // the missing values are 0
    // Stored rows count only rows read in full, and are 0 when BZERO 100 forces conversion. 860 *
    // 30 * 2 bytes give 30, and the mid-row case also gives 30.
    EXPECT_EQ(pixels.rows.stored.rows, c.bzero == 0 ? static_cast<std::int32_t>(present / kWidth) : 0);
    for (int row = 0; row < c.height; ++row) {
      const auto first = values.begin() + row * kWidth;
      // Each row's high includes any zero-filled pixels. ASSERT stops at the first mismatch, so
      // one bad row does not flood the output.
      ASSERT_EQ(pixels.rows.highs[static_cast<std::size_t>(row)], *std::max_element(first, first + kWidth)) << row;
      for (int col = 0; col < kWidth; ++col) {
        ASSERT_EQ(pixels.values->GetValue(col, row), first[col]) << col << ", " << row;
      }
    }
  }
}

// 2147483000 + 32767 exceeds the 32-bit maximum of 2147483647, so that pixel becomes 0. Its
// neighbours still convert, and all three values count in the histogram.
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

  // IEEE reals: an infinity ends the reading at once.
  const std::string infinity_then_one("\x7F\x80\x00\x00\x3F\x80\x00\x00", 8);
  const FitsPixels reals = ReadFitsBytes(FitsBytes(ImageCards(-32, 2, 1), infinity_then_one)).pixels;
  EXPECT_TRUE(reals.errors);
  // Reading stops at the infinity before any value is counted, so the second pixel stays 0 and the
  // infinity is not counted as undefined.
  EXPECT_EQ(reals.histogram->ValueCount, 0);
  EXPECT_EQ(reals.values->GetValue(1, 0), 0);
  EXPECT_EQ(reals.undefined, 0);

  // The same image with finite data gives no error, so the infinity alone raises it.
  const FitsPixels whole = ReadFitsBytes(FitsBytes(ImageCards(-32, 2, 1), std::string(8, '\0'))).pixels;
  EXPECT_FALSE(whole.errors);
}

TEST_P(FitsPixelsLoops, UndefinedPixelsAreLeftOutAndTakeTheLowestValue) {
  // NaN in IEEE images and the BLANK value in integer images mean "no data":
  // not errors, not in the statistics, the lowest value read in the table.
  const std::string nan32("\x7F\xC0\x00\x00", 4);
  const std::string nan64("\x7F\xF8\x00\x00\x00\x00\x00\x00", 8);
  // Both helpers copy the value's bits and emit them high byte first, giving the big-endian IEEE
  // layout.
  const auto float32 = [](float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    std::string b;
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(bits >> shift & 0xFF);
    return b;
  };
  const auto float64 = [](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::string b;
    for (int shift = 56; shift >= 0; shift -= 8) b += static_cast<char>(bits >> shift & 0xFF);
    return b;
  };
  // Undefined pixels take the lowest value read: 5 and -4 in the IEEE cases. With BLANK -32768 and
  // BZERO 32768, the lowest word is 50 + 32768 = 32818. BLANK is matched against stored values and
  // ignored for IEEE data. With nothing defined, every pixel is 0.
  struct Case {
    const char* name;
    std::vector<std::string> cards;  // a 3 x 2 image
    std::string data;
    std::vector<std::int32_t> pixels;  // the pixel table
    std::int32_t undefined;
  } cases[] = {
      {"IEEE single", ImageCards(-32, 3, 2),
       nan32 + float32(7) + float32(5) + nan32 + float32(9) + nan32, {5, 7, 5, 5, 9, 5}, 3},
      {"IEEE double, a whole row", ImageCards(-64, 3, 2),
       nan64 + nan64 + nan64 + float64(-4) + float64(6) + float64(8), {-4, -4, -4, -4, 6, 8}, 3},
      {"words with BLANK and BZERO (stored values not kept)",
       ImageCards(16, 3, 2, {Card("BZERO", "32768"), Card("BLANK", "-32768")}),
       test::Int16Data({-32768, 100, 50, 60, -32768, 70}), {32818, 32868, 32818, 32828, 32818, 32838}, 2},
      {"bytes with BLANK", ImageCards(8, 3, 2, {Card("BLANK", "255")}),
       std::string("\xFF\x03\x04\x05\x06\xFF", 6), {3, 3, 4, 5, 6, 3}, 2},
      {"BLANK of an IEEE image is no mark", ImageCards(-32, 3, 2, {Card("BLANK", "0")}),
       float32(0) + float32(1) + float32(2) + float32(3) + float32(4) + float32(5), {0, 1, 2, 3, 4, 5}, 0},
      {"nothing but undefined", ImageCards(-32, 3, 2), nan32 + nan32 + nan32 + nan32 + nan32 + nan32,
       {0, 0, 0, 0, 0, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FitsPixels read = ReadFitsBytes(FitsBytes(c.cards, c.data)).pixels;
    ASSERT_TRUE(read.values);
    EXPECT_FALSE(read.errors);
    EXPECT_EQ(read.undefined, c.undefined);
    // No case keeps stored values, including the words with BZERO 32768 that keep them when no
    // BLANK is given.
    EXPECT_EQ(read.rows.stored.bytes, nullptr);
    EXPECT_EQ(read.histogram->ValueCount, 6 - c.undefined);
    std::vector<std::int32_t> defined, table;
    for (int i = 0; i < 6; ++i) {
      table.push_back(read.values->GetValue(i % 3, i / 3));
      // The undefined mask may be empty when nothing is undefined; i is the row-major pixel index.
      const bool undefined = !read.rows.undefined.empty() && read.rows.undefined[static_cast<std::size_t>(i)];
      if (!undefined) defined.push_back(table.back());
    }
    EXPECT_EQ(table, c.pixels);
    // Relies on ImageCards placing BITPIX as the second card.
    Histogram expected(256, c.cards[1] == Card("BITPIX", "8") ? 1 : 256);
    expected.AddValues(defined.data(), defined.size());
    EXPECT_EQ(read.histogram->Bins, expected.Bins);
    EXPECT_EQ(read.histogram->Sum(), expected.Sum());
    EXPECT_EQ(read.histogram->SumSquares(), expected.SumSquares());
    // Skipped for the all-undefined case, which has no defined value.
    if (!defined.empty()) {
      EXPECT_EQ(read.min_value, *std::min_element(defined.begin(), defined.end()));
    }
    EXPECT_EQ(read.rows.lowest, *std::min_element(table.begin(), table.end()));
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(read.rows.highs[static_cast<std::size_t>(row)],
                *std::max_element(table.begin() + 3 * row, table.begin() + 3 * row + 3));
    }
  }
}

}  // namespace
}  // namespace ombra
