#include "measure/planet_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ombra {
namespace {

// A disk larger than this is no image's: refused rather than looped over.
constexpr double kLargestRadius = 1e6;
constexpr double kSmallestRadius = 4;
// The profile is taken from at most about this many pixels along a radius.
constexpr double kProfileSteps = 200;

// The pixels of the image that the disk covers, as a window of the image.
struct Window {
  int first_column, last_column, first_row, last_row;
  int Width() const { return last_column - first_column + 1; }
  int Height() const { return last_row - first_row + 1; }
};

// The quiet Sun's brightness by ring: each ring's value is the median of
// the group of rings it was pooled into.
class RadialProfile {
 public:
  RadialProfile(const IntArrayList& pixels, const SolarDisk& disk, const Window& window) {
    step_ = std::max(1, static_cast<int>(disk.radius / kProfileSteps));
    const int rings = static_cast<int>(disk.radius / step_) + 1;
    std::vector<std::vector<std::int32_t>> samples(rings);
    std::size_t total = 0;
    for (int row = window.first_row; row <= window.last_row; ++row) {
      if (row % step_ != 0) continue;
      const std::int32_t* values = pixels.RowData(row);
      for (int column = window.first_column; column <= window.last_column; ++column) {
        if (column % step_ != 0) continue;
        const double r = std::hypot(column - disk.centre_column, row - disk.centre_row);
        if (r > disk.radius) continue;
        samples[static_cast<std::size_t>(r / step_)].push_back(values[column]);
        ++total;
      }
    }
    // Each group holds at least a twenty-fifth of the samples, so that a
    // planet at the centre covers only a small part of the middle group; a
    // short last group joins the one before it.
    const std::size_t least = std::max<std::size_t>(32, total / 25);
    std::vector<std::pair<int, int>> groups;  // first and last ring
    std::size_t count = 0;
    for (int ring = 0; ring < rings; ++ring) {
      if (count == 0) groups.push_back({ring, ring});
      groups.back().second = ring;
      count += samples[ring].size();
      if (count >= least) count = 0;
    }
    if (count != 0 && groups.size() > 1) {
      groups[groups.size() - 2].second = groups.back().second;
      groups.pop_back();
    }
    value_.assign(rings, 0);
    for (const auto& [first, last] : groups) {
      std::vector<std::int32_t> pooled;
      for (int ring = first; ring <= last; ++ring) pooled.insert(pooled.end(), samples[ring].begin(), samples[ring].end());
      if (pooled.empty()) continue;
      auto middle = pooled.begin() + static_cast<std::ptrdiff_t>(pooled.size() / 2);
      std::nth_element(pooled.begin(), middle, pooled.end());
      std::fill(value_.begin() + first, value_.begin() + last + 1, static_cast<double>(*middle));
    }
  }
  // 0 where the disk is black: no darkness can be told there.
  double At(double r) const { return value_[std::min(value_.size() - 1, static_cast<std::size_t>(r / step_))]; }

 private:
  int step_ = 1;
  std::vector<double> value_;
};

bool Usable(const SolarDisk& disk) {
  return std::isfinite(disk.centre_column) && std::isfinite(disk.centre_row) && std::isfinite(disk.radius) &&
         disk.radius >= kSmallestRadius && disk.radius <= kLargestRadius &&
         std::abs(disk.centre_column) <= kLargestRadius && std::abs(disk.centre_row) <= kLargestRadius;
}

}  // namespace

std::optional<PlanetRegion> FindPlanetRegion(const IntArrayList& pixels, const SolarDisk& disk,
                                             const PlanetSearchParams& params) {
  if (!Usable(disk) || params.region_half_width < 0 || !std::isfinite(params.limb_margin_px)) return std::nullopt;
  const Window window{
      std::max(0, static_cast<int>(std::floor(disk.centre_column - disk.radius))),
      std::min(pixels.Columns() - 1, static_cast<int>(std::ceil(disk.centre_column + disk.radius))),
      std::max(0, static_cast<int>(std::floor(disk.centre_row - disk.radius))),
      std::min(pixels.Rows() - 1, static_cast<int>(std::ceil(disk.centre_row + disk.radius)))};
  if (window.Width() <= 0 || window.Height() <= 0) return std::nullopt;

  // Darkness of every disk pixel in the window; NaN off the disk.
  const RadialProfile profile(pixels, disk, window);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> darkness(static_cast<std::size_t>(window.Width()) * window.Height(), nan);
  auto at = [&](int column, int row) -> double& {
    return darkness[static_cast<std::size_t>(row - window.first_row) * window.Width() + (column - window.first_column)];
  };
  for (int row = window.first_row; row <= window.last_row; ++row) {
    const std::int32_t* values = pixels.RowData(row);
    for (int column = window.first_column; column <= window.last_column; ++column) {
      const double r = std::hypot(column - disk.centre_column, row - disk.centre_row);
      if (r > disk.radius) continue;
      const double quiet = profile.At(r);
      at(column, row) = quiet > 0 ? 1 - values[column] / quiet : 0;
    }
  }

  // The region of greatest mean darkness among those centred far enough inside.
  const int k = params.region_half_width;
  const double reach = disk.radius - params.limb_margin_px;
  std::optional<PlanetRegion> best;
  for (int row = window.first_row; row <= window.last_row; ++row) {
    for (int column = window.first_column; column <= window.last_column; ++column) {
      if (std::hypot(column - disk.centre_column, row - disk.centre_row) > reach) continue;
      double sum = 0;
      int count = 0;
      for (int r = std::max(row - k, window.first_row); r <= std::min(row + k, window.last_row); ++r) {
        for (int c = std::max(column - k, window.first_column); c <= std::min(column + k, window.last_column); ++c) {
          const double d = at(c, r);
          if (std::isnan(d)) continue;
          sum += d;
          ++count;
        }
      }
      if (count == 0) continue;
      const double mean = sum / count;
      if (!best || mean > best->darkness) best = PlanetRegion{column, row, mean};
    }
  }
  if (!best || !(best->darkness >= params.least_darkness)) return std::nullopt;
  return best;
}

}  // namespace ombra
