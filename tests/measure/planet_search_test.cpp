// Finding the planet without a click, on small synthetic solar images.

#include "measure/planet_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ombra {
namespace {

struct Dark {
  double column, row, radius;
  double fraction;  // of the local photosphere's brightness
};

// A disk of radius 40 centred at (52.3, 47.6) on a 100 x 96 image, limb
// darkened with a power law (not the program's quadratic one), on a dim sky,
// with dark disks and a little deterministic noise.
IntArrayList SolarImage(const std::vector<Dark>& darks, double noise = 0.004) {
  const double xc = 52.3, yc = 47.6, radius = 40, top = 20000;
  IntArrayList pixels(100, 96);
  std::uint64_t state = 12345;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
  };
  for (int row = 0; row < 96; ++row) {
    for (int column = 0; column < 100; ++column) {
      const double d = std::hypot(column - xc, row - yc) / radius;
      double value = d <= 1 ? top * std::pow(std::sqrt(1 - d * d), 0.41) : 40;
      for (const Dark& dark : darks)
        if (std::hypot(column - dark.column, row - dark.row) <= dark.radius) value *= dark.fraction;
      pixels.SetValue(column, row, static_cast<std::int32_t>(std::lround(value * (1 + noise * uniform()))));
    }
  }
  return pixels;
}

const SolarDisk kDisk{52.3, 47.6, 40};

TEST(PlanetSearch, FindsThePlanetWhereverItStandsOnTheDisk) {
  struct Case {
    const char* where;
    Dark planet;
  };
  const Case cases[] = {
      {"at the centre, covering the middle rings", {52, 48, 4, 0.03}},
      {"half way out", {70, 35, 3, 0.03}},
      {"close to the limb", {20, 60, 2, 0.03}},
      {"a Mercury of one pixel's radius", {40, 70, 1.2, 0.05}},
  };
  for (const Case& c : cases) {
    const std::optional<PlanetRegion> found = FindPlanetRegion(SolarImage({c.planet}), kDisk, {});
    ASSERT_TRUE(found) << c.where;
    // The region lies wholly on the planet, or on the small one's centre.
    EXPECT_LE(std::hypot(found->column - c.planet.column, found->row - c.planet.row),
              std::max(1.0, c.planet.radius - 1))
        << c.where;
    EXPECT_GT(found->darkness, 0.5) << c.where;
  }
}

TEST(PlanetSearch, DividesOutTheLimbDarkening) {
  // A grey spot at the centre is brighter than the limb's last pixels, but
  // darker than the photosphere around it.
  const Dark grey{52, 48, 3, 0.4};
  const std::optional<PlanetRegion> found = FindPlanetRegion(SolarImage({grey}), kDisk, {});
  ASSERT_TRUE(found);
  EXPECT_LE(std::hypot(found->column - grey.column, found->row - grey.row), grey.radius - 1);
  EXPECT_NEAR(found->darkness, 0.6, 0.05);
}

TEST(PlanetSearch, PrefersThePlanetToALargerSunspot) {
  const Dark umbra{35, 30, 6, 0.35};
  const Dark planet{72, 62, 2.5, 0.03};
  const std::optional<PlanetRegion> found = FindPlanetRegion(SolarImage({umbra, planet}), kDisk, {});
  ASSERT_TRUE(found);
  EXPECT_LE(std::hypot(found->column - planet.column, found->row - planet.row), 1.0);
  // Without the planet the umbra is the darkest region, and dark enough.
  const std::optional<PlanetRegion> spot = FindPlanetRegion(SolarImage({umbra}), kDisk, {});
  ASSERT_TRUE(spot);
  EXPECT_LE(std::hypot(spot->column - umbra.column, spot->row - umbra.row), umbra.radius - 1);
  // Asking for the planet's darkness leaves it out.
  EXPECT_FALSE(FindPlanetRegion(SolarImage({umbra}), kDisk, {.least_darkness = 0.8}));
}

TEST(PlanetSearch, NothingWithoutADarkRegionOnTheDiskOrInsideTheMargin) {
  EXPECT_FALSE(FindPlanetRegion(SolarImage({}), kDisk, {}));
  IntArrayList flat(100, 96);
  for (int row = 0; row < 96; ++row)
    for (int column = 0; column < 100; ++column) flat.SetValue(column, row, 500);
  EXPECT_FALSE(FindPlanetRegion(flat, kDisk, {}));
  // Black everywhere: no brightness to compare with.
  EXPECT_FALSE(FindPlanetRegion(IntArrayList(100, 96), kDisk, {}));
  // A planet 4 pixels from the limb is left out with a margin of 8, and so
  // is one half off the disk: the sky beyond the limb does not count.
  const Dark near_limb{52.3 + 36, 47.6, 2, 0.03};
  EXPECT_TRUE(FindPlanetRegion(SolarImage({near_limb}), kDisk, {}));
  EXPECT_FALSE(FindPlanetRegion(SolarImage({near_limb}), kDisk, {.limb_margin_px = 8}));
  const Dark half_off{52.3, 47.6 - 40, 3, 0.03};
  EXPECT_FALSE(FindPlanetRegion(SolarImage({half_off}), kDisk, {.limb_margin_px = 4}));
}

TEST(PlanetSearch, EqualRegionsGiveTheUpperThenTheLeftOne) {
  const IntArrayList upper = SolarImage({{40, 40, 2, 0.0}, {64, 40, 2, 0.0}, {52, 60, 2, 0.0}}, 0);
  const std::optional<PlanetRegion> found = FindPlanetRegion(upper, kDisk, {});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->row, 40);
  EXPECT_EQ(found->column, 40);
}

TEST(PlanetSearch, RefusesAbsurdDisks) {
  const IntArrayList image = SolarImage({{52, 48, 3, 0.03}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const SolarDisk& disk : {SolarDisk{nan, 47.6, 40}, SolarDisk{52.3, inf, 40}, SolarDisk{52.3, 47.6, nan},
                                SolarDisk{52.3, 47.6, 3}, SolarDisk{52.3, 47.6, 2e6}, SolarDisk{-1e7, 47.6, 40},
                                SolarDisk{500, 500, 40}})
    EXPECT_FALSE(FindPlanetRegion(image, disk, {})) << disk.centre_column << " " << disk.centre_row << " " << disk.radius;
  EXPECT_FALSE(FindPlanetRegion(image, kDisk, {.region_half_width = -1}));
  EXPECT_FALSE(FindPlanetRegion(image, kDisk, {.limb_margin_px = nan}));
}

}  // namespace
}  // namespace ombra
