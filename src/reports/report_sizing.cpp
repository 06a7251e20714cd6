#include "reports/report_sizing.h"

#include <algorithm>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr int kMinTextWidthPx = 200;
constexpr int kMinLineHeightPx = 5;
constexpr int kMaxLinesShownWhole = 21;
constexpr long double kLinesShownWhenLong = 22.3L;
constexpr long double kExtraLines = 1.5L;
constexpr int kWidthMarginPx = 80;
constexpr int kScreenMarginPx = 10;

}  // namespace

ReportClientSize FitReportWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px) {
  const int w = std::max(kMinTextWidthPx, widest_line_px);
  const int h = std::max(kMinLineHeightPx, tallest_line_px);
  const long double lines_shown = line_count > kMaxLinesShownWhole ? kLinesShownWhenLong : line_count + kExtraLines;
  ReportClientSize size;
  size.height = static_cast<int>(RoundHalfEven(lines_shown * h));
  size.width = std::min(w + kWidthMarginPx, screen_width_px - kScreenMarginPx);
  return size;
}

}  // namespace ombra
