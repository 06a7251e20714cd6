#include "imagefiles/palette_mapper.h"

#include <algorithm>
#include <limits>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr std::int64_t kMaxTableRange = 65535;  // widest range mapped through a table

}  // namespace

PaletteMapper::PaletteMapper(std::int32_t map_low, std::int64_t map_range, std::int32_t offset, std::int32_t top)
    : low_(map_low), range_(map_range), offset_(offset), top_(top) {
  if (range_ > 0 && top_ > offset_) {
    for (std::int32_t step = 1; step <= top_ - offset_; ++step) starts_.push_back(FirstWithStep(step));
  }
  if (range_ >= 0 && range_ <= kMaxTableRange) {
    // A range of 0 leaves every entry at the offset.
    table_.assign(static_cast<std::size_t>(range_) + 3, static_cast<std::uint8_t>(offset_));
    for (std::size_t step = 0; step < starts_.size(); ++step) {
      std::fill(table_.begin() + 1 + starts_[step], table_.end() - 1, static_cast<std::uint8_t>(offset_ + step + 1));
    }
    if (range_ > 0) table_.back() = static_cast<std::uint8_t>(top_);
  }
}

std::int32_t PaletteMapper::MapRow(const std::int32_t* pixels, int count, std::uint8_t* out) const {
  // Locals: stores through `out` may alias any member as far as the compiler knows.
  const std::int64_t low = low_, range = range_;
  std::int32_t largest = std::numeric_limits<std::int32_t>::min();
  if (!table_.empty()) {
    const std::uint8_t* table = table_.data();
    for (int i = 0; i < count; ++i) {
      largest = std::max(largest, pixels[i]);
      out[i] = table[std::clamp<std::int64_t>(std::int64_t{pixels[i]} - low + 1, 0, range + 2)];
    }
    return largest;
  }
  // A negative range, or one too wide for a table.
  const auto offset = static_cast<std::uint8_t>(offset_), top = static_cast<std::uint8_t>(top_);
  for (int i = 0; i < count; ++i) {
    largest = std::max(largest, pixels[i]);
    const std::int64_t d = std::int64_t{pixels[i]} - low;
    if (d < 0) {
      out[i] = offset;
    } else if (d > range) {
      out[i] = top;
    } else {
      out[i] = static_cast<std::uint8_t>(offset + (std::upper_bound(starts_.begin(), starts_.end(), d) - starts_.begin()));
    }
  }
  return largest;
}

std::int64_t PaletteMapper::Step(std::int64_t d) const {
  return RoundHalfEven(static_cast<long double>(d) / range_ * (top_ - offset_));
}

std::int64_t PaletteMapper::FirstWithStep(std::int32_t step) const {
  std::int64_t low = 0, high = range_;
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (Step(mid) >= step) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

}  // namespace ombra
