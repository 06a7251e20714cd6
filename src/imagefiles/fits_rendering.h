#pragma once
// Rendering a read FITS image for display: the displayed range of values
// from its statistics, hot pixels replaced, and the display bitmap written
// with the palette index of every pixel.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/int_array_list.h"
#include "imagefiles/bmp_file.h"
#include "imagefiles/display_params.h"
#include "imagefiles/fits_pixels.h"

namespace ombra {

// The displayed range: pixel values from `low` to `high` run over the
// palette from its offset to its top.
struct DisplayRange {
  std::int32_t low = 0;
  std::int32_t high = 0;

  // Pixels above twice the high end are hot.
  std::int64_t HotLimit() const { return 2 * std::int64_t{high}; }
};

// low = round(mean + LowCoefficient * sd), high = round(RangeCoefficient * sd
// + low), from the histogram's mean and standard deviation and the
// coefficients of `params`; each rounded half to even, kept within 32 bits,
// 0 for not a number.
DisplayRange DisplayRangeOf(long double mean, long double sd, const DisplayParams& params);

// Replaces each pixel above `hot_limit` by the rounded mean of its diagonal
// neighbours inside the image, row by row, so a replacement sees the
// replaced rows above and the rows below as read. A pixel without diagonal
// neighbours stays. Only rows whose high (`row_highs`) is above the limit
// are visited. Gives the count replaced.
std::int32_t ReplaceHotPixels(IntArrayList& pixels, const std::vector<std::int32_t>& row_highs, std::int64_t hot_limit);

// Writes the display bitmap of the image read from `file_name` into
// `bitmap`: the palette of params.PaletteOffset and PaletteTop, and each
// pixel's palette index for `range` (PaletteMapper). Rows as read and free
// of hot pixels are mapped from their stored values, the others from
// `pixels`; undefined pixels take the palette offset. Gives the bitmap's
// result: ok when the file is complete.
BmpFileResult WriteFitsBitmap(const IntArrayList& pixels, const RowsAsRead& rows, DisplayRange range,
                              const DisplayParams& params, const std::string& file_name, BmpFile& bitmap);

}  // namespace ombra
