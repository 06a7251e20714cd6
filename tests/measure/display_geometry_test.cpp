// The display size of the first image, the disk marks, the read-out and
// the placement of the image window and its companions.

#include "measure/display_geometry.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(FirstImageDisplaySize, HalfTheScreenAtMostTheImage) {
  struct Case {
    int screen, image_width, image_height;
    int width, height;
    long double scale;
  };
  // Each case expects the width to be half the screen less 8, capped at the image width. Scale is
  // width over image width, and height is truncated. In the last case 10 / 2 - 8 = -3, so the
  // width floors at 1 and the scale is 1 / 100.
  const Case cases[] = {
      {1280, 1024, 1024, 632, 632, 0.6171875L},  // 640 - 8
      {2560, 1024, 1024, 1024, 1024, 1.0L},      // the image is narrower than half the screen
      {1280, 1024, 768, 632, 474, 0.6171875L},   // 632 * 0.75
      {1280, 1000, 333, 632, 210, 0.632L},       // 210.456 rounds down
      {10, 100, 100, 1, 1, 0.01L},               // a screen too small still shows a pixel
  };
  for (const Case& c : cases) {
    const DisplaySize size = FirstImageDisplaySize(c.screen, c.image_width, c.image_height);
    // The extra output names the case when an expectation fails.
    EXPECT_EQ(size.width, c.width) << c.screen << " " << c.image_width;
    EXPECT_EQ(size.height, c.height) << c.screen << " " << c.image_width;
    EXPECT_EQ(size.scale, c.scale) << c.screen << " " << c.image_width;
  }
}

TEST(DiskGeometry, CentreAndLimbsRoundHalfToEvenRadiusDoesNot) {
  // 512 * 0.6171875 = 316; 486 * 0.6171875 = 299.953125.
  const DiskGeometry disk = DiskGeometryOf(512, 512, 486, 0.6171875L);
  EXPECT_EQ(disk.CentreX, 316);
  EXPECT_EQ(disk.CentreY, 316);
  // The radius is kept unrounded, and only the centre and limbs are rounded to integers.
  EXPECT_EQ(disk.Radius, 299.953125L);
  // Each limb is centre minus or plus radius, rounded: 316 - 299.953125 = 16.046875 gives 16, and
  // 316 + 299.953125 = 615.953125 gives 616.
  EXPECT_EQ(disk.LimbLeft, 16);
  EXPECT_EQ(disk.LimbRight, 616);
  EXPECT_EQ(disk.LimbTop, 16);
  EXPECT_EQ(disk.LimbBottom, 616);

  // Halves: 2.5 -> 2, 3.5 -> 4; limbs 2.5 -+ 1.5 = 1, 4 and 3.5 -+ 1.5 = 2, 5.
  const DiskGeometry halves = DiskGeometryOf(5, 7, 3, 0.5L);
  EXPECT_EQ(halves.CentreX, 2);
  EXPECT_EQ(halves.CentreY, 4);
  EXPECT_EQ(halves.Radius, 1.5L);
  EXPECT_EQ(halves.LimbLeft, 1);
  EXPECT_EQ(halves.LimbRight, 4);
  EXPECT_EQ(halves.LimbTop, 2);
  EXPECT_EQ(halves.LimbBottom, 5);
}

TEST(ReadOut, PixelsAndSolarRadiiOnlyOnTheDisk) {
  DiskGeometry disk;
  disk.CentreX = 316;
  disk.CentreY = 316;
  disk.Radius = 300;
  struct Case {
    int x, y, dx, dy;
    long double radii_x, radii_y;
    bool on_disk;
  };
  // DX is x minus centre x, and DY is centre y minus y, so up is positive: (466, 166) gives 150,
  // 150. Radii are DX and DY over Radius. A point is on the disk when its distance is at most
  // Radius.
  const Case cases[] = {
      {466, 166, 150, 150, 0.5L, 0.5L, true},
      {316, 316, 0, 0, 0, 0, true},
      {616, 316, 300, 0, 1, 0, true},        // the limb itself is on the disk
      {316, 617, 0, -301, 0, -301 / 300.0L, false},
      {10, 10, -306, 306, -306 / 300.0L, 306 / 300.0L, false},
  };
  for (const Case& c : cases) {
    const ReadOut read_out = ReadOutAt(c.x, c.y, disk);
    EXPECT_EQ(read_out.DX, c.dx) << c.x << "," << c.y;
    EXPECT_EQ(read_out.DY, c.dy) << c.x << "," << c.y;
    EXPECT_EQ(read_out.X, c.radii_x) << c.x << "," << c.y;
    EXPECT_EQ(read_out.Y, c.radii_y) << c.x << "," << c.y;
    EXPECT_EQ(read_out.on_disk, c.on_disk) << c.x << "," << c.y;
  }
  // An image without a disk radius reads off the disk everywhere.
  disk.Radius = 0;
  // With Radius 0 even the centre, at distance 0, is off the disk.
  EXPECT_FALSE(ReadOutAt(316, 316, disk).on_disk);
  EXPECT_FALSE(ReadOutAt(320, 316, disk).on_disk);
}

TEST(ReadOut, OnlyStrictlyInsideTheClientArea) {
  struct Case {
    int x, y;
    bool inside;
  };
  // On a 632-wide area only 1..631 count: both 0 and 632 are outside, and so is -1.
  const Case cases[] = {{0, 10, false},  {10, 0, false},  {-1, 10, false}, {632, 10, false},
                        {10, 632, false}, {631, 10, true}, {10, 631, true},  {1, 1, true}};
  for (const Case& c : cases) EXPECT_EQ(StrictlyInside(c.x, c.y, 632, 632), c.inside) << c.x << "," << c.y;
}

TEST(WindowPlacement, ImageWindowBottomRightCompanionsBesideIt) {
  // The arguments are desktop width 1280, desktop height 1000, and a 640 by 680 window. Left is
  // 1280 - 640.
  const WindowBox image = ImageWindowBox(1280, 1000, 640, 680);
  EXPECT_EQ(image.left, 640);
  EXPECT_EQ(image.top, 288);  // 1000 - 680 - 32

  const WindowBox read_out = ReadOutBox(image, 352, 100);
  EXPECT_EQ(read_out.left, 784);  // centred: 640 + (640 - 352) / 2
  // The read-out sits directly above the image window: 288 - 100.
  EXPECT_EQ(read_out.top, 188);
  // The top is clamped to 0 when the image window is too high to fit the read-out above it.
  EXPECT_EQ(ReadOutBox(WindowBox{0, 50, 640, 680}, 352, 100).top, 0);  // not above the desktop

  const WindowBox magnifier = MagnifierBox(image, 1000, 300, 216, 240, false);
  // 424 = 640 - 216, so the magnifier's right edge meets the image window's left edge.
  EXPECT_EQ(magnifier.left, 424);
  EXPECT_EQ(magnifier.top, 385);  // 1000 - 300 - 240 - 75
  const WindowBox centroiding = MagnifierBox(image, 1000, 300, 216, 240, true);
  // In centroiding mode both left and top are 16 pixels more: 440 and 401.
  EXPECT_EQ(centroiding.left, 440);
  EXPECT_EQ(centroiding.top, 401);
}

}  // namespace
}  // namespace ombra
