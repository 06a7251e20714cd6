#include "imagefiles/pixel_scan.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

}  // namespace

OMBRA_VECTOR_CLONES
std::int32_t ScanStoredBytes(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  return Scan<1>(stored, n, offset, pixels, totals);
}

#if defined(__x86_64__)
namespace {

// The squares of the eight 32-bit lanes, summed in pairs into four 64-bit lanes.
__attribute__((target("avx2"))) inline __m256i PairedSquares(__m256i v) {
  const __m256i odd = _mm256_srli_epi64(v, 32);
  return _mm256_add_epi64(_mm256_mul_epu32(v, v), _mm256_mul_epu32(odd, odd));
}

// 16 words at a time, while at least 16 are left; gives how many it did,
// and the largest of their values in `highest`. Sums of values under 2^17
// are kept in 32-bit lanes for blocks of 2^12 steps, squares in 64-bit lanes.
__attribute__((target("avx2"))) std::size_t ScanStoredWordsAvx2(const std::uint8_t* stored, std::size_t n,
                                                                 std::int32_t offset, std::int32_t* pixels,
                                                                 ScanTotals& totals, std::int32_t& highest) {
  const __m256i to_native = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                             1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  const __m256i add = _mm256_set1_epi32(offset);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low_halves = _mm256_set1_epi64x(0xFFFFFFFF);
  __m256i lowest = _mm256_set1_epi32(totals.lowest);
  __m256i highs = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min());
  __m256i sum = zero, sum_squares = zero;
  constexpr std::size_t kBlockSteps = 4096;
  std::size_t i = 0;
  while (i + 16 <= n) {
    __m256i block_sum = zero;
    for (std::size_t step = 0; step < kBlockSteps && i + 16 <= n; ++step, i += 16) {
      const __m256i words =
          _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(stored + 2 * i)), to_native);
      const __m256i first = _mm256_add_epi32(_mm256_cvtepi16_epi32(_mm256_castsi256_si128(words)), add);
      const __m256i second = _mm256_add_epi32(_mm256_cvtepi16_epi32(_mm256_extracti128_si256(words, 1)), add);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), first);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i + 8), second);
      lowest = _mm256_min_epi32(lowest, _mm256_min_epi32(first, second));
      highs = _mm256_max_epi32(highs, _mm256_max_epi32(first, second));
      const __m256i first_counted = _mm256_max_epi32(first, zero), second_counted = _mm256_max_epi32(second, zero);
      block_sum = _mm256_add_epi32(block_sum, _mm256_add_epi32(first_counted, second_counted));
      sum_squares = _mm256_add_epi64(sum_squares, _mm256_add_epi64(PairedSquares(first_counted), PairedSquares(second_counted)));
    }
    sum = _mm256_add_epi64(sum, _mm256_add_epi64(_mm256_and_si256(block_sum, low_halves), _mm256_srli_epi64(block_sum, 32)));
  }
  alignas(32) std::int32_t low[8], high[8];
  alignas(32) std::uint64_t sums[4], square_sums[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(low), lowest);
  _mm256_store_si256(reinterpret_cast<__m256i*>(high), highs);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums), sum);
  _mm256_store_si256(reinterpret_cast<__m256i*>(square_sums), sum_squares);
  totals.lowest = *std::min_element(low, low + 8);
  highest = *std::max_element(high, high + 8);
  totals.highest = std::max(totals.highest, highest);
  for (int lane = 0; lane < 4; ++lane) {
    totals.sum += sums[lane];
    totals.sum_squares += square_sums[lane];
  }
  return i;
}

}  // namespace
#endif

std::int32_t ScanStoredWords(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals) {
  std::size_t done = 0;
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) done = ScanStoredWordsAvx2(stored, n, offset, pixels, totals, highest);
#endif
  if (done == n) return highest;
  return std::max(highest, Scan<2>(stored + 2 * done, n - done, offset, pixels + done, totals));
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

void LookUpStoredBytes(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = table[stored[i]];
}

#if defined(__x86_64__)
namespace {

// 16 words at a time: their indices gathered as 4-byte reads, whose low
// bytes are kept. Gives how many words it did (a multiple of 16).
__attribute__((target("avx2"))) std::size_t LookUpStoredWordsAvx2(const std::uint8_t* stored, std::size_t n,
                                                                   const std::uint8_t* table, std::uint8_t* out) {
  const __m256i to_native = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                             1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  // The low byte of each 32-bit lane, packed into the lane's first 4 bytes.
  const __m256i low_bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                             0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 2, 3, 6, 7);
  const auto* base = reinterpret_cast<const int*>(table);
  std::size_t i = 0;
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
  return i;
}

}  // namespace
#endif

void LookUpStoredWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out) {
  std::size_t done = 0;
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) done = LookUpStoredWordsAvx2(stored, n, table, out);
#endif
  for (std::size_t i = done; i < n; ++i) out[i] = table[WordBits(stored, i)];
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
