#pragma once
// The 10-byte x87 extended real as files store it: 64-bit mantissa with an
// explicit integer bit, then 15-bit biased exponent and the sign, little-endian.
// Encoded and decoded by arithmetic, so files are identical on every machine.

#include <array>
#include <cstdint>

namespace ombra {

using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes EncodeExtended(long double value);
long double DecodeExtended(const std::uint8_t* bytes);

}  // namespace ombra
