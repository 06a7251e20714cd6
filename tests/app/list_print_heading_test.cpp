// The heading of the lists the main window prints.

#include "app/list_print_heading.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(ListPrintHeading, DateAndTimeInTheProgramFormat) {
  struct Case {
    double now;
    const char* text;
  };
  // 38146 is 2004-06-08; times to the second, never rounded up into the next minute or day.
  for (const Case& c : {Case{38146 + (14 * 3600 + 5 * 60 + 9) / 86400.0, "2004/06/08 14:05:09"},
                        Case{38146, "2004/06/08 00:00:00"}, Case{38146 + 86399.6 / 86400.0, "2004/06/08 23:59:59"},
                        Case{36526 + 0.5, "2000/01/01 12:00:00"}}) {
    EXPECT_EQ(PrintDateTimeText(c.now), c.text);
  }
}

TEST(ListPrintHeading, NamesAndTableOfTheLogin) {
  const LoginRec login{"Ann Lee", "Cy Ho", "", "Di Vo", "7", "ANN"};
  const PrintHeading heading = ListPrintHeading(login, "T7", 38146);
  EXPECT_EQ(heading.names, (std::array<std::string, 4>{"Ann Lee", "Cy Ho", "", "Di Vo"}));
  EXPECT_EQ(heading.lab_table_number, "T7");
  EXPECT_EQ(PrintHeadingLines(heading), (std::vector<std::string>{"2004/06/08 00:00:00     Laboratory Table Number T7",
                                                                  "Ann Lee", "Cy Ho", "Di Vo"}));
}

}  // namespace
}  // namespace ombra
