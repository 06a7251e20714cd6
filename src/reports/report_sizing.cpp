/*
 * Turns measured text extents into a client size; reports and help windows share one rule and
 * differ only in the extra lines shown and the width margin.
 */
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
constexpr long double kHelpExtraLines = 1.3L;
constexpr int kWidthMarginPx = 80;
constexpr int kScreenMarginPx = 10;

ReportClientSize FitListWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px,
                               long double extra_lines, int width_margin_px) {
  const int w = std::max(kMinTextWidthPx, widest_line_px);
  const int h = std::max(kMinLineHeightPx, tallest_line_px);
  // Example: 10 lines of height 16 show 11.5 lines, 184 pixels; 30 lines show 22.3 × 16 = 356.8,
  // rounded to 357. At 21 lines a help window gives 22.3 lines, the same as a long list, while a
  // report gives 22.5.
  const long double lines_shown = line_count > kMaxLinesShownWhole ? kLinesShownWhenLong : line_count + extra_lines;
  ReportClientSize size;
  size.height = static_cast<int>(RoundHalfEven(lines_shown * h));
  // On a screen narrower than 210 pixels the screen limit wins, even below the 200-pixel minimum
  // width.
  size.width = std::min(w + width_margin_px, screen_width_px - kScreenMarginPx);
  return size;
}

}  // namespace

ReportClientSize FitReportWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px) {
  return FitListWindow(widest_line_px, tallest_line_px, line_count, screen_width_px, kExtraLines, kWidthMarginPx);
}

ReportClientSize FitHelpWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px,
                               int width_margin_px) {
  return FitListWindow(widest_line_px, tallest_line_px, line_count, screen_width_px, kHelpExtraLines,
                       width_margin_px);
}

}  // namespace ombra
