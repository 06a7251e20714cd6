// Locating the spot: the limb model, the peak search with its order and
// box, the masked, weighted centroid with its pass limit, the on-disk test
// and the record a spot gives. Fixtures are small pixel tables: a "flat"
// image has no disk radius, so its limb factor is 1 and darkness is simply
// max value - pixel value.

#include "measure/spot_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace ombra {
namespace {

constexpr std::int32_t kBright = 1000;

struct TestImage {
  IntArrayList pixels;
  SpotImage view;

  TestImage(int width, int height, float disk_x = 0, float disk_y = 0, float disk_radius = 0)
      : pixels(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)),
        view{pixels, width, height, kBright, disk_x, disk_y, disk_radius} {
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) pixels.SetValue(column, row, kBright);
  }
  void Dark(int column, int row, std::int32_t darkness) { pixels.SetValue(column, row, kBright - darkness); }
};

// A disk that takes in every test image, so spots are on it.
DiskGeometry WideDisk() {
  DiskGeometry disk;
  disk.CentreX = 50;
  disk.CentreY = 50;
  disk.Radius = 1000;
  return disk;
}

SpotParams Params(int half_width, int radius) {
  return SpotParams{static_cast<std::int8_t>(half_width), static_cast<std::int8_t>(radius), 0};
}

TEST(LimbFactor, OneAtTheCentreDarkerToTheLimbOneOffTheDisk) {
  TestImage image(1, 1, 50, 50, 10);
  struct Case {
    int column, row;
    long double factor;
  };
  const Case cases[] = {
      {50, 50, 1.0L},    // mu 1: 0.36 + 0.84 - 0.2
      {56, 50, 0.904L},  // d 0.6, mu 0.8: 0.36 + 0.672 - 0.128
      {50, 40, 0.36L},   // on the limb
      {58, 57, 1.0L},    // d 1.06: off the disk
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(LimbFactor(image.view, c.column, c.row)), static_cast<double>(c.factor), 1e-15)
        << c.column << "," << c.row;
  // A header without a radius (or a radius that is not a number) has no limb darkening.
  image.view.disk_radius = 0;
  EXPECT_EQ(LimbFactor(image.view, 50, 50), 1.0L);
  image.view.disk_radius = std::nanf("");
  EXPECT_EQ(LimbFactor(image.view, 50, 50), 1.0L);
}

TEST(FindCentroid, AUniformImageAtItsLargestValueHasNoSpot) {
  // Darkness is 0 at the disk centre and below 0 towards the limb.
  TestImage image(40, 40, 20, 20, 18);
  const CentroidResult result = FindCentroid(image.view, 1, WideDisk(), Params(8, 7), 21, 19);
  EXPECT_FALSE(result.found);
  EXPECT_FALSE(result.centroided);
  EXPECT_EQ(result.peak_column, -1);
  EXPECT_EQ(result.x, 21);
  EXPECT_EQ(result.y, 19);
}

TEST(FindCentroid, ASingleDarkPixelIsTheSpotInDisplayPixels) {
  TestImage image(30, 20);
  image.Dark(13, 9, 100);
  // Display pixels at scale 0.5: (6, 5) is image (12, 10).
  const CentroidResult result = FindCentroid(image.view, 0.5L, WideDisk(), Params(4, 3), 6, 5);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.peak_column, 13);
  EXPECT_EQ(result.peak_row, 9);
  EXPECT_EQ(result.image_x, 13);
  EXPECT_EQ(result.image_y, 9);
  EXPECT_EQ(result.x, 6.5L);
  EXPECT_EQ(result.y, 4.5L);
  EXPECT_EQ(result.passes, 1);
}

TEST(FindCentroid, SearchBoxIsTheHalfWidthInImagePixels) {
  // 12 display pixels at scale 0.6171875 are 19.44 image pixels: 19.
  struct Case {
    int dark_column;
    bool found;
  };
  const Case cases[] = {{50 + 19, true}, {50 - 19, true}, {50 + 20, false}, {50 - 20, false}};
  for (const Case& c : cases) {
    TestImage image(101, 101);
    image.Dark(c.dark_column, 50, 100);
    // Display (30.859375, 30.859375) is image (50, 50); the click is at display (31, 31).
    const CentroidResult result = FindCentroid(image.view, 0.6171875L, WideDisk(), Params(12, 10), 31, 31);
    EXPECT_EQ(result.found, c.found) << c.dark_column;
    if (c.found) {
      EXPECT_EQ(result.peak_column, c.dark_column);
    }
  }
}

TEST(FindCentroid, FirstOfEqualPeaksWinsTopRowThenLeftColumn) {
  struct Case {
    std::pair<int, int> first, second, peak;
  };
  const Case cases[] = {
      {{15, 8}, {5, 9}, {15, 8}},   // the upper row, though further right
      {{5, 9}, {15, 8}, {15, 8}},
      {{15, 9}, {5, 9}, {5, 9}},    // same row: the left one
  };
  for (const Case& c : cases) {
    TestImage image(21, 21);
    image.Dark(c.first.first, c.first.second, 100);
    image.Dark(c.second.first, c.second.second, 100);
    const CentroidResult result = FindCentroid(image.view, 1, WideDisk(), Params(10, 2), 10, 10);
    EXPECT_EQ(result.peak_column, c.peak.first);
    EXPECT_EQ(result.peak_row, c.peak.second);
  }
}

