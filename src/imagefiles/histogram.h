#pragma once
// HistogramObj: counts of pixel values in equal bins, with the sums from
// which the FITS reader takes the mean and standard deviation that choose
// the displayed range of values.

#include <cstdint>
#include <vector>

namespace ombra {

struct HistogramMode {
  std::int32_t bin = 0;
  std::int32_t count = 0;
};

class HistogramObj {
 public:
  // bin_count bins of bin_width pixel-value units each (both at least 1).
  HistogramObj(std::int32_t bin_count, std::int32_t bin_width);

  void Clear();
  // A negative value counts as 0; values past the last bin land in it.
  void Add(std::int32_t x) {
    const std::int64_t v = x < 0 ? 0 : x;
    const std::int64_t bin = v / bin_width_;
    ++Bins[bin > LastBin ? LastBin : bin];
    sum_ += v;
    sum_squares_ += static_cast<unsigned __int128>(v * v);
    ++ValueCount;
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
  std::int32_t BinWidth() const { return bin_width_; }

  std::vector<std::int32_t> Bins;
  std::int32_t LastBin;
  std::int32_t ValueCount = 0;

 private:
  std::int32_t bin_width_;
  // The sums are kept exactly as integers; they are read as extended reals.
  std::int64_t sum_ = 0;
  unsigned __int128 sum_squares_ = 0;
};

}  // namespace ombra
