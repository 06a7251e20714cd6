#include "imagefiles/display_params.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr std::int32_t kBlackIndex = 64;  // palette offset at zero brightness
constexpr int kRampSteps = 63;            // palette indices from offset to top at factor 1
constexpr long double kContrastBase = 1.5L;
constexpr long double kContrastStep = 10.0L;
constexpr int kPaletteEntries = 256;
constexpr int kWhite = 255;

}  // namespace

void WriteDisplayParams(BinaryWriter& out, const DisplayParams& p) {
  out.I32(p.Brightness);
  out.I32(p.Contrast);
  out.I32(p.PaletteOffset);
  out.I32(p.PaletteTop);
  out.Extended(p.Factor);
  out.F32(p.LowCoefficient);
  out.F32(p.RangeCoefficient);
  out.Bool(p.Invert);
  out.Bool(p.Original);
  out.Bool(p.Default);
  out.U8(0);  // spare
}

DisplayParams ReadDisplayParams(BinaryReader& in) {
  DisplayParams p;
  p.Brightness = in.I32();
  p.Contrast = in.I32();
  p.PaletteOffset = in.I32();
  p.PaletteTop = in.I32();
  p.Factor = in.Extended();
  p.LowCoefficient = in.F32();
  p.RangeCoefficient = in.F32();
  p.Invert = in.Bool();
  p.Original = in.Bool();
  p.Default = in.Bool();
  in.Skip(1);  // spare
  return p;
}

void UpdateDerived(DisplayParams& p) {
  // A record read from a file may hold any brightness and contrast; they stay
  // as read, and only what is derived from them is kept finite and within 32 bits.
  constexpr long double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHighest = std::numeric_limits<std::int32_t>::max();
  const long double offset = std::clamp(static_cast<long double>(kBlackIndex) - p.Brightness, kLowest, kHighest);
  p.PaletteOffset = static_cast<std::int32_t>(offset);
  const long double factor = std::pow(kContrastBase, -static_cast<long double>(p.Contrast) / kContrastStep);
  p.Factor = std::min(factor, std::numeric_limits<long double>::max());
  // rint rounds half to even, as RoundHalfEven does, without its 64-bit limit.
  p.PaletteTop = static_cast<std::int32_t>(std::clamp(std::rint(p.Factor * kRampSteps) + offset, kLowest, kHighest));
}

DisplayRecordForRendering::DisplayRecordForRendering(DisplayParams& window_record, const DisplayParams& defaults)
    : window_record_(window_record), kept_(window_record) {
  window_record_ = RenderingParams(defaults);
}

DisplayRecordForRendering::~DisplayRecordForRendering() { window_record_ = kept_; }

DisplayParams RenderingParams(const DisplayParams& defaults) {
  DisplayParams p = defaults;
  p.Brightness = 0;
  p.Contrast = 0;
  p.PaletteOffset = kBlackIndex;
  p.PaletteTop = kBlackIndex + kRampSteps;
  p.Factor = 1.0L;
  return p;
}

Palette ComputePalette(std::int32_t offset, std::int32_t top) {
  Palette palette{};
  for (int i = 0; i < kPaletteEntries; ++i) {
    std::uint8_t grey = 0;
    if (i <= offset) {
      grey = 0;
    } else if (i > top) {
      grey = kWhite;
    } else {
      // top and offset may lie far apart: subtract them as reals.
      const long double ramp = (static_cast<long double>(i) - offset) / (static_cast<long double>(top) - offset);
      grey = static_cast<std::uint8_t>(RoundHalfEven(kWhite * std::sqrt(ramp)));
    }
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
  }
  return palette;
}

}  // namespace ombra
