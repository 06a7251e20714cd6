#include "imagefiles/pixel_scan.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// A function so marked is built for AVX2: the plain loop inlined into it is
// vectorised for AVX2. It is called only where the processor has AVX2.
#if defined(__x86_64__)
#define OMBRA_AVX2 __attribute__((target("avx2")))
#else
#define OMBRA_AVX2
#endif

namespace ombra {
namespace {

bool plain_loops_forced = false;

// Whether the AVX2 builds run.
bool UseAvx2() {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 && !plain_loops_forced;
#else
  return false;
#endif
}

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

// The plain loops. Always inlined, so each is built once for the processor
// family and once inside its AVX2 caller.
template <std::size_t kSize>
[[gnu::always_inline]] inline std::int32_t Scan(const std::uint8_t* stored, std::size_t n, std::int32_t offset,
                                                std::int32_t* pixels, ScanTotals& totals) {
  // Sums of values under 2^17 are kept in 32 bits for blocks of 2^12: the
  // vector code then adds in 32 bits, not widening every value.
  constexpr std::size_t kBlock = 4096;
  std::int32_t lowest = totals.lowest, highest = std::numeric_limits<std::int32_t>::min();
  for (std::size_t block = 0; block < n; block += kBlock) {
    const std::size_t end = std::min(n, block + kBlock);
    std::uint32_t sum = 0;
    std::uint64_t sum_squares = 0;
    for (std::size_t i = block; i < end; ++i) {
      const std::int32_t p = StoredValue<kSize>(stored, i) + offset;
      pixels[i] = p;
      lowest = std::min(lowest, p);
      highest = std::max(highest, p);
      const auto v = static_cast<std::uint32_t>(std::max(p, 0));
      sum += v;
      sum_squares += std::uint64_t{v} * v;
    }
    totals.sum += sum;
    totals.sum_squares += sum_squares;
  }
  totals.lowest = lowest;
  totals.highest = std::max(totals.highest, highest);
  return highest;
}

[[gnu::always_inline]] inline std::int32_t HighestOf(const std::int32_t* values, std::size_t n) {
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  for (std::size_t i = 0; i < n; ++i) highest = std::max(highest, values[i]);
  return highest;
}

[[gnu::always_inline]] inline void LookUpWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table,
                                               std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = table[WordBits(stored, i)];
}

OMBRA_AVX2 std::int32_t ScanStoredBytesAvx2(const std::uint8_t* stored, std::size_t n, std::int32_t offset,
                                            std::int32_t* pixels, ScanTotals& totals) {
  return Scan<1>(stored, n, offset, pixels, totals);
}

OMBRA_AVX2 std::int32_t ScanStoredWordsAvx2(const std::uint8_t* stored, std::size_t n, std::int32_t offset,
                                            std::int32_t* pixels, ScanTotals& totals) {
  return Scan<2>(stored, n, offset, pixels, totals);
}

OMBRA_AVX2 std::int32_t HighestAvx2(const std::int32_t* values, std::size_t n) { return HighestOf(values, n); }

// The compiler leaves this loop scalar: 16 words at a time, their entries
// gathered as 4-byte reads whose low bytes are kept.
OMBRA_AVX2 void LookUpStoredWordsAvx2(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table,
                                      std::uint8_t* out) {
  std::size_t i = 0;
#if defined(__x86_64__)
  const __m256i to_native = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                             1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  // The low byte of each 32-bit lane, packed into the lane's first 4 bytes.
  const __m256i low_bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                             0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 2, 3, 6, 7);
  const auto* base = reinterpret_cast<const int*>(table);
  for (; i + 16 <= n; i += 16) {
    const __m256i words =
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(stored + 2 * i)), to_native);
    const __m256i first = _mm256_i32gather_epi32(base, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(words)), 1);
    const __m256i second = _mm256_i32gather_epi32(base, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(words, 1)), 1);
    // Lane 0 holds indices 0-3 and 8-11, lane 1 indices 4-7 and 12-15.
    const __m256i pairs = _mm256_unpacklo_epi32(_mm256_shuffle_epi8(first, low_bytes), _mm256_shuffle_epi8(second, low_bytes));
    const __m256i ordered = _mm256_permutevar8x32_epi32(pairs, in_order);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(ordered));
  }
#endif
  LookUpWords(stored + 2 * i, n - i, table, out + i);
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

}  // namespace

void ForcePlainLoops(bool plain) { plain_loops_forced = plain; }

std::int32_t ScanStoredBytes(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  if (UseAvx2()) return ScanStoredBytesAvx2(stored, n, offset, pixels, totals);
  return Scan<1>(stored, n, offset, pixels, totals);
}

std::int32_t ScanStoredWords(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  if (UseAvx2()) return ScanStoredWordsAvx2(stored, n, offset, pixels, totals);
  return Scan<2>(stored, n, offset, pixels, totals);
}

void TallyStoredBytes(const std::uint8_t* stored, std::size_t n, ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) { ++tally.ways[way][stored[i]]; });
}

void TallyStoredWords(const std::uint8_t* stored, std::size_t n, ByteTally& tally) {
  InWays(n, [&](std::size_t i, std::size_t way) { ++tally.ways[way][stored[2 * i]]; });
}

void LookUpStoredBytes(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = table[stored[i]];
}

void LookUpStoredWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  if (UseAvx2()) {
    LookUpStoredWordsAvx2(stored, n, table, out);
  } else {
    LookUpWords(stored, n, table, out);
  }
}

std::int32_t Highest(const std::int32_t* values, std::size_t n) {
  if (UseAvx2()) return HighestAvx2(values, n);
  return HighestOf(values, n);
}

void LookUpBytes(const std::int32_t* values, std::size_t n, const std::uint8_t* table, std::int32_t base,
                 std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = table[static_cast<std::uint32_t>(values[i]) - static_cast<std::uint32_t>(base)];
  }
}

}  // namespace ombra
