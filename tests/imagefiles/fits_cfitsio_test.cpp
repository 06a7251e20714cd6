// FITS files written by CFITSIO read back by our reader to the values CFITSIO reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cfitsio_writer.h"
#include "fits_fixtures.h"
#include "imagefiles/fits_image.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Stored values spread over [low, low + span) by a fixed recurrence, with halves when `halves`.
std::vector<double> Spread(int count, double low, double span, bool halves) {
  // The sequence is the same on every run, since the generator always starts from the same seed.
  std::vector<double> values;
  std::uint32_t x = 12345;
  for (int i = 0; i < count; ++i) {
    // A linear congruential step in unsigned 32-bit arithmetic, which wraps modulo 2^32.
    x = x * 1103515245u + 12345u;
    // The top 24 bits of x over 2^24 give a fraction in [0, 1); scaling by span and flooring gives
    // an integer step in [0, span).
    double v = low + std::floor(static_cast<double>(x >> 8) / (1 << 24) * span);
    // Every third value, starting with the first, gets .5 added, so IEEE cases hold non-integers.
    if (halves && i % 3 == 0) v += 0.5;
    values.push_back(v);
  }
  return values;
}

struct Case {
  const char* name;
  test::CfitsioImage image;
  bool raw;  // our reader leaves BSCALE and BZERO of IEEE images unapplied
};

TEST(FitsCfitsio, PixelValuesMatchCfitsio) {
  const int w = 13, h = 11;
  // Expected pixels are what CFITSIO reads, raw for IEEE cases; in the case with BZERO only in the
  // primary header, a match shows that our reader does not apply that BZERO to the extension's
  // pixels.
  const Case cases[] = {
      {"8-bit scaled",
       {.bitpix = 8, .width = w, .height = h, .stored = Spread(w * h, 0, 256, false), .scaled = true, .bscale = 2.0, .bzero = -100.0},
       false},
      {"8-bit signed by BZERO",
       {.bitpix = 8, .width = w, .height = h, .stored = Spread(w * h, 0, 256, false), .scaled = true, .bzero = -128.0},
       false},
      {"16-bit unsigned",
       {.bitpix = 16, .width = w, .height = h, .stored = Spread(w * h, -32768, 65536, false), .scaled = true, .bzero = 32768.0},
       false},
      {"16-bit halves in an extension",
       {.bitpix = 16, .width = w, .height = h, .stored = Spread(w * h, -2000, 4000, false), .scaled = true, .bscale = 0.5,
        .in_extension = true},
       false},
      {"16-bit in an extension, BZERO in the primary header only",
       {.bitpix = 16, .width = w, .height = h, .stored = Spread(w * h, -2000, 4000, false), .in_extension = true,
        .primary_real_keys = {{"BZERO", 32768.0}}},
       false},
      {"32-bit wide", {.bitpix = 32, .width = w, .height = h, .stored = Spread(w * h, -1e9, 2e9, false)}, false},
      {"32-bit scaled",
       {.bitpix = 32, .width = w, .height = h, .stored = Spread(w * h, -1e6, 2e6, false), .scaled = true, .bscale = 0.25,
        .bzero = 1000.5},
       false},
      {"IEEE single, BSCALE 2 not applied",
       {.bitpix = -32, .width = w, .height = h, .stored = Spread(w * h, -300, 600, true), .scaled = true, .bscale = 2.0},
       true},
      {"IEEE double",
       {.bitpix = -64, .width = w, .height = h, .stored = Spread(w * h, -5e5, 1e6, true), .scaled = true, .bzero = 10.0},
       true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.folder() + "img.fits";
    // An empty string from the writer means CFITSIO wrote the file without error.
    ASSERT_EQ(test::WriteWithCfitsio(path, c.image), "") << c.name;
    const std::vector<double> expected = test::ReadWithCfitsio(path, c.raw);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(w * h)) << c.name;

    test::MessageLog log;
    FitsImage reader(ImageFileEnv{dir.folder(), DisplayParams{}});
    ASSERT_TRUE(LoadFitsImage(reader, path, log.Handler())) << c.name;
    EXPECT_TRUE(log.messages.empty()) << c.name;
    ASSERT_EQ(reader.HotPixelsReplaced, 0) << c.name;  // so Pixels still hold the file's values
    EXPECT_EQ(reader.Width, w);
    EXPECT_EQ(reader.Height, h);
    long double sum = 0;
    for (int i = 0; i < w * h; ++i) {
      // Our pixels are 32-bit integers, so CFITSIO's value is rounded to nearest, which turns the
      // .5 values of IEEE cases into integers.
      const std::int32_t want = static_cast<std::int32_t>(std::nearbyint(expected[static_cast<std::size_t>(i)]));
      ASSERT_EQ(reader.Pixels->GetValue(i % w, i / w), want) << c.name << " pixel " << i;
      // Negative pixels count as 0 in the mean, as the histogram counts them.
      sum += std::max(want, 0);
    }
    const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
    EXPECT_EQ(reader.MinValue, static_cast<std::int32_t>(std::nearbyint(*low))) << c.name;
    // The expected maximum is clamped at 0, while the minimum is the true lowest value.
    EXPECT_EQ(reader.MaxValue, std::max(0, static_cast<std::int32_t>(std::nearbyint(*high)))) << c.name;
    EXPECT_NEAR(static_cast<double>(reader.Histogram->Mean()), static_cast<double>(sum / (w * h)), 1e-6) << c.name;
  }
}

