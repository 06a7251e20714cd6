// The progress dialog's figures: percent, gauge, elapsed time and estimate.

#include "app/load_progress_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ombra {
namespace {

// Each row goes from done, total and elapsed seconds to the expected text, which shows the
// estimate as the time remaining. Take 2 of 3 done after 10830 s: 10830 / 2 = 5415 s remain, which
// is 90.25 min, shown as "1 Hr 30.25 Min". With nothing done, the estimate is empty.
TEST(LoadProgressText, Figures) {
  const struct {
    int done, total;
    double seconds;
    const char *percent, *elapsed, *estimate;
    int gauge;
  } cases[] = {
      {0, 3, 0, "0.000", "0 Hr 0.00 Min", "", 0},
      {1, 3, 90, "33.333", "0 Hr 1.50 Min", "0 Hr 3.00 Min", 33},
      {2, 3, 3 * 3600 + 30, "66.667", "3 Hr 0.50 Min", "1 Hr 30.25 Min", 67},
      {3, 3, 60, "100.000", "0 Hr 1.00 Min", "0 Hr 0.00 Min", 100},
      {1, 8, 59.9999 * 60 / 7, "12.500", "0 Hr 8.57 Min", "1 Hr 0.00 Min", 12},  // half to even; no "60.00 Min"
      {1, 2, -5, "50.000", "0 Hr 0.00 Min", "0 Hr 0.00 Min", 50},                 // a clock set back
      {0, 0, NAN, "0.000", "0 Hr 0.00 Min", "", 0},
  };
  for (const auto& c : cases) {
    // In the 1-of-8 row, 514.29 s have passed and 7 × 514.29 = 3599.99 s remain. That would round
    // to 60.00 min, so it must carry over into "1 Hr 0.00 Min". The gauge of 12.5 rounds to 12.
    const LoadProgressText text = FormatLoadProgress(c.done, c.total, c.seconds);
    EXPECT_EQ(text.percent, c.percent) << c.done << "/" << c.total;
    EXPECT_EQ(text.gauge_percent, c.gauge) << c.done << "/" << c.total;
    EXPECT_EQ(text.elapsed, c.elapsed) << c.seconds;
    EXPECT_EQ(text.estimate, c.estimate) << c.seconds;
  }
}

}  // namespace
}  // namespace ombra
