#include "imagefiles/histogram.h"

#include <algorithm>
#include <cmath>

namespace ombra {

HistogramObj::HistogramObj(std::int32_t bin_count, std::int32_t bin_width)
    : Bins(static_cast<std::size_t>(std::max(bin_count, 1)), 0),
      LastBin(std::max(bin_count, 1) - 1),
      bin_width_(std::max(bin_width, 1)) {}

void HistogramObj::Clear() {
  std::fill(Bins.begin(), Bins.end(), 0);
  sum_ = 0;
  sum_squares_ = 0;
  ValueCount = 0;
}

HistogramMode HistogramObj::Mode() const {
  HistogramMode mode;
  for (std::int32_t i = 0; i <= LastBin; ++i) {
    if (Bins[i] > mode.count) mode = {i, Bins[i]};
  }
  return mode;
}

std::int32_t HistogramObj::FirstEmptyAboveMode() const {
  for (std::int32_t i = Mode().bin + 1; i <= LastBin; ++i) {
    if (Bins[i] == 0) return i;
  }
  return LastBin;
}

long double HistogramObj::Mean() const { return ValueCount == 0 ? 0 : Sum() / ValueCount; }

long double HistogramObj::StdDev() const {
  if (ValueCount < 2) return 0;
  const long double variance = (SumSquares() - Sum() * Sum() / ValueCount) / (ValueCount - 1);
  return variance > 0 ? std::sqrt(variance) : 0;
}

}  // namespace ombra