TEST(FitsCfitsio, UndefinedPixelsAreThoseCfitsioFinds) {
  // NaN in IEEE images, BLANK in integer images: CFITSIO's null pixels.
  const int w = 9, h = 7;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every fourth pixel, counted row by row from pixel 0, gets the mark.
  const auto with_marks = [&](std::vector<double> values, double mark) {
    for (std::size_t i = 0; i < values.size(); i += 4) values[i] = mark;  // whole first column included
    return values;
  };
  // The ranges keep the marks out of the data: Spread from -32767 over 65535 never stores -32768,
  // and Spread from 0 over 255 never stores 255, so only marked pixels are BLANK.
  const Case cases[] = {
      {"IEEE single",
       {.bitpix = -32, .width = w, .height = h, .stored = with_marks(Spread(w * h, -50, 600, false), nan)},
       true},
      {"IEEE double in an extension",
       {.bitpix = -64, .width = w, .height = h, .stored = with_marks(Spread(w * h, 10, 600, false), nan),
        .in_extension = true},
       true},
      {"16-bit unsigned with BLANK",
       {.bitpix = 16, .width = w, .height = h, .stored = with_marks(Spread(w * h, -32767, 65535, false), -32768),
        .scaled = true, .bzero = 32768.0, .blank = -32768},
       false},
      {"8-bit with BLANK",
       {.bitpix = 8, .width = w, .height = h, .stored = with_marks(Spread(w * h, 0, 255, false), 255), .blank = 255},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.folder() + "img.fits";
    ASSERT_EQ(test::WriteWithCfitsio(path, c.image), "");
    std::vector<char> undefined;
    // CFITSIO sets 1 in `undefined` for each null pixel.
    const std::vector<double> expected = test::ReadWithCfitsio(path, c.raw, &undefined);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(w * h));

    test::MessageLog log;
    FitsImage reader(ImageFileEnv{dir.folder(), DisplayParams{}});
    ASSERT_TRUE(LoadFitsImage(reader, path, log.Handler()));
    EXPECT_TRUE(log.messages.empty());
    ASSERT_EQ(reader.HotPixelsReplaced, 0);
    EXPECT_EQ(reader.UndefinedPixels, std::count(undefined.begin(), undefined.end(), 1));
    EXPECT_GT(reader.UndefinedPixels, 0);
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // The lowest value over the defined pixels only.
      if (!undefined[i]) lowest = std::min(lowest, static_cast<std::int32_t>(std::nearbyint(expected[i])));
    }
    EXPECT_EQ(reader.MinValue, lowest);
    // Undefined pixels are left out of the histogram.
    EXPECT_EQ(reader.Histogram->ValueCount, w * h - reader.UndefinedPixels);
    for (int i = 0; i < w * h; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      // Each undefined pixel holds the lowest defined value.
      const std::int32_t want = undefined[at] ? lowest : static_cast<std::int32_t>(std::nearbyint(expected[at]));
      ASSERT_EQ(reader.Pixels->GetValue(i % w, i / w), want) << "pixel " << i;
    }
  }
}

TEST(FitsCfitsio, HeaderKeywordsWrittenByCfitsio) {
  test::TempDir dir;
  const std::string path = dir.folder() + "sun.fits";
  // Four by three 16-bit pixels in an extension, with string and real keywords added by CFITSIO.
  test::CfitsioImage image{.bitpix = 16, .width = 4, .height = 3, .stored = Spread(12, 0, 100, false)};
  image.in_extension = true;
  image.string_keys = {{"DATE-OBS", "2004-06-08T05:13:27.123"}, {"OBJECT", "Sun"}, {"RA", "05:05:00.0"}};
  image.real_keys = {{"FNDLMBXC", 1.25}, {"FNDLMBYC", 2.5}, {"FNDLMBMA", 1.75}, {"EXPTIME", 0.002}};
  ASSERT_EQ(test::WriteWithCfitsio(path, image), "");
  test::MessageLog log;
  FitsImage reader(ImageFileEnv{dir.folder(), DisplayParams{}});
  ASSERT_TRUE(LoadFitsImage(reader, path, log.Handler()));
  EXPECT_TRUE(log.messages.empty());
  EXPECT_EQ(reader.Keywords.XTension, "IMAGE   ");
  EXPECT_EQ(reader.Keywords.Object, "SUN     ");  // CFITSIO pads strings to 8 characters
  // RA 05:05:00.0 is read as hours, minutes and seconds: 5 + 5/60.
  EXPECT_NEAR(static_cast<double>(reader.Keywords.RA), 5 + 5 / 60.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(reader.Keywords.Exposure), 0.002, 1e-15);
  // The date gives 38146 days and 05:13:27 adds 18807 s / 86400; the .123 s would add 1.4e-6 of a
  // day, more than the tolerance, so fractions of a second are not counted.
  EXPECT_NEAR(reader.ObsTime, 38146 + (5 * 3600 + 13 * 60 + 27) / 86400.0, 1e-9);
  EXPECT_EQ(reader.ImageDiskX, 2.5f);
  EXPECT_EQ(reader.ImageDiskY, 1.75f);
  EXPECT_EQ(reader.ImageDiskRadius, 1.75f);
}

}  // namespace
}  // namespace ombra
