/*
 * Builds SpotParams from the options' three bytes or from fixed per-planet values.
 */
#include "measure/spot_params.h"

namespace ombra {

SpotParams SpotParamsFromBox(const std::array<std::uint8_t, 3>& box) {
  // Each byte is read as signed: 200 becomes -56.
  return SpotParams{static_cast<std::int8_t>(box[0]), static_cast<std::int8_t>(box[1]),
                    static_cast<std::int8_t>(box[2])};
}

SpotParams SpotParamsForPlanet(int planet_code, SpotParams current) {
  switch (planet_code) {
    case 1:
      return SpotParams{12, 10, 0};
    case 2:
      return SpotParams{6, 5, 0};
    default:
      return current;
  }
}

}  // namespace ombra
