#include "imagefiles/fits_rendering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "foundation/math_std.h"
#include "imagefiles/palette_mapper.h"
#include "imagefiles/pixel_scan.h"

namespace ombra {
namespace {

// Display limits come from coefficients of the options file: limited to the
// 32-bit range, 0 for not a number.
std::int32_t RoundClamped(long double x) {
  if (std::isnan(x)) return 0;
  const long double r = std::rint(x);
  return static_cast<std::int32_t>(std::clamp<long double>(r, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The rounded mean of the diagonal neighbours of (row, col) inside the
// image, or nothing when it has none.
std::optional<std::int32_t> DiagonalMean(const IntArrayList& pixels, int row, int col) {
  std::int64_t sum = 0;
  int count = 0;
  for (int dr : {-1, 1}) {
    for (int dc : {-1, 1}) {
      const int r = row + dr, c = col + dc;
      if (r < 0 || c < 0 || r >= pixels.Rows() || c >= pixels.Columns()) continue;
      sum += pixels.GetValue(c, r);
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return static_cast<std::int32_t>(RoundHalfEven(static_cast<long double>(sum) / count));
}

// The palette index of every stored value.
std::vector<std::uint8_t> StoredIndexTable(const StoredValues& stored, const PaletteMapper& to_index) {
  if (stored.size == 1) {
    std::vector<std::uint8_t> table(256);
    to_index.FillIndices(stored.offset, table.size(), table.data());
    return table;
  }
  // Words index the table by their bits: 0..32767 first, then -32768..-1.
  constexpr std::size_t kHalf = 32768;
  std::vector<std::uint8_t> table(kWordTableSize);
  to_index.FillIndices(stored.offset, kHalf, table.data());
  to_index.FillIndices(std::int64_t{stored.offset} - std::int64_t{kHalf}, kHalf, table.data() + kHalf);
  return table;
}

}  // namespace

DisplayRange DisplayRangeOf(long double mean, long double sd, const DisplayParams& params) {
  DisplayRange range;
  range.low = RoundClamped(mean + sd * params.LowCoefficient);
  range.high = RoundClamped(sd * params.RangeCoefficient + range.low);
  return range;
}

std::int32_t ReplaceHotPixels(IntArrayList& pixels, const std::vector<std::int32_t>& row_highs, std::int64_t hot_limit) {
  std::int32_t replaced = 0;
  for (int row = 0; row < pixels.Rows(); ++row) {
    if (row_highs[static_cast<std::size_t>(row)] <= hot_limit) continue;
    std::int32_t* pixel = pixels.RowData(row);
    for (int col = 0; col < pixels.Columns(); ++col) {
      if (pixel[col] <= hot_limit) continue;
      if (const std::optional<std::int32_t> mean_of_diagonals = DiagonalMean(pixels, row, col)) {
        pixel[col] = *mean_of_diagonals;  // measurements see the replaced value too
        ++replaced;
      }
    }
  }
  return replaced;
}

BmpFileResult WriteFitsBitmap(const IntArrayList& pixels, const RowsAsRead& rows, DisplayRange range,
                              const DisplayParams& params, const std::string& file_name, BmpFile& bitmap) {
  const int width = pixels.Columns(), height = pixels.Rows();
  const BmpFileResult opened = bitmap.Open(file_name, width, height);
  if (!opened.ok) return opened;
  bitmap.SetPalette(ComputePalette(params.PaletteOffset, params.PaletteTop));
  bitmap.WriteInfo();

  // Replaced hot pixels are means of others, so the span of the values as read holds.
  const std::int32_t highest = *std::max_element(rows.highs.begin(), rows.highs.end());
  const PaletteMapper to_index(range.low, std::int64_t{range.high} - range.low, params.PaletteOffset,
                               params.PaletteTop, rows.lowest, highest);
  const StoredValues& stored = rows.stored;
  const std::vector<std::uint8_t> stored_indices =
      stored.bytes ? StoredIndexTable(stored, to_index) : std::vector<std::uint8_t>{};
  const std::int32_t row_size = BmpFile::RowSizeOf(width);
  const auto columns = static_cast<std::size_t>(width);
  const auto bitmap_rows = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(row_size) * height);
  for (int row = 0; row < height; ++row) {
    std::uint8_t* out = bitmap_rows.get() + static_cast<std::size_t>(row) * static_cast<std::size_t>(row_size);
    // A row with hot pixels was changed after reading: its pixel values count.
    if (row < stored.rows && rows.highs[static_cast<std::size_t>(row)] <= range.HotLimit()) {
      const std::uint8_t* values = stored.bytes.get() + static_cast<std::size_t>(row) * columns * stored.size;
      if (stored.size == 1) {
        LookUpStoredBytes(values, columns, stored_indices.data(), out);
      } else {
        LookUpStoredWords(values, columns, stored_indices.data(), out);
      }
    } else {
      to_index.MapRow(pixels.RowData(row), width, out);
    }
    if (!rows.undefined.empty()) {
      // Pixels without data are drawn as the lowest shade, whatever value the table gives them.
      const std::size_t first = static_cast<std::size_t>(row) * columns;
      for (std::size_t col = 0; col < columns; ++col) {
        if (rows.undefined[first + col]) out[col] = static_cast<std::uint8_t>(params.PaletteOffset);
      }
    }
    std::fill(out + columns, out + row_size, 0);
  }
  // One write: writing the rows in pieces costs a call each.
  bitmap.WriteRow(bitmap_rows.get(), row_size * height);
  return bitmap.Finish();
}

}  // namespace ombra
