/*
 * Converts between long double and the 10-byte extended layout using only frexp, ldexp and integer
 * shifts, never the machine's own long double memory layout. Zero, NaN, infinity, subnormal and
 * normal values each take their own branch.
 */
#include "foundation/extended.h"

#include <cmath>
#include <limits>

namespace ombra {
namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;

}  // namespace

ExtendedBytes EncodeExtended(long double value) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  // signbit also keeps the sign of -0.0, which a comparison with zero would lose.
  const bool negative = std::signbit(value);
  const long double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    exponent = kMaxExponent;
    mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(value)) {
    exponent = kMaxExponent;
    mantissa = 0x8000000000000000ULL;
  } else if (magnitude != 0) {
    int e = 0;
    const long double fraction = std::frexp(magnitude, &e);  // in [0.5, 1)
    // frexp gives fraction × 2^e, but the format stores 1.x × 2^(exponent − bias), hence e − 1.
    // For 1.0: fraction 0.5, e 1, exponent 16383, mantissa 0.5 × 2^64 with only the integer bit
    // set.
    exponent = e - 1 + kBias;
    if (exponent <= 0) {  // subnormal: exponent field 0, no integer bit
      // A subnormal's value is mantissa × 2^(−16382−63), so the mantissa is the magnitude scaled
      // up by that power.
      mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, 16382 + 63));
      exponent = 0;
    } else {
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    }
  }
  ExtendedBytes out{};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  // The sign sits in bit 15, above the 15 exponent bits.
  const unsigned top = static_cast<unsigned>(exponent) | (negative ? 0x8000u : 0u);
  out[8] = static_cast<std::uint8_t>(top & 0xFF);
  out[9] = static_cast<std::uint8_t>(top >> 8);
  return out;
}

long double DecodeExtended(const std::uint8_t* bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);
  long double value;
  if (exponent == kMaxExponent) {
    // At the top exponent, a zero mantissa (ignoring the integer bit) means infinity; anything
    // else means NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    value = std::ldexp(static_cast<long double>(mantissa), -16382 - 63);
  } else {
    // The binary point sits after mantissa bit 63, so the integer mantissa is scaled by
    // 2^(exponent − bias − 63).
    value = std::ldexp(static_cast<long double>(mantissa), exponent - kBias - 63);
  }
  return negative ? -value : value;
}

}  // namespace ombra
