#pragma once
// DisplayParams: brightness, contrast and inversion of an image's display,
// with the palette range they give, and the grey palette of the display
// bitmap. The options file stores the record in exactly this 38-byte layout.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/binary_io.h"

namespace ombra {

struct DisplayParams {
  static constexpr std::size_t kFileSize = 38;  // bytes in files

  std::int32_t Brightness = 0;         // -50..50 from the dialog; a file may hold any value
  std::int32_t Contrast = 0;           // -50..50 from the dialog; a file may hold any value
  std::int32_t PaletteOffset = 64;     // highest index still black: 64 - Brightness
  std::int32_t PaletteTop = 127;       // first index of full white: round(Factor * 63) + PaletteOffset
  long double Factor = 1.0L;           // 1.5 ^ (-Contrast / 10)
  float LowCoefficient = -0.25f;       // lowest displayed value = mean + this * standard deviation
  float RangeCoefficient = 2.0f;       // displayed values span this many standard deviations
  bool Invert = false;                 // show the image as a negative
  bool Original = true;                // the "Original Display" indicator is lit
  bool Default = true;                 // the "Default Settings" indicator is lit

  bool operator==(const DisplayParams&) const = default;
};

// Field by field, little-endian, Factor as a 10-byte extended real, then a spare zero byte.
void WriteDisplayParams(BinaryWriter& out, const DisplayParams& params);
DisplayParams ReadDisplayParams(BinaryReader& in);

// PaletteOffset, Factor and PaletteTop from Brightness and Contrast, which
// are left as they are. Factor is kept finite, offset and top within 32 bits.
void UpdateDerived(DisplayParams& params);

// The record with which a loaded image's bitmap is first written: the
// defaults' coefficients with zero brightness and contrast (offset 64, top 127).
DisplayParams RenderingParams(const DisplayParams& defaults);

// While it lives, the image window's display record is RenderingParams(defaults),
// so each image is rendered and opens with the default brightness and
// contrast, not with those the previous image was left at; afterwards the
// window's record is as it was.
class DisplayRecordForRendering {
 public:
  DisplayRecordForRendering(DisplayParams& window_record, const DisplayParams& defaults);
  ~DisplayRecordForRendering();
  DisplayRecordForRendering(const DisplayRecordForRendering&) = delete;
  DisplayRecordForRendering& operator=(const DisplayRecordForRendering&) = delete;

 private:
  DisplayParams& window_record_;
  DisplayParams kept_;
};

// The bitmap palette: 256 entries of blue, green, red, 0.
using Palette = std::array<std::uint8_t, 1024>;

// Entry i is black below offset, white above top and
// round(255 * sqrt((i - offset) / (top - offset))) from offset to top;
// with top equal to offset the entry at offset is black.
Palette ComputePalette(std::int32_t offset, std::int32_t top);

}  // namespace ombra
