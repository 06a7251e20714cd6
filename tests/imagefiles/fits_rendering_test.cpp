// The rendering unit: the display range, hot pixels, and the palette index
// of every pixel in the bitmap, from stored values and from pixel values.

#include "imagefiles/fits_rendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "fits_fixtures.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::FormulaIndex;
using test::ImageCards;
using test::Int16Data;

// An image read from `bytes` and rendered as a load renders it.
struct Rendered {
  test::ReadImage read;
  DisplayRange range;
  std::int32_t hot_pixels = 0;
  BmpFileResult result;
  std::string bitmap;  // the file's bytes

  // The palette index of pixel (col, row) in the bitmap.
  int Index(int col, int row) const {
    const std::size_t row_size = (static_cast<std::size_t>(read.pixels.values->Columns()) + 3) / 4 * 4;
    return static_cast<unsigned char>(bitmap[1078 + static_cast<std::size_t>(row) * row_size + static_cast<std::size_t>(col)]);
  }
  int Formula(long double p) const { return FormulaIndex(range.low, static_cast<long double>(range.high) - range.low, p); }
};

Rendered Render(const std::string& bytes, const DisplayParams& defaults = {}) {
  test::TempDir work;
  BmpFile bitmap(work.folder());
  Rendered r;
  r.read = test::ReadFitsBytes(bytes);
  FitsPixels& pixels = r.read.pixels;
  const DisplayParams params = RenderingParams(defaults);
  r.range = DisplayRangeOf(pixels.histogram->Mean(), pixels.histogram->StdDev(), params);
  r.hot_pixels = ReplaceHotPixels(*pixels.values, pixels.rows.highs, r.range.HotLimit());
  r.result = WriteFitsBitmap(*pixels.values, pixels.rows, r.range, params, "img.fts", bitmap);
  r.bitmap = test::ReadFileBytes(bitmap.TempFileName());
  return r;
}

// A flat 16-bit image of `value` with some pixels set.
std::string Flat(int width, int height, std::int16_t value, const std::vector<std::tuple<int, int, std::int16_t>>& set) {
  std::vector<std::int16_t> data(static_cast<std::size_t>(width * height), value);
  for (auto [col, row, v] : set) data[static_cast<std::size_t>(row * width + col)] = v;
  return FitsBytes(ImageCards(16, width, height), Int16Data(data));
}

TEST(FitsRendering, DisplayRangeFromMeanAndDeviation) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Case {
    const char* name;
    long double mean, sd;
    float low_coefficient, range_coefficient;
    DisplayRange expected;
  } cases[] = {
      {"values 0..99", 49.5L, 29.011491975882016L, -0.25f, 2.0f, {42, 100}},
      {"halves to even", 2.5L, 0, -0.25f, 2.0f, {2, 2}},
      {"halves to even, up", 3.5L, 0, -0.25f, 2.0f, {4, 4}},
      {"beyond 32 bits", 1e12L, 1e12L, -0.25f, 2.0f, {kMax, kMax}},
      {"not a number", nan, 10, -0.25f, 2.0f, {0, 20}},
      {"negative range", 15, 12, -0.25f, -1.0f, {12, 0}},
  };
  for (const Case& c : cases) {
    DisplayParams params;
    params.LowCoefficient = c.low_coefficient;
    params.RangeCoefficient = c.range_coefficient;
    const DisplayRange range = DisplayRangeOf(c.mean, c.sd, params);
    EXPECT_EQ(range.low, c.expected.low) << c.name;
    EXPECT_EQ(range.high, c.expected.high) << c.name;
  }
  EXPECT_EQ((DisplayRange{0, kMax}.HotLimit()), 2 * std::int64_t{kMax});
}

