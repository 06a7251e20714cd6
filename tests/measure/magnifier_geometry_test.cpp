// The magnification window's view, cross-hair and fine-positioning step,
// and the region-size dialog's tie between scroll bar and size.

#include "measure/magnifier_geometry.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

// With centre (100.4, 50.6) and size 24, the centre rounds to (100, 51) and the source square
// starts half a side back, at (88, 39). The offsets are the exact centre's distance from that
// corner: 100.4 - 88 = 12.4 and 50.6 - 39 = 11.6. The scale is 0.12 for side 24 here, and 0.01 for
// side 2 in the next test.
TEST(MagnifierView, SquareAroundTheRoundedCentre) {
  const MagnifierView view = MagnifierViewAt(100.4L, 50.6L, 24);
  EXPECT_EQ(view.centre_x, 100);
  EXPECT_EQ(view.centre_y, 51);
  EXPECT_EQ(view.source_left, 88);
  EXPECT_EQ(view.source_top, 39);
  EXPECT_EQ(view.source_side, 24);
  EXPECT_NEAR(static_cast<double>(view.offset_x), 12.4, 1e-12);
  EXPECT_NEAR(static_cast<double>(view.offset_y), 11.6, 1e-12);
  EXPECT_EQ(view.scale_x, 0.12L);
  EXPECT_EQ(view.scale_y, 0.12L);

  // An odd size loses its last pixel; a size below 2 still shows two pixels.
  EXPECT_EQ(MagnifierViewAt(10, 10, 25).source_side, 24);
  EXPECT_EQ(MagnifierViewAt(10, 10, 0).source_side, 2);
}

// At zero scroll the cross-hair sits at half the side plus half a pixel, divided by the scale and
// truncated: 12.5 / 0.12 gives 104. Each scroll step then moves it one view pixel, so (5, -3)
// gives (109, 101).
TEST(MagnifierView, CrossHairFollowsTheScrollBars) {
  const MagnifierView view = MagnifierViewAt(100, 50, 24);
  // (12 + 0.5) / 0.12 = 104.17
  struct Case {
    int horizontal, vertical, x, y;
  };
  const Case cases[] = {{0, 0, 104, 104}, {5, -3, 109, 101}, {-100, 100, 4, 204}};
  for (const Case& c : cases) {
    const ViewPoint cross = CrossHairAt(view, c.horizontal, c.vertical);
    EXPECT_EQ(cross.x, c.x) << c.horizontal;
    EXPECT_EQ(cross.y, c.y) << c.vertical;
  }
  // Two pixels magnified 100 times: (1 + 0.5) / 0.01 = 150.
  EXPECT_EQ(CrossHairAt(MagnifierViewAt(7, 7, 2), 0, 0).x, 150);
}

// Each scroll step moves the spot by the scale, 0.12 image pixels. One step right and one up give
// 100.37 and 50.38, and a hundred steps move it 12 either way.
TEST(FinePositioning, OneStepIsOneViewPixel) {
  const MagnifierView view = MagnifierViewAt(100, 50, 24);
  struct Case {
    int horizontal, vertical;
    double x, y;
  };
  const Case cases[] = {{0, 0, 100.25, 50.5}, {1, -1, 100.37, 50.38}, {100, -100, 112.25, 38.5},
                        {-100, 100, 88.25, 62.5}};
  for (const Case& c : cases) {
    const SpotPoint spot = FinePositionedSpot(100.25L, 50.5L, view, c.horizontal, c.vertical);
    EXPECT_NEAR(static_cast<double>(spot.x), c.x, 1e-12) << c.horizontal;
    EXPECT_NEAR(static_cast<double>(spot.y), c.y, 1e-12) << c.vertical;
  }
}

// The cases fit size = 98 - 2 x position: position 1 gives 96, 48 gives 2, and size 24 maps back
// to (98 - 24) / 2 = 37. The loop checks that every position survives the round trip.
TEST(RegionSizeScroll, RightEnlargesTheMagnification) {
  EXPECT_EQ(RegionSizeAtScroll(1), 96);
  EXPECT_EQ(RegionSizeAtScroll(48), 2);
  EXPECT_EQ(ScrollAtRegionSize(96), 1);
  EXPECT_EQ(ScrollAtRegionSize(2), 48);
  EXPECT_EQ(ScrollAtRegionSize(24), 37);
  for (int position = 1; position <= kRegionScrollLast; ++position)
    EXPECT_EQ(ScrollAtRegionSize(RegionSizeAtScroll(position)), position);
}

}  // namespace
}  // namespace ombra
