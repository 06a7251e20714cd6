#pragma once
// The spot parameters shared by the whole program: the size of the box in
// which the planet's darkest pixel is sought, the radius of the centroid
// around it, and a sky border carried with them. They come from the options
// at start-up and from the planet when a dataset is run.

#include <array>
#include <cstdint>

namespace ombra {

struct SpotParams {
  std::int8_t SearchHalfWidth = 8;  // display pixels; also the spot marker's half side
  std::int8_t CentroidRadius = 7;   // image pixels
  std::int8_t SkyBorder = 0;        // carried, never used to locate a spot
};

// From the options' three box bytes (each a signed byte).
SpotParams SpotParamsFromBox(const std::array<std::uint8_t, 3>& box);

// Venus (planet code 1) 12, 10, 0; Mercury (2) 6, 5, 0; any other code
// keeps `current`.
SpotParams SpotParamsForPlanet(int planet_code, SpotParams current);

}  // namespace ombra
