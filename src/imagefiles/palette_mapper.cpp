#include "imagefiles/palette_mapper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/math_std.h"
#include "imagefiles/pixel_scan.h"

namespace ombra {
namespace {

constexpr std::int64_t kMaxTableSpan = std::int64_t{1} << 20;  // widest span mapped through a table

}  // namespace

PaletteMapper::PaletteMapper(std::int32_t map_low, std::int64_t map_range, std::int32_t offset, std::int32_t top,
                             std::int32_t lowest, std::int32_t highest)
    : low_(map_low), range_(map_range), offset_(offset), top_(top), lowest_(lowest) {
  boundaries_.push_back({std::numeric_limits<std::int64_t>::min(), static_cast<std::uint8_t>(offset_)});
  // A range of 0 leaves every value at the offset.
  if (range_ > 0 && top_ > offset_) {
    for (std::int32_t step = 1; step <= top_ - offset_; ++step) {
      boundaries_.push_back({low_ + FirstWithStep(step), static_cast<std::uint8_t>(offset_ + step)});
    }
  }
  // Above the range (and, for a negative range, from MapLow on) comes the top.
  if (range_ != 0) boundaries_.push_back({low_ + std::max<std::int64_t>(range_ + 1, 0), static_cast<std::uint8_t>(top_)});

  const std::int64_t span = std::int64_t{highest} - lowest + 1;
  if (span < 1 || span > kMaxTableSpan) return;
  table_.resize(static_cast<std::size_t>(span));
  FillIndices(lowest, table_.size(), table_.data());
}

void PaletteMapper::FillIndices(std::int64_t first, std::size_t count, std::uint8_t* out) const {
  const std::int64_t end = first + static_cast<std::int64_t>(count);
  for (std::size_t i = 0; i < boundaries_.size(); ++i) {
    const std::int64_t from = std::max(boundaries_[i].first, first);
    const std::int64_t to = i + 1 < boundaries_.size() ? std::min(boundaries_[i + 1].first, end) : end;
    if (from < to) std::fill(out + (from - first), out + (to - first), boundaries_[i].index);
  }
}

void PaletteMapper::MapRow(const std::int32_t* pixels, int count, std::uint8_t* out) const {
  if (!table_.empty()) {
    LookUpBytes(pixels, static_cast<std::size_t>(count), table_.data(), lowest_, out);
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = IndexOf(pixels[i]);
}

std::uint8_t PaletteMapper::IndexOf(std::int64_t p) const {
  const auto after = std::upper_bound(boundaries_.begin(), boundaries_.end(), p,
                                      [](std::int64_t value, const Boundary& b) { return value < b.first; });
  return std::prev(after)->index;
}

std::int64_t PaletteMapper::Step(std::int64_t d) const {
  return RoundHalfEven(static_cast<long double>(d) / range_ * (top_ - offset_));
}

std::int64_t PaletteMapper::FirstWithStep(std::int32_t step) const {
  // Exactly, the step starts at (step - 1/2) * range / (top - offset); the
  // formula's rounding moves it by a value at most. The search starts from a
  // few values around there when they bracket the start, from the whole range otherwise.
  const auto guess = static_cast<std::int64_t>(std::ceil((step - 0.5L) * range_ / (top_ - offset_)));
  std::int64_t low = std::clamp<std::int64_t>(guess - 2, 0, range_);
  std::int64_t high = std::clamp<std::int64_t>(guess + 2, 0, range_);
  if (!((low == 0 || Step(low - 1) < step) && Step(high) >= step)) {
    low = 0;
    high = range_;
  }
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
