// Card text, value extraction and number conversion of header cards.

#include "imagefiles/fits_card.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(FitsCard, TextKeepsTheFirst72CharactersWithoutTrailingBlanks) {
  std::string card = "OBJECT  = 'SUN     '";
  card.resize(72, ' ');
  card += "ABCDEFGH";
  EXPECT_EQ(FitsCardText(card), "OBJECT  = 'SUN     '");
  EXPECT_EQ(FitsCardText(std::string(80, ' ')), "");
}

TEST(FitsCard, ValueExtraction) {
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"NAXIS1  =                 1024 / length of axis", "1024"},
      {"SIMPLE  =                    T", "T"},
      {"OBJECT  = '  sun spot  ' / comment", "sun spot  "},  // leading blanks skipped, trailing kept
      {"OBJECT  = 'no closing quote", "no closing quote"},
      {"OBJECT  = ''", ""},
      {"NAXIS1  =", ""},
      {"NAXIS1  ", ""},
      {"HISTORY x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsCardValue(c.text), c.value) << c.text;
}

TEST(FitsCard, Integers) {
  EXPECT_EQ(ParseFitsInteger("-32"), -32);
  EXPECT_EQ(ParseFitsInteger("+16"), 16);
  EXPECT_EQ(ParseFitsInteger("2147483647"), 2147483647);
  EXPECT_EQ(ParseFitsInteger("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "-", "2147483648", "16.0", "1e3", "12a", "T"}) {
    EXPECT_FALSE(ParseFitsInteger(bad)) << bad;
  }
}

TEST(FitsCard, Reals) {
  EXPECT_EQ(ParseFitsReal("0.5"), 0.5L);
  EXPECT_EQ(ParseFitsReal("-1.5E2"), -150.0L);
  EXPECT_EQ(ParseFitsReal("3.0D1"), 30.0L);
  EXPECT_EQ(ParseFitsReal("2.0d-1"), 0.2L);
  EXPECT_EQ(ParseFitsReal("123.456"), 123.456L);  // exact: every digit counts, whatever the locale
  EXPECT_EQ(ParseFitsReal("32768"), 32768.0L);
  for (const char* bad : {"", ".", "1.0.0", "abc", "1e", "1e99999", "NAN"}) EXPECT_FALSE(ParseFitsReal(bad)) << bad;
}

TEST(FitsCard, SexagesimalValues) {
  std::string bad;
  EXPECT_DOUBLE_EQ(static_cast<double>(*ParseSexagesimalValue("05:30:36", false, bad)), 5.51);
  EXPECT_DOUBLE_EQ(static_cast<double>(*ParseSexagesimalValue("-00:30:00", true, bad)), -0.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(*ParseSexagesimalValue("-10 : 30", true, bad)), -10.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(*ParseSexagesimalValue("123.25", false, bad)), 123.25);
  // RA adds minutes and seconds as they stand.
  EXPECT_DOUBLE_EQ(static_cast<double>(*ParseSexagesimalValue("-01:30", false, bad)), -0.5);
  // A part that is not a plain number fails with that part; the D exponent of
  // real values does not reach the parts.
  struct Bad {
    const char* text;
    const char* part;
  };
  for (const Bad& c : {Bad{"12:xx:00", "xx"}, Bad{"5d30", "5d30"}, Bad{"10:3D1", "3D1"}, Bad{"1:2:4.5d0", "4.5d0"},
                       Bad{"1,5:00", "1,5"},
                       Bad{"1.18e4932:6e4931", "6e4931"}}) {
    bad.clear();
    EXPECT_FALSE(ParseSexagesimalValue(c.text, true, bad)) << c.text;
    EXPECT_EQ(bad, c.part) << c.text;
  }
}

}  // namespace
}  // namespace ombra
