#pragma once
// A small solar image for the measuring windows: a disk of radius 45 at
// (50, 50), 1000 inside and 0 outside, with the planet as one dark pixel.

#include <string>

namespace ombra::test {

inline constexpr int kPlanetColumn = 70;
inline constexpr int kPlanetRow = 40;

// The FITS bytes. Width and height other than 100 make an image for the
// "later images" case; the header's radius may differ from the drawn one.
std::string SunFits(int width = 100, int height = 100, const std::string& header_radius = "45");

}  // namespace ombra::test
