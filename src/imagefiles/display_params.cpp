#include "imagefiles/display_params.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr std::int32_t kBlackIndex = 64;  // palette offset at zero brightness
constexpr int kRampSteps = 63;            // palette indices from offset to top at factor 1
constexpr long double kContrastBase = 1.5L;
constexpr long double kContrastStep = 10.0L;
constexpr int kPaletteEntries = 256;
constexpr int kWhite = 255;
constexpr std::int32_t kAdjustLimit = 50;  // brightness and contrast run from -50 to 50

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
  // A record read from a file may hold anything; the formulas hold for the dialog's range.
  p.Brightness = std::clamp(p.Brightness, -kAdjustLimit, kAdjustLimit);
  p.Contrast = std::clamp(p.Contrast, -kAdjustLimit, kAdjustLimit);
  p.PaletteOffset = kBlackIndex - p.Brightness;
  p.Factor = std::pow(kContrastBase, -p.Contrast / kContrastStep);
  p.PaletteTop = static_cast<std::int32_t>(RoundHalfEven(p.Factor * kRampSteps)) + p.PaletteOffset;
}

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
      const long double ramp = static_cast<long double>(i - offset) / (top - offset);
      grey = static_cast<std::uint8_t>(RoundHalfEven(kWhite * std::sqrt(ramp)));
    }
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
  }
  return palette;
}

}  // namespace ombra
