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

#include <bitset>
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
inline constexpr std::int32_t kMaxFitsSquareSide = 4096;
inline constexpr std::int64_t kMaxFitsPixelCount = std::int64_t{kMaxFitsSquareSide} * kMaxFitsSquareSide;

// What a header says of the image its data hold.
enum class FitsImageShape {
  Readable,  // an image the reader reads
  Faulty,    // SIMPLE false, BITPIX not 8, 16, 32, -32 or -64, NAXIS or an axis it counts missing or negative
  NoImage,   // fewer than two axes, or an axis of 0 pixels
  TooLarge,  // a side over kMaxFitsSide, or more than kMaxFitsPixelCount pixels
};
// The shape of the image `keywords` describe; `seen` tells the keywords the
// header gave, so a missing axis is told from one of 0 pixels.
FitsImageShape FitsImageShapeOf(const FitsKeywordValues& keywords, const std::bitset<kFitsKeywordCount>& seen);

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
  std::vector<bool> undefined;      // by pixel, whether it is undefined; empty when none is
};

// An image's data as read. Missing data count as values of 0 in the pixel
// table, the row highs and `lowest`, but not in the statistics. Undefined
// pixels (FITS's "no data": NaN in IEEE images, the BLANK value in integer
// images) take the lowest value read in the pixel table and are left out of
// the statistics; they are not errors.
struct FitsPixels {
  std::unique_ptr<IntArrayList> values;  // NAXIS1 x NAXIS2 pixel values
  std::unique_ptr<Histogram> histogram;  // 256 bins, 1 value wide for BITPIX 8, 256 for the others
  std::int32_t min_value = std::numeric_limits<std::int32_t>::max();  // the lowest value read
  std::int32_t max_value = 0;  // the highest value read; 0 when every value is lower
  bool errors = false;  // a value did not convert, the file could not be read, or it ended early
  std::int32_t undefined = 0;  // the count of undefined pixels
  RowsAsRead rows;
};

// Reads the data of a Readable image from `file`, positioned at the first
// data block. A value of 16 or 32 bits that does not convert becomes 0; one
// of 8 bits or an IEEE real that does not (infinity, out of range) ends the
// reading. BSCALE and BZERO are not applied to IEEE reals. An integer image
// with BLANK is converted value by value.
FitsPixels ReadFitsPixels(std::FILE* file, const FitsKeywordValues& keywords);

}  // namespace ombra
