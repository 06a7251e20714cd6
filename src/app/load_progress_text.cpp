#include "app/load_progress_text.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_std.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// A clock that jumps back gives no negative time, nor one that overflows.
double BoundedSeconds(double seconds) { return seconds > 0 ? std::min(seconds, 1e12) : 0.0; }

}  // namespace

LoadProgressText FormatLoadProgress(int done, int total, double elapsed_seconds) {
  const double elapsed = BoundedSeconds(elapsed_seconds);
  const long double percent = total > 0 ? static_cast<long double>(done) * 100 / total : 0;
  LoadProgressText text;
  text.percent = FixedStr(percent, 3);
  text.gauge_percent = static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(percent), 0, 100));
  text.elapsed = HoursMinutesText(elapsed);
  if (done > 0) text.estimate = HoursMinutesText((static_cast<double>(total) / done - 1) * elapsed);
  return text;
}

std::string HoursMinutesText(double seconds) {
  // In hundredths of a minute, so that 59.999 minutes shows as the next hour, not "60.00 Min".
  const std::int64_t hundredths = RoundHalfEven(BoundedSeconds(seconds) / 60 * 100);
  const std::int64_t hours = hundredths / 6000;
  return std::to_string(hours) + " Hr " + FixedStr(static_cast<long double>(hundredths % 6000) / 100, 2) + " Min";
}

}  // namespace ombra
