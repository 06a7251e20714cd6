/*
 * Bins values by shifting them right and keeps the exact count, sum and sum of squares beside the
 * bins. Values arrive either as arrays through AddValues or pre-counted through AddSums and
 * AddBinCounts. Mode, mean and deviation are read from these.
 */
#include "imagefiles/histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ombra {

// The width is rounded down to a power of two and kept as its shift: 256 gives 8, 300 gives 256
// and so 8, and 0 or less gives 1 and so 0.
Histogram::Histogram(std::int32_t bin_count, std::int32_t bin_width)
    : Bins(static_cast<std::size_t>(std::max(bin_count, 1)), 0),
      LastBin(std::max(bin_count, 1) - 1),
      bin_shift_(std::countr_zero(std::bit_floor(static_cast<std::uint32_t>(std::max(bin_width, 1))))) {}

void Histogram::Clear() {
  std::fill(Bins.begin(), Bins.end(), 0);
  sum_ = 0;
  sum_squares_ = 0;
  ValueCount = 0;
}

void Histogram::AddValues(const std::int32_t* values, std::size_t count) {
  // Neighbouring pixels often share a bin: four interleaved partial counts
  // keep the increments independent. Sums are kept in locals so the loop
  // runs in registers.
  constexpr std::size_t kWays = 4;
  const std::size_t bin_count = Bins.size();
  std::vector<std::int32_t> partial(kWays * bin_count, 0);
  std::int64_t sum = 0;
  unsigned __int128 sum_squares = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t v = values[i] < 0 ? 0 : values[i];
    ++partial[(i % kWays) * bin_count + static_cast<std::size_t>(BinOf(values[i]))];
    sum += v;
    // v is at most 2^31 - 1, so its square stays below 2^62 and fits the 64-bit product.
    sum_squares += static_cast<std::uint64_t>(v * v);
  }
  for (std::size_t way = 0; way < kWays; ++way) {
    for (std::size_t bin = 0; bin < bin_count; ++bin) Bins[bin] += partial[way * bin_count + bin];
  }
  sum_ += sum;
  sum_squares_ += sum_squares;
  ValueCount += static_cast<std::int32_t>(count);
}

// Touches no bin; the bin counts of the same values arrive through AddBinCounts.
void Histogram::AddSums(std::int32_t count, std::uint64_t sum, unsigned __int128 sum_squares) {
  ValueCount += count;
  sum_ += static_cast<std::int64_t>(sum);
  sum_squares_ += sum_squares;
}

void Histogram::AddBinCounts(const std::vector<std::uint32_t>& bin_counts) {
  for (std::size_t bin = 0; bin < Bins.size() && bin < bin_counts.size(); ++bin) {
    Bins[bin] += static_cast<std::int32_t>(bin_counts[bin]);
  }
}

HistogramMode Histogram::Mode() const {
  HistogramMode mode;
  for (std::int32_t i = 0; i <= LastBin; ++i) {
    if (Bins[i] > mode.count) mode = {i, Bins[i]};
  }
  return mode;
}

std::int32_t Histogram::FirstEmptyAboveMode() const {
  for (std::int32_t i = Mode().bin + 1; i <= LastBin; ++i) {
    if (Bins[i] == 0) return i;
  }
  return LastBin;
}

long double Histogram::Mean() const { return ValueCount == 0 ? 0 : Sum() / ValueCount; }

long double Histogram::StdDev() const {
  if (ValueCount < 2) return 0;
  // For values 1 and 3: (10 - 16 / 2) / 1 = 2, so the deviation is about 1.414.
  const long double variance = (SumSquares() - Sum() * Sum() / ValueCount) / (ValueCount - 1);
  return variance > 0 ? std::sqrt(variance) : 0;
}

}  // namespace ombra
