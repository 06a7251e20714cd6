#pragma once
// Histogram: counts of pixel values in equal bins, with the sums from
// which the FITS reader takes the mean and standard deviation that choose
// the displayed range of values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ombra {

struct HistogramMode {
  std::int32_t bin = 0;
  std::int32_t count = 0;
};

class Histogram {
 public:
  // bin_count bins (at least 1) of bin_width pixel-value units each; the
  // width is a power of two (the reader uses 1 and 256), so a bin is a shift away.
  Histogram(std::int32_t bin_count, std::int32_t bin_width);

  void Clear();
  // A negative value counts as 0; values past the last bin land in it.
  void Add(std::int32_t x) { AddValues(&x, 1); }
  // Adds count values, as many calls of Add would.
  void AddValues(const std::int32_t* values, std::size_t count);
  // Adds values counted elsewhere in two steps: their count, sum and sum of
  // squares (negatives counted as 0), then how many fell in each bin.
  void AddSums(std::int32_t count, std::uint64_t sum, unsigned __int128 sum_squares);
  void AddBinCounts(const std::vector<std::uint32_t>& bin_counts);
  // The bin of value x.
  std::int32_t BinOf(std::int32_t x) const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::max(x, 0) >> bin_shift_, LastBin));
  }

  // The fullest bin, the lowest on a tie; bin 0 with count 0 when all are empty.
  HistogramMode Mode() const;
  // The first empty bin above the mode; LastBin when there is none.
  std::int32_t FirstEmptyAboveMode() const;
  // Sum / ValueCount; 0 when nothing was added.
  long double Mean() const;
  // Sample standard deviation; 0 with fewer than two values, and never the
  // root of a negative rounding residue.
  long double StdDev() const;
  long double Sum() const { return static_cast<long double>(sum_); }
  long double SumSquares() const { return static_cast<long double>(sum_squares_); }
  std::int32_t BinWidth() const { return std::int32_t{1} << bin_shift_; }

  std::vector<std::int32_t> Bins;
  std::int32_t LastBin;
  std::int32_t ValueCount = 0;

 private:
  int bin_shift_;
  // The sums are kept exactly as integers; they are read as extended reals.
  std::int64_t sum_ = 0;
  unsigned __int128 sum_squares_ = 0;
};

}  // namespace ombra
