/*
 * Checks the pure print-layout helpers: the job title and heading lines built from a PrintHeading,
 * and LayOutListing's x positions, heading and title y positions, per-line page and y, and page
 * count. The expected numbers can be traced from the line height and page height passed in,
 * without a printer.
 */
#include "reports/print_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace ombra {
namespace {

// Fixes the date string so each test only varies the names and the table number.
PrintHeading Heading(std::array<std::string, 4> names, std::string table) {
  return {"2004/06/08 14:05:09", std::move(names), std::move(table)};
}

TEST(PrintHeading, JobTitleNamesTheFirstStudent) {
  EXPECT_EQ(PrintJobTitle(Heading({"Ann Lee", "Bo", "", ""}, "")), "KOVA Transit Exercise - Ann Lee");
}

// An empty table string prints as "(Not Recorded)", while "12" prints as the number.
TEST(PrintHeading, LinesSkipEmptyNamesAndMarkAMissingTable) {
  EXPECT_EQ(PrintHeadingLines(Heading({"Ann", "", "Cy", ""}, "")),
            (std::vector<std::string>{"2004/06/08 14:05:09     Laboratory Table Number (Not Recorded)", "Ann", "Cy"}));
  EXPECT_EQ(PrintHeadingLines(Heading({"", "", "", "Di"}, "12")),
            (std::vector<std::string>{"2004/06/08 14:05:09     Laboratory Table Number 12", "", "Di"}));
}

std::vector<PrintPosition> Positions(std::initializer_list<std::pair<int, int>> list) {
  std::vector<PrintPosition> out;
  for (auto [page, y] : list) out.push_back({page, y});
  return out;
}

void ExpectPositions(const std::vector<PrintPosition>& actual, const std::vector<PrintPosition>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].page, expected[i].page) << "line " << i;
    EXPECT_EQ(actual[i].y, expected[i].y) << "line " << i;
  }
}

// h = 100 on a 1000-pixel page; date line and two names, so c = 300.
TEST(LayOutListing, ReportCaptionThenLinesOntoANewPage) {
  // The arguments are line height 100, page height 1000, three heading lines, one title, ten text
  // lines, and portrait.
  const ListingLayout layout = LayOutListing(100, 1000, 3, 1, 10, false);
  EXPECT_EQ(layout.heading_x, 0);
  // In both layout tests text_x sits 50 pixels right of heading_x, and landscape moves heading_x
  // from 0 to 50.
  EXPECT_EQ(layout.text_x, 50);
  // The date line is followed by a gap of two line heights. The title comes 2h after the last
  // heading line, and text starts 2h after the last title: 500 + 200 = 700.
  EXPECT_EQ(layout.heading_y, (std::vector<int>{0, 200, 300}));
  EXPECT_EQ(layout.title_y, (std::vector<int>{500}));
  // From c + 4h; a line ending exactly at the page's bottom still fits.
  ExpectPositions(layout.lines, Positions({{0, 700}, {0, 800}, {0, 900}, {1, 100}, {1, 200}, {1, 300}, {1, 400},
                                           {1, 500}, {1, 600}, {1, 700}}));
  EXPECT_EQ(layout.page_count, 2);
}

TEST(LayOutListing, TitlesTwoLinesApartAndLandscapeMargin) {
  const ListingLayout layout = LayOutListing(10, 1000, 2, 2, 2, true);
  EXPECT_EQ(layout.heading_x, 50);
  EXPECT_EQ(layout.text_x, 100);
  EXPECT_EQ(layout.heading_y, (std::vector<int>{0, 20}));
  // Titles are 2h apart, 40 and 60, and text starts 2h below the last one, at 80.
  EXPECT_EQ(layout.title_y, (std::vector<int>{40, 60}));
  ExpectPositions(layout.lines, Positions({{0, 80}, {0, 90}}));
  EXPECT_EQ(layout.page_count, 1);
}

TEST(LayOutListing, EveryPageAfterTheFirstStartsOneLineDown) {
  // Room for one line per following page: each line takes a page of its own.
  const ListingLayout layout = LayOutListing(100, 250, 2, 1, 3, false);
  // Headings at 0 and 200 put the title at 400 and the first line at 600, beyond the 250-pixel
  // page. Page 0 therefore holds no line and the count reaches four.
  ExpectPositions(layout.lines, Positions({{1, 100}, {2, 100}, {3, 100}}));
  EXPECT_EQ(layout.page_count, 4);
}

}  // namespace
}  // namespace ombra
