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

// Calls visit(i, way) for i below n, the ways taken in turn.
template <typename Visit>
inline void InWays(std::size_t n, Visit visit) {
  constexpr std::size_t kWays = ByteTally::kWays;
  std::size_t i = 0;
  for (; i + kWays <= n; i += kWays) {
    for (std::size_t way = 0; way < kWays; ++way) visit(i + way, way);
  }
  for (; i < n; ++i) visit(i, 0);
}

void TallyStoredBytes(const std::uint8_t* stored, std::size_t n, ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) { ++tally.ways[way][stored[i]]; });
}

void TallyStoredWords(const std::uint8_t* stored, std::size_t n, ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) { ++tally.ways[way][stored[2 * i]]; });
}

void LookUpStoredBytes(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out,
                       ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) {
    out[i] = table[stored[i]];
    ++tally.ways[way][stored[i]];
  });
}

void LookUpStoredWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out,
                       ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) {
    const std::uint16_t bits = WordBits(stored, i);
    out[i] = table[bits];
    ++tally.ways[way][bits >> 8];
  });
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
