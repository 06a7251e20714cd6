// The spot parameters from the options and per planet.

#include "measure/spot_params.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(SpotParams, PerPlanetOthersKeepTheirs) {
  const SpotParams current = SpotParamsFromBox({8, 7, 0});
  struct Case {
    int planet;
    int half_width, radius, border;
  };
  // Planets 1 and 2 get their own half width and radius (12, 10 and 6, 5); planets 0 and 3 keep
  // the current box's 8 and 7, and the border stays 0 in every case.
  const Case cases[] = {{1, 12, 10, 0}, {2, 6, 5, 0}, {0, 8, 7, 0}, {3, 8, 7, 0}};
  for (const Case& c : cases) {
    const SpotParams params = SpotParamsForPlanet(c.planet, current);
    EXPECT_EQ(params.SearchHalfWidth, c.half_width) << c.planet;
    EXPECT_EQ(params.CentroidRadius, c.radius) << c.planet;
    EXPECT_EQ(params.SkyBorder, c.border) << c.planet;
  }
}

TEST(SpotParams, BoxBytesAreSigned) {
  // Box bytes are read as signed: 0xFF gives -1, 0x80 gives -128 and 0x7F stays 127.
  const SpotParams params = SpotParamsFromBox({0xFF, 0x80, 0x7F});
  EXPECT_EQ(params.SearchHalfWidth, -1);
  EXPECT_EQ(params.CentroidRadius, -128);
  EXPECT_EQ(params.SkyBorder, 127);
}

}  // namespace
}  // namespace ombra
