#pragma once
// The data of a FITS image: its pixel values, read as the header says
// (BITPIX, BSCALE, BZERO, NAXIS1 x NAXIS2), with the statistics taken from
// them as they are read.
//
// Most solar images are 8- or 16-bit with a whole BZERO (0, 32768, ...).
// Their stored values are kept as read: each step read is scanned at once
// into pixel values and sums, and counted into the histogram by its bytes;
// the bitmap is later mapped from the stored values through a table. Other
// images are converted value by value. Both ways give the same pixels and
// statistics.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/int_array_list.h"
#include "imagefiles/fits_header.h"
#include "imagefiles/histogram.h"

namespace ombra {

// The largest image side the pixel table holds, and the largest pixel count
// read (4096 x 4096, 64 MB of pixels), so a header cannot make the reader
// claim memory or time without bound; solar images are far smaller.
inline constexpr std::int32_t kMaxFitsSide = 65535;
inline constexpr std::int64_t kMaxFitsPixelCount = std::int64_t{4096} * 4096;

// Whether `keywords` describe an image the reader can read: SIMPLE, a known
// BITPIX (8, 16, 32, -32, -64), every axis that NAXIS counts given, and
// NAXIS1 x NAXIS2 pixels (at least one) within the limits above.
bool FitsPixelsReadable(const FitsKeywordValues& keywords);

// The stored values of an image read from them.
struct StoredValues {
  std::unique_ptr<std::uint8_t[]> bytes;  // as in the file; null when the values were converted
  std::size_t size = 0;                   // bytes per value: 1 (BITPIX 8) or 2 (BITPIX 16)
  std::int32_t offset = 0;                // pixel value = stored value + offset
  std::int32_t rows = 0;                  // the rows whose values were all read
};

// What rendering needs to know of the rows as they were read.
struct RowsAsRead {
  std::vector<std::int32_t> highs;  // the largest value of each row
  std::int32_t lowest = 0;          // the lowest value of the pixel table
  StoredValues stored;
};

// An image's data as read. Missing data count as values of 0 in the pixel
// table, the row highs and `lowest`, but not in the statistics.
struct FitsPixels {
  std::unique_ptr<IntArrayList> values;  // NAXIS1 x NAXIS2 pixel values
  std::unique_ptr<Histogram> histogram;  // 256 bins, 1 value wide for BITPIX 8, 256 for the others
  std::int32_t min_value = std::numeric_limits<std::int32_t>::max();  // the lowest value read
  std::int32_t max_value = 0;  // the highest value read; 0 when every value is lower
  bool errors = false;  // a value did not convert, the file could not be read, or it ended early
  RowsAsRead rows;
};

// Reads the data of an image whose keywords FitsPixelsReadable accepts from
// `file`, positioned at the first data block. A value of 16 or 32 bits that
// does not convert becomes 0; one of 8 bits or an IEEE real that does not
// (NaN, out of range) ends the reading. BSCALE and BZERO are not applied to
// IEEE reals.
FitsPixels ReadFitsPixels(std::FILE* file, const FitsKeywordValues& keywords);

}  // namespace ombra
