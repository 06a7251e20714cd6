#include "imagefiles/pixel_scan.h"

#include <algorithm>
#include <cstring>

// Each function so marked is built twice, for AVX2 and for any x86-64, and
// the processor's own is chosen when the program starts.
#if defined(__x86_64__) && defined(__linux__)
#define OMBRA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define OMBRA_VECTOR_CLONES
#endif

namespace ombra {
namespace {

inline std::uint16_t WordBits(const std::uint8_t* stored, std::size_t i) {
  std::uint16_t bits;
  std::memcpy(&bits, stored + 2 * i, sizeof bits);
  return __builtin_bswap16(bits);
}

// The stored value i of bytes (8 bits) or words (16 bits).
template <std::size_t kSize>
inline std::int32_t StoredValue(const std::uint8_t* stored, std::size_t i) {
  if constexpr (kSize == 1) {
    return stored[i];
  } else {
    return static_cast<std::int16_t>(WordBits(stored, i));
  }
}

template <std::size_t kSize>
inline std::int32_t Scan(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                         ScanTotals& totals) {
  std::int32_t lowest = totals.lowest, highest = std::numeric_limits<std::int32_t>::min();
  std::uint64_t sum = 0, sum_squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t p = StoredValue<kSize>(stored, i) + offset;
    pixels[i] = p;
    lowest = std::min(lowest, p);
    highest = std::max(highest, p);
    const auto v = static_cast<std::uint32_t>(std::max(p, 0));
    sum += v;
    sum_squares += std::uint64_t{v} * v;
  }
  totals.lowest = lowest;
  totals.highest = std::max(totals.highest, highest);
  totals.sum += sum;
  totals.sum_squares += sum_squares;
  return highest;
}

}  // namespace

OMBRA_VECTOR_CLONES
std::int32_t ScanStoredBytes(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  return Scan<1>(stored, n, offset, pixels, totals);
}

OMBRA_VECTOR_CLONES
std::int32_t ScanStoredWords(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  return Scan<2>(stored, n, offset, pixels, totals);
}

void LookUpStoredBytes(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = table[stored[i]];
}

void LookUpStoredWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = table[WordBits(stored, i)];
}

void TallyBytes(const std::uint8_t* bytes, std::size_t n, std::size_t stride, std::uint32_t* counts) {
  // Neighbouring pixels mostly share a byte: interleaved partial counts keep
  // one increment from waiting for the one before.
  constexpr std::size_t kWays = 8;
  std::uint32_t partial[kWays][256] = {};
  std::size_t i = 0;
  for (; i + kWays <= n; i += kWays) {
    for (std::size_t way = 0; way < kWays; ++way) ++partial[way][bytes[(i + way) * stride]];
  }
  for (; i < n; ++i) ++partial[0][bytes[i * stride]];
  for (std::size_t bin = 0; bin < 256; ++bin) {
    for (std::size_t way = 0; way < kWays; ++way) counts[bin] += partial[way][bin];
  }
}

OMBRA_VECTOR_CLONES
std::int32_t Highest(const std::int32_t* values, std::size_t n) {
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  for (std::size_t i = 0; i < n; ++i) highest = std::max(highest, values[i]);
  return highest;
}

void LookUpBytes(const std::int32_t* values, std::size_t n, const std::uint8_t* table, std::int32_t base,
                 std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = table[static_cast<std::uint32_t>(values[i]) - static_cast<std::uint32_t>(base)];
  }
}

}  // namespace ombra
