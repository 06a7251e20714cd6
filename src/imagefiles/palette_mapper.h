#pragma once
// The palette index of each pixel value of a rendered image.

#include <cstdint>
#include <vector>

namespace ombra {

// The palette index of a pixel value: offset below MapLow, top above
// MapLow + MapRange, offset + round((p - MapLow) / MapRange * (top - offset))
// between; every value gives the offset when MapRange is 0. The formula
// rises with p, so it is evaluated only to find where each index starts;
// pixels are then mapped with integers alone (a table for usual ranges).
class PaletteMapper {
 public:
  // Values from map_low to map_low + map_range run over the indices offset to top.
  PaletteMapper(std::int32_t map_low, std::int64_t map_range, std::int32_t offset, std::int32_t top);

  // Maps one row of pixel values to palette indices; gives the row's largest value.
  std::int32_t MapRow(const std::int32_t* pixels, int count, std::uint8_t* out) const;

 private:
  std::int64_t Step(std::int64_t d) const;
  // The smallest d in 0..range whose step is at least `step`.
  std::int64_t FirstWithStep(std::int32_t step) const;

  std::int64_t low_;
  std::int64_t range_;
  std::int32_t offset_;
  std::int32_t top_;
  std::vector<std::int64_t> starts_;  // starts_[k]: first d of index offset + k + 1
  std::vector<std::uint8_t> table_;   // by d + 1, with one entry below and one above the range
};

}  // namespace ombra
