#include "reports/save_rules.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(UpperCaseFileName, ChangesTheNameNotTheFolders) {
  EXPECT_EQ(UpperCaseFileName("/home/ann/Work/venus_meas.txt"), "/home/ann/Work/VENUS_MEAS.TXT");
  EXPECT_EQ(UpperCaseFileName("report.Txt"), "REPORT.TXT");
  // Bytes beyond ASCII (here the degree sign) are left as they are.
  EXPECT_EQ(UpperCaseFileName("/tmp/a\xB0z.txt"), "/tmp/A\xB0Z.TXT");
}

TEST(CrLfText, EndsEveryLineWithCrLf) {
  EXPECT_EQ(CrLfText({"Line one", "", "  three"}), "Line one\r\n\r\n  three\r\n");
  EXPECT_EQ(CrLfText({}), "");
}

}  // namespace
}  // namespace ombra
