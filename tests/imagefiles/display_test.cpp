// Histogram statistics, display parameter formulas, palette and the 38-byte record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "imagefiles/display_params.h"
#include "imagefiles/histogram.h"
#include "imagefiles/palette_mapper.h"

namespace ombra {
namespace {

TEST(Histogram, BinsAndStatistics) {
  Histogram h(256, 256);
  // Bins are 256 values wide, so 300 lands in bin 1, 1000000 (bin 3906) is clamped to the last bin
  // 255, and -5 and -1 go to bin 0.
  for (int v : {-5, -1, 300, 1000000, 300}) h.Add(v);
  EXPECT_EQ(h.Bins[0], 2);        // negatives count as 0
  EXPECT_EQ(h.Bins[1], 2);        // 300 / 256
  EXPECT_EQ(h.Bins[255], 1);      // beyond the last bin
  EXPECT_EQ(h.ValueCount, 5);
  // The sum counts each negative as 0 and keeps the other values exactly rather than their bins: 0
  // + 0 + 300 + 1000000 + 300 = 1000600.
  EXPECT_EQ(h.Sum(), 1000600.0L);
  EXPECT_EQ(h.Mode().bin, 0);     // tie: the lowest bin
  EXPECT_EQ(h.Mode().count, 2);
  // The mode is bin 0 and bin 1 holds 2, so the first empty bin above the mode is bin 2.
  EXPECT_EQ(h.FirstEmptyAboveMode(), 2);
  // 1000600 over 5 values gives 200120.
  EXPECT_NEAR(static_cast<double>(h.Mean()), 200120.0, 1e-9);
  // Sample standard deviation of 0, 0, 300, 1000000, 300.
  EXPECT_NEAR(static_cast<double>(h.StdDev()), 447146.0, 1.0);
}

TEST(Histogram, DegenerateInputs) {
  Histogram negatives(256, 1);
  negatives.Add(-7);
  negatives.Add(-3);
  EXPECT_EQ(negatives.Bins[0], 2);
  // Both values count as 0, so the mean and the spread are 0 rather than negative.
  EXPECT_EQ(negatives.Mean(), 0);
  EXPECT_EQ(negatives.StdDev(), 0);

  Histogram empty(256, 1);
  EXPECT_EQ(empty.Mode().count, 0);
  // With no values the mode falls to bin 0 with count 0, and bin 1 is the first empty bin above
  // it.
  EXPECT_EQ(empty.FirstEmptyAboveMode(), 1);
  EXPECT_EQ(empty.Mean(), 0);

  Histogram one(256, 1);
  one.Add(42);
  EXPECT_EQ(one.StdDev(), 0);  // a single value has no spread

  Histogram full(2, 1);
  full.Add(0);
  full.Add(1);
  EXPECT_EQ(full.FirstEmptyAboveMode(), 1);  // no empty bin: the last one
}

// Factor is 1.5 to the power -Contrast/10, and the ramp width PaletteTop - PaletteOffset is 63 *
// Factor rounded: Contrast 50 gives 1/7.59375 = 0.13169, and 63 * 0.13169 = 8.3 gives 8.
TEST(DisplayParams, ContrastAndBrightnessFormulas) {
  DisplayParams p;
  p.Contrast = 50;
  UpdateDerived(p);
  EXPECT_NEAR(static_cast<double>(p.Factor), 0.13169, 1e-5);
  EXPECT_EQ(p.PaletteTop - p.PaletteOffset, 8);

  // Contrast -50 gives 1.5^5 = 7.59375, and 63 * 7.59375 = 478.4 gives 478.
  p.Contrast = -50;
  UpdateDerived(p);
  EXPECT_NEAR(static_cast<double>(p.Factor), 7.59375, 1e-12);
  EXPECT_EQ(p.PaletteTop - p.PaletteOffset, 478);
  const Palette wide = ComputePalette(p.PaletteOffset, p.PaletteTop);
  // With offset 64 the top is 542, beyond the last index 255, so the ramp is cut off before it
  // reaches white.
  EXPECT_LT(wide[4 * 255], 255);  // no entry reaches white

  p = {};
  // Brightness moves the ramp down: the offset is 64 - 50 = 14 and the top is 14 + 63 = 77 at
  // contrast 0.
  p.Brightness = 50;
  UpdateDerived(p);
  EXPECT_EQ(p.PaletteOffset, 14);
  EXPECT_EQ(p.PaletteTop, 77);
  // Index 64 now lies inside the ramp 14..77 instead of at its black start.
  EXPECT_GT(ComputePalette(p.PaletteOffset, p.PaletteTop)[4 * 64], 0);  // index 64 is no longer black

}

TEST(DisplayParams, RecordFromAFileKeepsItsValuesAndGivesFiniteDerivedOnes) {
  // Brightness and contrast beyond the dialog's -50..50 stay as read, so the
  // record is saved as it was; the derived values follow the formulas, kept
  // finite and within 32 bits.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Offsets are 64 - Brightness and tops are the offset plus round(63 * 1.5^(-Contrast/10)); a
  // result beyond 32 bits becomes the int32 maximum, as the kMin rows show.
  struct Case {
    std::int32_t brightness, contrast;
    std::int32_t offset, top;
  } cases[] = {
      {1000, 0, -936, -873},             // 64 - 1000, + 63
      {-100, -60, 164, 164 + 718},       // 1.5^6 * 63 = 717.6
      {0, 200, 64, 64},                  // 1.5^-20 * 63 rounds to 0
      {kMin, 0, kMax, kMax},             // 64 + 2^31 is beyond 32 bits
      {kMax, 0, 64 - kMax, 64 - kMax + 63},
      {0, kMin, 64, kMax},               // 1.5^(2^31 / 10) is beyond every real
      {0, kMax, 64, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.brightness) + ", " + std::to_string(c.contrast));
    DisplayParams p;
    p.Brightness = c.brightness;
    p.Contrast = c.contrast;
    // UpdateDerived leaves the read Brightness and Contrast untouched even outside the dialog's
    // range.
    UpdateDerived(p);
    EXPECT_EQ(p.Brightness, c.brightness);
    EXPECT_EQ(p.Contrast, c.contrast);
    EXPECT_EQ(p.PaletteOffset, c.offset);
    EXPECT_EQ(p.PaletteTop, c.top);
    // Factor stays finite even for Contrast kMin, where the power itself overflows every floating
    // type.
    EXPECT_TRUE(std::isfinite(p.Factor));
    const Palette palette = ComputePalette(p.PaletteOffset, p.PaletteTop);
    // Only an offset that is a palette index can be checked, and that entry is the black start of
    // the ramp.
    if (c.offset >= 0 && c.offset < 256) {
      EXPECT_EQ(palette[4 * c.offset], 0);
    }
  }
}

TEST(DisplayParams, RenderingReplacesTheWindowsRecordAndRestoresIt) {
  DisplayParams defaults;
  defaults.LowCoefficient = -1.0f;
  defaults.Brightness = 30;  // the defaults' own brightness is not used for the first rendering
  UpdateDerived(defaults);
  DisplayParams window;  // as the previous image left it
  window.Brightness = -40;
  window.Contrast = 25;
  window.Invert = true;
  window.Original = false;
  UpdateDerived(window);
  // A full copy, compared after the scope ends to show that every field is put back.
  const DisplayParams before = window;
  {
    // While this object lives, the window holds the rendering form of the defaults: neutral
    // brightness and contrast whatever the defaults or the window held, with the coefficients
    // taken from the defaults.
    const DisplayRecordForRendering rendering(window, defaults);
    EXPECT_EQ(window, RenderingParams(defaults));
    EXPECT_EQ(window.Brightness, 0);
    EXPECT_EQ(window.PaletteOffset, 64);
    EXPECT_EQ(window.LowCoefficient, -1.0f);
  }
  // Invert, Original, brightness and contrast from before are all back once the object is gone.
  EXPECT_EQ(window, before);
}

TEST(DisplayParams, DefaultPaletteIsASquareRootRamp) {
  // Between offset 64 and top 127 the grey is 255 * sqrt((index - 64) / 63), rounded: index 65
  // gives 255 * 0.126 = 32, and index 80 gives 255 * 0.504 = 128.5, which becomes 129.
  const Palette palette = ComputePalette(64, 127);
  struct Case {
    int index;
    int grey;
  } cases[] = {{0, 0}, {64, 0}, {65, 32}, {80, 129}, {127, 255}, {128, 255}, {255, 255}};
  for (const Case& c : cases) {
    // Each entry takes four bytes: three equal grey channels and a fourth byte of 0.
    EXPECT_EQ(palette[4 * c.index], c.grey) << c.index;
    EXPECT_EQ(palette[4 * c.index + 1], c.grey);
    EXPECT_EQ(palette[4 * c.index + 2], c.grey);
    EXPECT_EQ(palette[4 * c.index + 3], 0);
  }
  // A ramp of zero width: black up to the offset, white after.
  const Palette step = ComputePalette(100, 100);
  EXPECT_EQ(step[4 * 100], 0);
  EXPECT_EQ(step[4 * 101], 255);
}

TEST(DisplayParams, RecordLayoutIs38Bytes) {
  DisplayParams p;
  // Brightness -2 and contrast 3 give offset 66 and top 66 + round(63 * 1.5^-0.3) = 66 + 56 = 122.
  p.Brightness = -2;
  p.Contrast = 3;
  UpdateDerived(p);
  p.Invert = true;
  p.Default = false;
  BinaryWriter out;
  WriteDisplayParams(out, p);
  const std::string& b = out.bytes();
  ASSERT_EQ(b.size(), DisplayParams::kFileSize);
  // Brightness and contrast, -2 and 3, as little-endian 32-bit integers.
  EXPECT_EQ(b.substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x03\x00\x00\x00", 8));
  EXPECT_EQ(b.substr(8, 4), std::string("\x42\x00\x00\x00", 4));  // offset 66
  // Only the low byte of PaletteTop is checked, and bytes 16 to 25 are not checked here.
  EXPECT_EQ(static_cast<unsigned char>(b[12]), 66 + std::lround(std::pow(1.5, -0.3) * 63));
  // The coefficients are those of a fresh record, stored as little-endian floats.
  EXPECT_EQ(b.substr(26, 8), std::string("\x00\x00\x80\xBE\x00\x00\x00\x40", 8));  // -0.25f, 2.0f
  EXPECT_EQ(b.substr(34, 4), std::string("\x01\x01\x00\x00", 4));               // invert, original, default, spare
  BinaryReader in(b);
  // Reading the bytes back gives an equal record and consumes exactly the 38 bytes.
  EXPECT_EQ(ReadDisplayParams(in), p);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(DisplayParams, RenderingKeepsOnlyTheCoefficients) {
  DisplayParams defaults;
  defaults.Brightness = 20;
  defaults.Contrast = -10;
  defaults.LowCoefficient = -1.0f;
  defaults.RangeCoefficient = 3.0f;
  defaults.Invert = true;
  UpdateDerived(defaults);
  // RenderingParams resets brightness, contrast and the derived values to those of brightness 0
  // and contrast 0 (offset 64, top 127, factor 1) and keeps only the two coefficients of its
  // argument.
  const DisplayParams r = RenderingParams(defaults);
  EXPECT_EQ(r.Brightness, 0);
  EXPECT_EQ(r.Contrast, 0);
  EXPECT_EQ(r.PaletteOffset, 64);
  EXPECT_EQ(r.PaletteTop, 127);
  EXPECT_EQ(r.Factor, 1.0L);
  EXPECT_EQ(r.LowCoefficient, -1.0f);
  EXPECT_EQ(r.RangeCoefficient, 3.0f);
}

TEST(PaletteMapper, AgreesWithTheIndexFormula) {
  // The values' own span goes through a table when it is narrow enough; the
  // whole 32-bit span always through the index boundaries.
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  // A negative range is included: with -40, every pixel at or above low exceeds the range and gets
  // 127, and only the pixels below low get 64.
  for (std::int64_t range : {-40LL, 1LL, 7LL, 58LL, 63LL, 126LL, 1000LL, 65535LL, 65536LL, 123456789LL}) {
    const std::int32_t low = -500;
    std::vector<std::int32_t> pixels;
    // Values run from 3 below the range to 3 above it, and the stride max(1, range / 5000), 24691
    // for 123456789, keeps a row to about 5000 pixels.
    for (std::int64_t d = std::min<std::int64_t>(range, 0) - 3; d <= std::abs(range) + 3;
         d += std::max<std::int64_t>(1, range / 5000)) {
      pixels.push_back(static_cast<std::int32_t>(low + d));
    }
    // The stride can step over the range's upper end, so that exact value is added.
    pixels.push_back(static_cast<std::int32_t>(low + range));
    const auto [lowest, highest] = std::minmax_element(pixels.begin(), pixels.end());
    // Each row is mapped twice, once with the span of its own values and once with the whole int32
    // span.
    for (const auto& [span_low, span_high] : {std::pair{*lowest, *highest}, std::pair{kLowest, kHighest}}) {
      PaletteMapper mapper(low, range, 64, 127, span_low, span_high);
      std::vector<std::uint8_t> out(pixels.size());
      mapper.MapRow(pixels.data(), static_cast<int>(pixels.size()), out.data());
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const long double d = static_cast<long double>(pixels[i]) - low;
        // Below low gives the offset 64 and above low + range gives the top 127; otherwise the
        // share of 63 is rounded and added to 64, so range 126 with d 63 gives 64 + 32 = 96, since
        // 31.5 rounds to even.
        const int expected = d < 0 ? 64 : d > range ? 127 : 64 + static_cast<int>(std::nearbyint(d / range * 63));
        ASSERT_EQ(out[i], expected) << "range " << range << " d " << d << " span from " << span_low;
      }
    }
  }
}

TEST(PaletteMapper, ZeroRangeMapsEverythingToTheOffset) {
  const std::int32_t pixels[] = {-5, 100, 101, 2000000000};
  for (const std::int32_t span_low : {-5, std::numeric_limits<std::int32_t>::min()}) {
    // With range 0, even values above low such as 101 and 2000000000 give the offset 64 rather
    // than the top, for both spans.
    PaletteMapper mapper(100, 0, 64, 127, span_low, 2000000000);
    std::uint8_t out[4];
    mapper.MapRow(pixels, 4, out);
    for (std::uint8_t index : out) EXPECT_EQ(index, 64);
  }
}

}  // namespace
}  // namespace ombra
