#include "imagefiles/fits_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "imagefiles/fits_card.h"
#include "imagefiles/pixel_scan.h"

namespace ombra {
namespace {

constexpr std::int32_t kHistogramBins = 256;
constexpr std::int32_t kByteBinWidth = 1;    // BITPIX 8
constexpr std::int32_t kWordBinWidth = 256;  // every other BITPIX
constexpr std::size_t kReadSize = kFitsBlockSize * 16;  // data are read this many bytes at a time

// Nearest 32-bit integer, halves to even; nothing when out of range or not a number.
std::optional<std::int32_t> RoundToPixel(long double x) {
  const long double r = std::rint(x);
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(r);
}

// A big-endian value of type T.
template <typename T>
T BigEndian(const std::uint8_t* p) {
  using Bits = std::conditional_t<sizeof(T) == 1, std::uint8_t,
               std::conditional_t<sizeof(T) == 2, std::uint16_t,
               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits;
  std::memcpy(&bits, p, sizeof bits);
  if constexpr (sizeof(T) == 2) bits = __builtin_bswap16(bits);
  if constexpr (sizeof(T) == 4) bits = __builtin_bswap32(bits);
  if constexpr (sizeof(T) == 8) bits = __builtin_bswap64(bits);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Turns stored values into pixel values: round(v * BSCALE + BZERO) for
// integers, round(v) for IEEE reals. When BSCALE is 1 and BZERO a whole
// number the sum is exact in integers, which is much faster and equal.
class PixelConverter {
 public:
  explicit PixelConverter(const FitsKeywordValues& k) : scale_(k.BScale), zero_(k.BZero) {
    constexpr long double kExactLimit = 9007199254740992.0L;  // 2^53
    integral_ = scale_ == 1.0L && zero_ == std::trunc(zero_) && std::fabs(zero_) < kExactLimit;
    if (integral_) offset_ = static_cast<std::int64_t>(zero_);
  }

  // The whole-number BZERO when every value of type T plus it is a 32-bit
  // pixel value, so no conversion can fail.
  template <typename T>
  std::optional<std::int32_t> SafeOffset() const {
    if (!integral_) return std::nullopt;
    const std::int64_t lowest = std::int64_t{std::numeric_limits<T>::min()} + offset_;
    const std::int64_t highest = std::int64_t{std::numeric_limits<T>::max()} + offset_;
    if (lowest < std::numeric_limits<std::int32_t>::min() || highest > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(offset_);
  }

  template <typename T>
  std::optional<std::int32_t> operator()(T v) const {
    if constexpr (std::is_floating_point_v<T>) {
      return RoundToPixel(v);
    } else if (integral_) {
      const std::int64_t p = std::int64_t{v} + offset_;
      if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(p);
    } else {
      return RoundToPixel(v * scale_ + zero_);
    }
  }

 private:
  long double scale_;
  long double zero_;
  bool integral_ = false;
  std::int64_t offset_ = 0;
};

// The offset from stored to pixel values when the stored values are kept
// (8- and 16-bit images with a suitable whole BZERO).
std::optional<std::int32_t> StoredOffset(const FitsKeywordValues& k) {
  if (k.BlankGiven) return std::nullopt;  // undefined pixels are told value by value
  const PixelConverter convert(k);
  std::optional<std::int32_t> offset;
  if (k.BitPix == 8) offset = convert.SafeOffset<std::uint8_t>();
  // Words are binned by their high byte, which needs an offset of whole bins.
  if (k.BitPix == 16) offset = convert.SafeOffset<std::int16_t>();
  if (k.BitPix == 16 && offset && *offset % kWordBinWidth != 0) offset.reset();
  if (offset && std::abs(*offset) > kScanOffsetLimit) offset.reset();
  return offset;
}

// Calls piece(row, first, count) for each run of the pixels first..first+n-1
// that lies in one row.
template <typename Piece>
void ForEachRowPiece(std::int64_t first, std::int64_t n, std::int32_t width, Piece piece) {
  while (n > 0) {
    const std::int64_t row = first / width;
    const std::int64_t count = std::min(n, (row + 1) * width - first);
    piece(static_cast<std::size_t>(row), first, count);
    first += count;
    n -= count;
  }
}

// Reads the stored values into data.rows.stored and scans each step as it
// comes in: pixel values, row highs, sums and the byte tally. Gives the
// count of values read.
std::int64_t ReadStored(std::FILE* file, std::size_t size, std::int32_t offset, FitsPixels& data) {
  IntArrayList& pixels = *data.values;
  const std::int32_t width = pixels.Columns();
  const std::int64_t count = std::int64_t{width} * pixels.Rows();
  StoredValues& stored = data.rows.stored;
  stored.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(count) * size);
  stored.size = size;
  stored.offset = offset;
  const auto step = static_cast<std::int64_t>(kReadSize / size);
  ScanTotals totals;
  ByteTally tally;
  std::int64_t read = 0;
  while (read < count) {
    std::uint8_t* bytes = stored.bytes.get() + static_cast<std::size_t>(read) * size;
    const std::int64_t wanted = std::min(step, count - read);
    const auto n = static_cast<std::int64_t>(std::fread(bytes, 1, static_cast<std::size_t>(wanted) * size, file) / size);
    ForEachRowPiece(read, n, width, [&](std::size_t row, std::int64_t first, std::int64_t values) {
      const std::uint8_t* from = stored.bytes.get() + static_cast<std::size_t>(first) * size;
      std::int32_t* to = pixels.RowData(0) + first;
      const auto n_values = static_cast<std::size_t>(values);
      const std::int32_t high = size == 1 ? ScanStoredBytes(from, n_values, offset, to, totals)
                                          : ScanStoredWords(from, n_values, offset, to, totals);
      data.rows.highs[row] = std::max(data.rows.highs[row], high);
    });
    if (size == 1) {
      TallyStoredBytes(bytes, static_cast<std::size_t>(n), tally);
    } else {
      TallyStoredWords(bytes, static_cast<std::size_t>(n), tally);
    }
    read += n;
    if (n < wanted) break;
  }
  stored.rows = static_cast<std::int32_t>(read / width);
  if (read > 0) {
    data.min_value = std::min(data.min_value, totals.lowest);
    data.max_value = std::max(data.max_value, totals.highest);
  }
  Histogram& histogram = *data.histogram;
  histogram.AddSums(static_cast<std::int32_t>(read), totals.sum, totals.sum_squares);
  std::vector<std::uint32_t> bin_counts(histogram.Bins.size(), 0);
  for (int byte = 0; byte < 256; ++byte) {
    // A byte value, or the high byte of a word with an offset of whole
    // bins, decides the bin: that of the lowest pixel value it stands for.
    const std::int32_t value = (size == 1 ? byte : 256 * static_cast<std::int8_t>(byte)) + offset;
    bin_counts[static_cast<std::size_t>(histogram.BinOf(value))] += tally.Count(static_cast<std::size_t>(byte));
  }
  histogram.AddBinCounts(bin_counts);
  return read;
}

// Reads and converts the values one by one into the pixel table, the
// statistics and the row highs. Gives the count of values read.
std::int64_t ReadConverted(std::FILE* file, const FitsKeywordValues& keywords, FitsPixels& data) {
  const PixelConverter convert(keywords);
  const std::size_t value_size = static_cast<std::size_t>(std::abs(keywords.BitPix)) / 8;
  IntArrayList& pixels = *data.values;
  const std::int32_t width = pixels.Columns();
  const std::int64_t count = std::int64_t{width} * pixels.Rows();
  std::vector<std::uint8_t> buffer(kReadSize);
  std::vector<std::int32_t> defined;  // the defined values of a step that has undefined ones
  std::int32_t* out = pixels.RowData(0);  // rows are contiguous
  std::int64_t read = 0;

  // Takes n values of type T from the buffer; false when an error ends the reading.
  auto take = [&]<typename T>(const std::uint8_t* bytes, std::size_t n) {
    // A value of 16 or 32 bits that does not convert becomes 0; any other error ends the reading.
    constexpr bool kZeroOnFailure = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>;
    std::int32_t* first = out + read;
    std::size_t taken = 0;
    std::int32_t undefined = 0;
    bool going_on = true;
    for (; taken < n; ++taken) {
      const T stored = BigEndian<T>(bytes + taken * sizeof(T));
      bool is_undefined = false;
      if constexpr (std::is_floating_point_v<T>) {
        is_undefined = std::isnan(stored);
      } else {
        is_undefined = keywords.BlankGiven && std::int64_t{stored} == keywords.Blank;
      }
      if (is_undefined) {
        // Lower than every value, so no row high takes it; given its value after reading.
        first[taken] = std::numeric_limits<std::int32_t>::min();
        if (data.rows.undefined.empty()) data.rows.undefined.resize(static_cast<std::size_t>(count));
        data.rows.undefined[static_cast<std::size_t>(read) + taken] = true;
        ++undefined;
        continue;
      }
      std::optional<std::int32_t> p = convert(stored);
      if (!p) {
        data.errors = true;
        if (!kZeroOnFailure) {
          going_on = false;
          break;
        }
        p = 0;
      }
      first[taken] = *p;
    }
    const std::int32_t* values = first;
    std::size_t value_count = taken;
    if (undefined > 0) {
      defined.clear();
      for (std::size_t i = 0; i < taken; ++i) {
        if (!data.rows.undefined[static_cast<std::size_t>(read) + i]) defined.push_back(first[i]);
      }
      values = defined.data();
      value_count = defined.size();
      data.undefined += undefined;
    }
    // A plain loop: std::minmax_element branches on every value and is several times slower.
    std::int32_t low = data.min_value, high = data.max_value;
    for (std::size_t i = 0; i < value_count; ++i) {
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
    }
    data.min_value = low;
    data.max_value = high;
    data.histogram->AddValues(values, value_count);
    ForEachRowPiece(read, static_cast<std::int64_t>(taken), width,
                    [&](std::size_t row, std::int64_t at, std::int64_t values) {
                      const std::int32_t high = Highest(out + at, static_cast<std::size_t>(values));
                      data.rows.highs[row] = std::max(data.rows.highs[row], high);
                    });
    read += static_cast<std::int64_t>(taken);
    return going_on;
  };

  for (bool going_on = true; going_on && read < count;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    const std::size_t n = std::min<std::size_t>(got / value_size, static_cast<std::size_t>(count - read));
    switch (keywords.BitPix) {
      case 8: going_on = take.operator()<std::uint8_t>(buffer.data(), n); break;
      case 16: going_on = take.operator()<std::int16_t>(buffer.data(), n); break;
      case 32: going_on = take.operator()<std::int32_t>(buffer.data(), n); break;
      case -32: going_on = take.operator()<float>(buffer.data(), n); break;
      case -64: going_on = take.operator()<double>(buffer.data(), n); break;
    }
    if (got < buffer.size()) going_on = false;
  }
  return read;
}

}  // namespace

FitsImageShape FitsImageShapeOf(const FitsKeywordValues& k, const std::bitset<kFitsKeywordCount>& seen) {
  const bool bitpix_known = k.BitPix == 8 || k.BitPix == 16 || k.BitPix == 32 || k.BitPix == -32 || k.BitPix == -64;
  if (!k.Simple || !bitpix_known || !seen.test(static_cast<std::size_t>(FitsKeyword::NAXIS)) || k.NAxis < 0) {
    return FitsImageShape::Faulty;
  }
  // The axes NAXIS counts (the reader looks at three) must be given.
  constexpr FitsKeyword kAxes[] = {FitsKeyword::NAXIS1, FitsKeyword::NAXIS2, FitsKeyword::NAXIS3};
  const std::int32_t sizes[] = {k.NAxis1, k.NAxis2, k.NAxis3};
  for (int axis = 0; axis < std::min(k.NAxis, 3); ++axis) {
    if (!seen.test(static_cast<std::size_t>(kAxes[axis])) || sizes[axis] < 0) return FitsImageShape::Faulty;
  }
  if (k.NAxis < 2 || k.NAxis1 == 0 || k.NAxis2 == 0 || (k.NAxis >= 3 && k.NAxis3 == 0)) return FitsImageShape::NoImage;
  if (k.NAxis1 > kMaxFitsSide || k.NAxis2 > kMaxFitsSide || std::int64_t{k.NAxis1} * k.NAxis2 > kMaxFitsPixelCount) {
    return FitsImageShape::TooLarge;
  }
  return FitsImageShape::Readable;
}

FitsPixels ReadFitsPixels(std::FILE* file, const FitsKeywordValues& keywords) {
  const std::int32_t width = keywords.NAxis1, height = keywords.NAxis2;
  const std::int64_t count = std::int64_t{width} * height;
  FitsPixels data;
  // Every value is written below: read, or 0 where the file has none.
  data.values = std::make_unique<IntArrayList>(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                                               IntArrayList::Start::ByCaller);
  data.histogram = std::make_unique<Histogram>(kHistogramBins, keywords.BitPix == 8 ? kByteBinWidth : kWordBinWidth);
  data.rows.highs.assign(static_cast<std::size_t>(height), std::numeric_limits<std::int32_t>::min());
  const std::optional<std::int32_t> offset = StoredOffset(keywords);
  const std::int64_t read =
      offset ? ReadStored(file, keywords.BitPix == 8 ? 1 : 2, *offset, data) : ReadConverted(file, keywords, data);
  if (std::ferror(file)) data.errors = true;
  std::int32_t lowest = data.min_value;
  if (data.undefined > 0) {
    const std::int32_t fill = data.histogram->ValueCount > 0 ? data.min_value : 0;
    std::int32_t* pixels = data.values->RowData(0);
    for (std::int64_t i = 0; i < read; ++i) {
      if (!data.rows.undefined[static_cast<std::size_t>(i)]) continue;
      pixels[i] = fill;
      std::int32_t& row_high = data.rows.highs[static_cast<std::size_t>(i / width)];
      row_high = std::max(row_high, fill);
    }
    lowest = std::min(lowest, fill);
  }
  if (read < count) {
    // A read error, or a file holding less data than its header claims: the rest is 0.
    data.errors = true;
    std::int32_t* pixels = data.values->RowData(0);
    std::fill(pixels + read, pixels + count, 0);
    const auto first_row = static_cast<std::size_t>(read / width);
    const bool row_begun = read % width != 0;
    for (std::size_t row = first_row; row < data.rows.highs.size(); ++row) {
      data.rows.highs[row] = row == first_row && row_begun ? std::max(data.rows.highs[row], 0) : 0;
    }
  }
  data.rows.lowest = read < count ? std::min(lowest, 0) : lowest;
  return data;
}

}  // namespace ombra
