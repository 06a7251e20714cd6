#pragma once
// The palette index of each pixel value of a rendered image.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ombra {

// The palette index of a pixel value: offset below MapLow, top above
// MapLow + MapRange, offset + round((p - MapLow) / MapRange * (top - offset))
// between; every value gives the offset when MapRange is 0. The formula
// rises with p, so it is evaluated only to find where each index starts;
// pixels are then mapped with integers alone, through a table over the
// values the image holds when that span is not too wide.
class PaletteMapper {
 public:
  // Values from map_low to map_low + map_range run over the indices offset
  // to top; lowest..highest is the span of the values that will be mapped.
  PaletteMapper(std::int32_t map_low, std::int64_t map_range, std::int32_t offset, std::int32_t top,
                std::int32_t lowest, std::int32_t highest);

  // Maps count pixel values, each within the span, to palette indices.
  void MapRow(const std::int32_t* pixels, int count, std::uint8_t* out) const;
  // out[i] = the index of value first + i, for count values: a table for
  // values of any span.
  void FillIndices(std::int64_t first, std::size_t count, std::uint8_t* out) const;

 private:
  // From `first` on (up to the next one), values take `index`.
  struct Boundary {
    std::int64_t first;
    std::uint8_t index;
  };

  std::int64_t Step(std::int64_t d) const;
  // The smallest d in 0..range whose step is at least `step`.
  std::int64_t FirstWithStep(std::int32_t step) const;
  std::uint8_t IndexOf(std::int64_t p) const;

  std::int64_t low_;
  std::int64_t range_;
  std::int32_t offset_;
  std::int32_t top_;
  std::int32_t lowest_;
  std::vector<Boundary> boundaries_;  // rising; the first starts below every value
  std::vector<std::uint8_t> table_;   // by value - lowest; empty for a span too wide
};

}  // namespace ombra
