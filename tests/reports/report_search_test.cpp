#include "reports/report_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ombra {
namespace {

// The head of a measurement report: indented lines, a header, site lines.
const std::vector<std::string> kReport = {
    "Measurements of Venus Transit Images",
    "Coordinates are measured from the center of the solar disk.",
    "Units are solar radii.",
    "",
    "   Site ID: BO",
    "   Site Location: Boston",
};

struct SearchCase {
  const char* name;
  int start_line;
  std::string text;
  bool case_dependent;
  std::optional<int> found;
};
// The test list shows a case by its name.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class FindInLinesTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindInLinesTest, FindsTheLineHoldingTheMatch) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FindInLines(kReport, c.start_line, c.text, c.case_dependent), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindInLinesTest,
    ::testing::Values(
        SearchCase{"LowerCaseFindsCapitals", 0, "venus transit", false, 0},
        SearchCase{"CaseDependentMissesCapitals", 0, "venus transit", true, std::nullopt},
        SearchCase{"CaseDependentFindsExactCase", 0, "Venus Transit", true, 0},
        SearchCase{"UpperCasePatternFindsLowerCase", 0, "SOLAR RADII", false, 2},
        // Last word of one line, a blank, first word of the next: the first line.
        SearchCase{"AcrossLineBreakSelectsFirstLine", 0, "Images Coordinates", false, 0},
        // Found in the window of line 0 but starting in line 1.
        SearchCase{"MatchStartingInSecondLineSelectsIt", 0, "Coordinates are", false, 1},
        // Leading blanks of the next line are not part of the joined text.
        SearchCase{"LeadingBlanksDropped", 4, "BO Site Location", false, 4},
        // A pattern that begins with the joining blank starts in the second line.
        SearchCase{"MatchAtJoiningBlankSelectsSecondLine", 4, " Site Location", false, 5},
        SearchCase{"FromStartLineOnly", 1, "Venus", false, std::nullopt},
        SearchCase{"LastLineAloneIsSearched", 5, "Boston", false, 5},
        SearchCase{"AfterLastLineFindsNothing", 6, "Boston", false, std::nullopt},
        SearchCase{"EmptyLineJoinsAsBlank", 2, "radii.  Site", false, std::nullopt},
        SearchCase{"EmptyPatternFindsNothing", 0, "", false, std::nullopt},
        SearchCase{"NegativeStartFindsNothing", -1, "Venus", false, std::nullopt}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(FindInLines, OnlyTheFirst81CharactersOfTheTextCount) {
  const std::string long_word(81, 'x');
  const std::vector<std::string> lines = {"a", long_word + " end"};
  EXPECT_EQ(FindInLines(lines, 0, long_word + "-not-there", false), 1);
  EXPECT_EQ(FindInLines(lines, 0, std::string(80, 'x') + "-", false), std::nullopt);
}

TEST(FindInLines, OneLineListGivesThatLine) {
  EXPECT_EQ(FindInLines({"  only line"}, 0, "only", false), 0);
  EXPECT_EQ(FindInLines({}, 0, "only", false), std::nullopt);
}

}  // namespace
}  // namespace ombra
