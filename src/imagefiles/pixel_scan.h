#pragma once
// The loops that visit every pixel of a loaded image. They are kept apart
// and plain so the compiler turns them into vector code: this file is built
// with full optimisation, and each loop a second time for AVX2, which runs
// when the processor has it. A test can ask for the plain loops alone.
//
// Stored values are the file's own: big-endian unsigned bytes (BITPIX 8) or
// signed 16-bit words (BITPIX 16). A pixel value is a stored value plus a
// whole offset.

#include <cstddef>
#include <cstdint>
#include <limits>

namespace ombra {

// With `plain` true every loop below runs its plain version, also where the
// processor has AVX2; false goes back to the processor's choice. For the
// tests and the fuzzer, which run both, and the benchmark, which times both.
void ForcePlainLoops(bool plain);

// What a scan found in the pixel values of the stored values it saw. The
// sums count a negative value as 0, as the histogram does.
struct ScanTotals {
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  std::uint64_t sum = 0;
  std::uint64_t sum_squares = 0;
};

// The largest offset (either sign) a scan takes: its pixel values stay
// under 2^17, so the 64-bit sums of squares hold 2^30 of them.
inline constexpr std::int32_t kScanOffsetLimit = 65536;

// Turns n stored values (n > 0) into pixel values and adds them to the
// totals; gives the largest of them.
std::int32_t ScanStoredBytes(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals);
std::int32_t ScanStoredWords(const std::uint8_t* stored, std::size_t n, std::int32_t offset, std::int32_t* pixels,
                             ScanTotals& totals);

// How many stored values had each byte value (a byte's own, a word's high
// byte). Neighbouring pixels mostly share it: the counts are kept in
// interleaved ways so that one increment need not wait for the one before.
struct ByteTally {
  static constexpr std::size_t kWays = 8;
  std::uint32_t ways[kWays][256] = {};

  std::uint32_t Count(std::size_t byte) const {
    std::uint32_t count = 0;
    for (const auto& way : ways) count += way[byte];
    return count;
  }
};

// Counts n stored values into the tally.
void TallyStoredBytes(const std::uint8_t* stored, std::size_t n, ByteTally& tally);
void TallyStoredWords(const std::uint8_t* stored, std::size_t n, ByteTally& tally);

// out[i] = table[stored value i], for n values. A byte's table has 256
// entries. A word indexes its table as an unsigned 16-bit number (-1 is
// entry 65535), and the table holds kWordTableSize bytes: vector code reads
// 4 bytes at an entry.
inline constexpr std::size_t kWordTableSize = 65536 + 3;
void LookUpStoredBytes(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out);
void LookUpStoredWords(const std::uint8_t* stored, std::size_t n, const std::uint8_t* table, std::uint8_t* out);

// The largest of n values (n > 0).
std::int32_t Highest(const std::int32_t* values, std::size_t n);

// out[i] = table[values[i] - base] for n values, each of which lies in the table.
void LookUpBytes(const std::int32_t* values, std::size_t n, const std::uint8_t* table, std::int32_t base,
                 std::uint8_t* out);

}  // namespace ombra
