/*
 * Builds the bytes of a 16-bit FITS solar image: pixels within 45 of (50, 50) are 1000, others 0,
 * and the planet's pixel is 100 whether or not it lies on the disk.
 */
#include "sun_image.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "../imagefiles/fits_fixtures.h"

namespace ombra::test {

std::string SunFits(int width, int height, const std::string& header_radius) {
  std::vector<std::int16_t> values;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const bool on_disk = std::hypot(column - 50, row - 50) <= 45;
      values.push_back(column == kPlanetColumn && row == kPlanetRow ? 100 : on_disk ? 1000 : 0);
    }
  }
  // The X centre card is the height minus 50, which equals the drawn centre's column only when the
  // height is 100.
  return FitsBytes(ImageCards(16, width, height,
                              {Card("FNDLMBXC", std::to_string(height - 50)), Card("FNDLMBYC", "50"),
                               Card("FNDLMBMA", header_radius), Card("DATE-OBS", "'2004/06/08'"),
                               Card("TIME-OBS", "'05:12:30'")}),
                   Int16Data(values));
}

}  // namespace ombra::test
