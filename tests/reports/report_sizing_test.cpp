#include "reports/report_sizing.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

struct SizeCase {
  const char* name;
  int widest_px, tallest_px, lines, screen_px;
  int width, height;
};
// The test list shows a case by its name.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class FitReportWindowTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FitReportWindowTest, GivesTheClientSize) {
  const SizeCase& c = GetParam();
  const ReportClientSize size = FitReportWindow(c.widest_px, c.tallest_px, c.lines, c.screen_px);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitReportWindowTest,
    ::testing::Values(
        // round(22.3 x 16) = round(356.8)
        SizeCase{"ThirtyLinesShow22Point3", 400, 16, 30, 1024, 480, 357},
        SizeCase{"ThreeLinesShowAllAndAHalf", 400, 16, 3, 1024, 480, 72},
        SizeCase{"TwentyOneLinesShowAll", 400, 16, 21, 1024, 480, 360},
        SizeCase{"TwentyTwoLinesScroll", 400, 16, 22, 1024, 480, 357},
        SizeCase{"WideLineCappedByScreen", 1500, 16, 3, 1024, 1014, 72},
        SizeCase{"NarrowLinesKeep200", 120, 16, 3, 1024, 280, 72},
        // No lines: h stays 5, 1.5 x 5 = 7.5 rounds to even 8; 2.5 x 5 = 12.5 to 12.
        SizeCase{"EmptyReportMinimumHeight", 0, 0, 0, 1024, 280, 8},
        SizeCase{"HalfPixelRoundsToEven", 0, 0, 1, 1024, 280, 12}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ombra

namespace ombra {
namespace {

TEST(FitHelpWindow, ShowsAllLinesAndAThirdMoreWithItsOwnMargin) {
  struct Case {
    int widest_px, tallest_px, lines, margin_px;
    int width, height;
  } cases[] = {
      {400, 16, 3, 30, 430, 69},    // round(4.3 x 16) = round(68.8)
      {400, 16, 21, 20, 420, 357},  // round(22.3 x 16)
      {400, 16, 40, 20, 420, 357},
      {100, 0, 0, 30, 230, 6},      // at least 200 wide, h at least 5: round(1.3 x 5) = round(6.5) to even
      {2000, 16, 3, 20, 1014, 69},  // 10 pixels inside the screen
  };
  for (const Case& c : cases) {
    const ReportClientSize size = FitHelpWindow(c.widest_px, c.tallest_px, c.lines, 1024, c.margin_px);
    EXPECT_EQ(size.width, c.width) << c.widest_px;
    EXPECT_EQ(size.height, c.height) << c.lines;
  }
}

}  // namespace
}  // namespace ombra