TEST(FindCentroid, MaskTakesPixelsWhoseRoundedDistanceIsWithinTheRadius) {
  // Peak darkness 100 (weight 1e15), the other 10 (weight 1e12): the
  // centroid moves by 1/1001 of the other's offset when it takes part.
  struct Case {
    int column_offset, row_offset;
    bool takes_part;
  };
  const Case cases[] = {
      {7, 3, false},  // 7.62 rounds to 8
      {7, 2, true},   // 7.28 rounds to 7
      {7, 0, true},
      {5, 5, true},   // 7.07
      {6, 4, true},   // 7.21
      {6, 5, false},  // 7.81
  };
  for (const Case& c : cases) {
    TestImage image(31, 31);
    image.Dark(10, 10, 100);
    image.Dark(10 + c.column_offset, 10 + c.row_offset, 10);
    const CentroidResult result = FindCentroid(image.view, 1, WideDisk(), Params(2, 7), 10, 10);
    const long double x = c.takes_part ? (10 * 1001 + c.column_offset) / 1001.0L : 10;
    const long double y = c.takes_part ? (10 * 1001 + c.row_offset) / 1001.0L : 10;
    EXPECT_NEAR(static_cast<double>(result.image_x), static_cast<double>(x), 1e-12) << c.column_offset << "," << c.row_offset;
    EXPECT_NEAR(static_cast<double>(result.image_y), static_cast<double>(y), 1e-12) << c.column_offset << "," << c.row_offset;
    EXPECT_EQ(result.passes, 1);
  }
}

TEST(FindCentroid, BoxesAreCutAtTheImageEdges) {
  // Outside the table a read gives 0, the darkest value there is: a box
  // not cut at the edge would find a spot in a bright corner.
  struct Case {
    int x, y;
  };
  const Case corners[] = {{0, 0}, {19, 0}, {0, 14}, {19, 14}};
  for (const Case& c : corners) {
    TestImage bright(20, 15);
    EXPECT_FALSE(FindCentroid(bright.view, 1, WideDisk(), Params(5, 4), c.x, c.y).found) << c.x << "," << c.y;

    TestImage dark(20, 15);
    dark.Dark(c.x, c.y, 50);
    const CentroidResult result = FindCentroid(dark.view, 1, WideDisk(), Params(5, 4), c.x, c.y);
    EXPECT_TRUE(result.found) << c.x << "," << c.y;
    EXPECT_EQ(result.image_x, c.x);
    EXPECT_EQ(result.image_y, c.y);
  }
}

TEST(FindCentroid, StopsAfterTheTenthPassAndTakesItsCentroid) {
  // Darkness doubles to the right along a row: each pass moves the centre
  // one column towards the darker end, beyond the search box.
  TestImage image(40, 3);
  for (int column = 0; column < 24; ++column) image.Dark(column, 1, 1 << (column + 1));
  // Columns 0..3 only are searched: the peak is the darkest of them, column 3.
  const CentroidResult result = FindCentroid(image.view, 1, WideDisk(), Params(2, 1), 1, 1);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.peak_column, 3);
  EXPECT_EQ(result.passes, 10);
  // The tenth pass is centred on column 12; weights 1 : 8 : 64 put its
  // centroid at 12 + 63 / 73.
  EXPECT_NEAR(static_cast<double>(result.image_x), 12 + 63.0 / 73, 1e-12);
  EXPECT_EQ(result.image_y, 1);
}

TEST(FindCentroid, ASpotOffTheSolarDiskIsNotFound) {
  TestImage image(30, 30);
  image.Dark(25, 25, 100);
  DiskGeometry disk;
  disk.CentreX = 10;
  disk.CentreY = 10;
  disk.Radius = 20;  // (25, 25) is 21.2 from the centre
  const CentroidResult off = FindCentroid(image.view, 1, disk, Params(3, 2), 25, 25);
  EXPECT_FALSE(off.found);
  EXPECT_TRUE(off.centroided);
  disk.Radius = 21.3L;
  EXPECT_TRUE(FindCentroid(image.view, 1, disk, Params(3, 2), 25, 25).found);
}

TEST(FindCentroid, DarknessFollowsTheLimbModel) {
  // Near the limb a pixel at 40% of the maximum is brighter than the model
  // (factor 0.36 at the limb), so no spot; at the centre it is dark.
  TestImage image(41, 41, 20, 20, 20);
  image.pixels.SetValue(20, 1, 400);  // d 0.95, factor 0.60: 400 / 0.60 = 667 < 1000, dark
  image.pixels.SetValue(20, 0, 340);  // on the limb, factor 0.36: 944 < 1000, dark but less
  image.pixels.SetValue(39, 20, 350); // d 0.95: 350 / 0.60 = 583, darker still
  const CentroidResult result = FindCentroid(image.view, 1, WideDisk(), Params(30, 0), 20, 20);
  EXPECT_EQ(result.peak_column, 39);
  EXPECT_EQ(result.peak_row, 20);
}

TEST(SetSpot, OffsetsUpwardAndSolarRadii) {
  DiskGeometry disk;
  disk.CentreX = 316;
  disk.CentreY = 316;
  disk.Radius = 300;
  MeasRecord record;
  record.Planet = 1;
  record.Station = 4;
  record.ObsTime = 38143.5;
  SetSpot(record, 466.25L, 166, disk);
  EXPECT_EQ(record.PixelX, 466.25L);
  EXPECT_EQ(record.PixelY, 166);
  EXPECT_EQ(record.OffsetX, 150.25L);
  EXPECT_EQ(record.OffsetY, 150);
  EXPECT_EQ(record.X, 150.25L / 300);
  EXPECT_EQ(record.Y, 0.5L);
  EXPECT_EQ(record.Planet, 1);
  EXPECT_EQ(record.Station, 4);
  EXPECT_EQ(record.ObsTime, 38143.5);
}

}  // namespace
}  // namespace ombra
