// The pixel loops against value-by-value loops written here, at lengths
// around their vector widths and blocks, with the vector loops and the plain ones.

#include "imagefiles/pixel_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "fits_fixtures.h"

namespace ombra {
namespace {

// The lengths bracket 16 and 32 from both sides. 0 is the empty case, and there the scan is never
// called. 70000 runs far past any block.
constexpr std::size_t kLengths[] = {0, 1, 15, 16, 17, 31, 33, 860, 70000};

// The generator is seeded, so a given seed gives the same bytes on every run. Only the low 8 bits
// of each 32-bit draw are kept.
std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Reads value i as two bytes, high byte first, and sign-extends it through int16_t. For example,
// 0xFF then 0xFE gives -2.
std::int32_t Word(const std::vector<std::uint8_t>& stored, std::size_t i) {
  return static_cast<std::int16_t>(stored[2 * i] << 8 | stored[2 * i + 1]);
}

// One case: stored values of `size` bytes with `offset`, n of them.
void ExpectScanLikeValueByValue(std::size_t size, std::int32_t offset, std::size_t n) {
  // The seed is n, so each length gets its own bytes, and the same ones on every run.
  const std::vector<std::uint8_t> stored = RandomBytes(size * n, static_cast<unsigned>(n));
  std::vector<std::int32_t> pixels(n, -1);
  // Lowest starts above any pixel and highest below any, so pixels replace them. Sum 5 and
  // sum_squares 7 must be added to, not overwritten.
  ScanTotals totals{1000000, -1000000, 5, 7};  // what earlier scans found counts too
  // Both scanners share one signature, so a single function pointer chooses between them by value
  // size.
  const auto scan = size == 1 ? ScanStoredBytes : ScanStoredWords;
  // With n == 0 the scan is skipped and highest stays 0. The scan both returns the highest pixel
  // and folds it into totals.
  const std::int32_t highest = n == 0 ? 0 : scan(stored.data(), n, offset, pixels.data(), totals);

  ScanTotals expected{1000000, -1000000, 5, 7};
  std::int32_t expected_highest = std::numeric_limits<std::int32_t>::min();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t p = (size == 1 ? stored[i] : Word(stored, i)) + offset;
    ASSERT_EQ(pixels[i], p) << "pixel " << i;
    expected.lowest = std::min(expected.lowest, p);
    expected_highest = std::max(expected_highest, p);
    // Negative pixels count as 0 in both sums. With offset -65536 every pixel is negative, so the
    // sums must stay at 5 and 7.
    const std::uint64_t v = static_cast<std::uint64_t>(std::max(p, 0));
    expected.sum += v;
    expected.sum_squares += v * v;
  }
  // With no values there is nothing to check, because the scan was never called.
  if (n == 0) return;
  EXPECT_EQ(highest, expected_highest);
  EXPECT_EQ(Highest(pixels.data(), n), expected_highest);
  EXPECT_EQ(totals.lowest, expected.lowest);
  // Any pixel is at least -32768 - 65536 = -98304, which is above -1000000. So the maximum is
  // always the pixels' own highest.
  EXPECT_EQ(totals.highest, std::max(-1000000, expected_highest));
  EXPECT_EQ(totals.sum, expected.sum);
  EXPECT_EQ(totals.sum_squares, expected.sum_squares);
}

class PixelScan : public test::PlainAndVectorLoops {};
// Each test runs once for each bool value the shared fixture takes, and LoopsName names the two
// runs.
INSTANTIATE_TEST_SUITE_P(, PixelScan, ::testing::Bool(), test::LoopsName);

TEST_P(PixelScan, StoredValuesGiveTheirPixelValuesAndTotals) {
  for (const std::size_t size : {1, 2}) {
    // Offset 32768 makes all words non-negative (0..65535). -65536 makes every byte or word
    // negative. 65536 lifts every value above 16 bits.
    for (const std::int32_t offset : {0, 32768, -65536, 65536}) {
      for (const std::size_t n : kLengths) {
        SCOPED_TRACE(testing::Message() << "size " << size << " offset " << offset << " n " << n);
        ExpectScanLikeValueByValue(size, offset, n);
      }
    }
  }
}

TEST_P(PixelScan, WordsLookUpTheirEntryAndTallyTheirHighByte) {
  std::vector<std::uint8_t> table(kWordTableSize);
  // Adding i / 256 makes entries 256 apart differ by 1, since i * 7 alone repeats modulo 256. A
  // lookup that loses the high byte therefore fails.
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  for (const std::size_t n : kLengths) {
    const std::vector<std::uint8_t> stored = RandomBytes(2 * n, static_cast<unsigned>(n + 1));
    std::vector<std::uint8_t> out(n + 1, 0xEE);
    LookUpStoredWords(stored.data(), n, table.data(), out.data());
    ByteTally tally;
    TallyStoredWords(stored.data(), n, tally);
    std::vector<std::uint32_t> counts(256, 0);
    for (std::size_t i = 0; i < n; ++i) {
      // The word is cast to uint16_t, so negative words index the upper half of the table: -2
      // reads entry 65534. The tally counts only the first, high byte of each pair.
      ASSERT_EQ(out[i], table[static_cast<std::uint16_t>(Word(stored, i))]) << "n " << n << " i " << i;
      ++counts[stored[2 * i]];
    }
    EXPECT_EQ(out[n], 0xEE) << "n " << n;  // nothing written past the end
    for (std::size_t byte = 0; byte < 256; ++byte) ASSERT_EQ(tally.Count(byte), counts[byte]) << "n " << n;
  }
}

}  // namespace
}  // namespace ombra