TEST(FitsRendering, HotPixelsAreReplacedByTheirDiagonalMean) {
  // Flat 100 with one hot pixel inside, one in the last corner; neighbours chosen to show which are used.
  const Rendered r = Render(Flat(40, 40, 100, {{20, 20, 30000}, {19, 19, 90}, {21, 19, 91}, {19, 21, 92}, {21, 21, 94},
                                               {20, 19, 1}, {39, 39, 30000}, {38, 38, 97}}));
  const IntArrayList& pixels = *r.read.pixels.values;
  EXPECT_LT(r.range.HotLimit(), 30000);
  EXPECT_EQ(r.hot_pixels, 2);
  EXPECT_EQ(pixels.GetValue(20, 20), 92);  // (90 + 91 + 92 + 94) / 4 = 91.75
  EXPECT_EQ(pixels.GetValue(39, 39), 97);  // its one diagonal neighbour
  EXPECT_EQ(pixels.GetValue(20, 19), 1);   // not a diagonal: untouched
  EXPECT_EQ(r.read.pixels.max_value, 30000);  // the statistics are those of the file
  // Rows with replaced pixels are mapped from the replaced values, not from the stored ones.
  ASSERT_TRUE(r.read.pixels.rows.stored.bytes);
  EXPECT_EQ(r.Index(20, 20), r.Formula(92));
  EXPECT_EQ(r.Index(39, 39), r.Formula(97));
}

TEST(FitsRendering, HotPixelWithoutDiagonalNeighboursStays) {
  const Rendered r = Render(Flat(1, 3, 10, {{0, 1, 30000}}));
  EXPECT_EQ(r.hot_pixels, 0);
  EXPECT_EQ(r.read.pixels.values->GetValue(0, 1), 30000);
}

TEST(FitsRendering, IndicesFollowTheDisplayRange) {
  // Values 0..99: mean 49.5, SD 29.01; low = round(49.5 - 7.25) = 42, high = round(58.02 + 42) = 100.
  std::vector<std::int16_t> data(100);
  for (int i = 0; i < 100; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  const Rendered r = Render(FitsBytes(ImageCards(16, 10, 10), Int16Data(data)));
  EXPECT_TRUE(r.result.ok);
  EXPECT_EQ(r.range.low, 42);
  EXPECT_EQ(r.range.high, 100);
  ASSERT_EQ(r.bitmap.size(), 1078u + 120u);  // rows of 10 stored in 12 bytes
  EXPECT_EQ(r.Index(0, 0), 64);   // below the range
  EXPECT_EQ(r.Index(2, 4), 64);   // 42, the low end
  EXPECT_EQ(r.Index(1, 5), 74);   // 51: 64 + round(9 / 58 * 63) = 64 + round(9.78)
  EXPECT_EQ(r.Index(9, 9), 126);  // 99: 64 + round(61.91)
  EXPECT_EQ(r.bitmap.substr(1078 + 10, 2), std::string(2, '\0'));  // row padding
  EXPECT_EQ(static_cast<unsigned char>(r.bitmap[54 + 4 * 127]), 255);
}

TEST(FitsRendering, EveryIndexFollowsTheFormulaForNarrowAndWideRanges) {
  // A scale of 1 maps through a table; 1000000 makes the range too wide for one.
  for (std::int64_t scale : {1, 1000000}) {
    std::string data;
    for (int i = 0; i < 100; ++i) {
      const auto v = static_cast<std::uint32_t>(i * i % 97 * scale);
      for (int shift : {24, 16, 8, 0}) data += static_cast<char>(v >> shift & 0xFF);
    }
    const Rendered r = Render(FitsBytes(ImageCards(32, 10, 10), data));
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(r.Index(i % 10, i / 10), r.Formula(r.read.pixels.values->GetValue(i % 10, i / 10))) << scale << " " << i;
    }
  }
}

TEST(FitsRendering, NegativeRangeCoefficientShowsOnlyBlackAndWhite) {
  DisplayParams defaults;
  defaults.RangeCoefficient = -1.0f;  // an options file may hold anything
  const Rendered r = Render(FitsBytes(ImageCards(16, 4, 1), Int16Data({0, 10, 20, 30})), defaults);
  EXPECT_LT(r.range.high, r.range.low);
  EXPECT_EQ(r.bitmap.substr(1078), std::string("\x40\x40\x7F\x7F", 4));  // below the low end, then above the range
}

TEST(FitsRendering, FlatImageMapsEveryPixelToTheOffset) {
  const Rendered r = Render(Flat(3, 2, 500, {}));
  EXPECT_EQ(r.range.low, r.range.high);
  EXPECT_EQ(r.bitmap.substr(1078), std::string("\x40\x40\x40\x00\x40\x40\x40\x00", 8));
}

}  // namespace
}  // namespace ombra
