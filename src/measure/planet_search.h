#pragma once
// Finding the planet on a solar image without a click: the darkest region
// of the solar disk once the limb darkening is divided out. The headless
// measuring uses it to choose where a student would have clicked; the
// spot itself is then located by the program's own centroid.

#include <optional>

#include "foundation/int_array_list.h"

namespace ombra {

// The solar disk in image pixels: column and row of the centre (rows
// counted downward), radius.
struct SolarDisk {
  double centre_column = 0;
  double centre_row = 0;
  double radius = 0;
};

struct PlanetSearchParams {
  // The region is (2 half_width + 1)^2 pixels: 1 keeps even a small,
  // blurred Mercury darker than a sunspot's umbra on average.
  int region_half_width = 1;
  // The region's centre lies at least this far inside the limb, pixels;
  // the caller sets it so that the centroid's search box stays on the disk
  // (off the disk the dark sky would outweigh the planet).
  double limb_margin_px = 0;
  // Mean darkness the region must reach: the planet's disk is about 0.98
  // dark, a sunspot's umbra 0.65, the photosphere's noise a few hundredths.
  double least_darkness = 0.5;
};

struct PlanetRegion {
  int column = 0;        // centre of the region, image pixels
  int row = 0;
  double darkness = 0;   // mean of 1 - value / quiet-Sun value over the region
};

// The darkest region whose centre lies within the disk's radius less the
// margin. The quiet Sun's brightness at each distance from the centre is
// the median of the disk's pixels in rings around the centre, the rings
// pooled so that each holds at least a twenty-fifth of the disk (the planet
// then covers only a small part of any pool). Among regions equally dark the
// first in rows from the top, columns from the left wins. Nothing when the
// disk is absurd (not finite, under 4 pixels in radius) or no region is
// dark enough.
std::optional<PlanetRegion> FindPlanetRegion(const IntArrayList& pixels, const SolarDisk& disk,
                                             const PlanetSearchParams& params);

}  // namespace ombra
