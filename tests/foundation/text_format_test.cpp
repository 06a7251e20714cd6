// Field splitting, number and sexagesimal formatting, time records and line
// wrapping, with the cases reports and file readers depend on.

#include "foundation/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ombra {
namespace {

// Exact ties round to even: 2.5 gives 2 and -1.25 gives -1.2. A value that rounds to zero loses
// its sign, so -0.001 gives "0.00". Long outputs show none of the binary error of 0.1L.
TEST(FixedStr, DecimalsRoundingAndSignificantDigits) {
  struct Case {
    long double x;
    int d;
    const char* expected;
  };
  for (const Case& c : {Case{1.5L, 0, "2"}, Case{2.5L, 0, "2"}, Case{3.14159L, 2, "3.14"}, Case{-0.001L, 2, "0.00"},
                        Case{-1.25L, 1, "-1.2"}, Case{100, 3, "100.000"}, Case{0.1L, 20, "0.10000000000000000000"},
                        Case{123456789.125L, 12, "123456789.125000000000"}}) {
    EXPECT_EQ(FixedStr(c.x, c.d), c.expected) << static_cast<double>(c.x) << " d=" << c.d;
  }
}

// The second argument counts mantissa digits: 5 gives one digit before the point and four after.
// The exponent takes at least two digits and three for 1e120.
TEST(SciStr, MantissaDigitsAndTwoDigitExponent) {
  EXPECT_EQ(SciStr(149597870.7L, 5), "1.4960E+08");
  EXPECT_EQ(SciStr(-0.00012345L, 3), "-1.23E-04");
  EXPECT_EQ(SciStr(1e120L, 2), "1.0E+120");
}

// A code without a known text comes back as "IOResult = " followed by the number.
TEST(IOResultText, KnownCodesAndOthers) {
  EXPECT_EQ(IOResultText(2), "File Not Found!");
  EXPECT_EQ(IOResultText(101), "Disk Full!");
  EXPECT_EQ(IOResultText(106), "Invalid Input!");
  EXPECT_EQ(IOResultText(32), "IOResult = 32");
}

// CR LF and LF both end a line. A final line end adds no empty line, so "a\r\n\r\n" gives "a" and
// one empty line, and empty input gives no lines.
TEST(SplitLines, CrLfAndLfLineEnds) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
}

// Leading blanks are skipped and trailing ones kept. The field and its comma are removed from the
// line. Empty fields come back as "", and so does a line of blanks.
TEST(NextCommaField, SplitsAtCommasAfterLeadingBlanks) {
  std::string line = "  abc ,def";
  EXPECT_EQ(NextCommaField(line), "abc ");
  EXPECT_EQ(line, "def");
  EXPECT_EQ(NextCommaField(line), "def");
  EXPECT_EQ(line, "");
  std::string empty_fields = ",,x";
  EXPECT_EQ(NextCommaField(empty_fields), "");
  EXPECT_EQ(NextCommaField(empty_fields), "");
  EXPECT_EQ(NextCommaField(empty_fields), "x");
  std::string blanks = "   ";
  EXPECT_EQ(NextCommaField(blanks), "");
}

// The field runs from the opening quote or apostrophe to the same character. After 'b,c' the
// following ';' is dropped too, although ',' is the separator passed.
TEST(NextQuotedField, TakesDelimitedFieldsAndTheSeparator) {
  std::string line = "  \"Topic One\",'b,c';\"open";
  EXPECT_EQ(NextQuotedField(line, ','), "Topic One");
  EXPECT_EQ(line, "'b,c';\"open");
  EXPECT_EQ(NextQuotedField(line, ','), "b,c");
  EXPECT_EQ(NextQuotedField(line, ','), "open");  // no closing delimiter: the rest
  EXPECT_EQ(line, "");
}

// Read with the decimal point whatever the locale (decimal_comma_tests runs
// this under a German one): "430.75" is never cut to 430.
TEST(StrToReal, DecimalNumbersAndRejectedTexts) {
  struct Case {
    const char* text;
    std::optional<long double> expected;
  };
  for (const Case& c : {Case{"430.75", 430.75L}, Case{"  -1.5e3 ", -1500.0L}, Case{"+.5", 0.5L}, Case{"7.", 7.0L},
                        Case{"1E-2", 0.01L}, Case{"1e-5000", 0.0L},  // underflow gives the nearest value
                        Case{"1,5", std::nullopt}, Case{"1e5000", std::nullopt}, Case{"0x1p3", std::nullopt},
                        Case{"nan", std::nullopt}, Case{"1 2", std::nullopt}, Case{"", std::nullopt}}) {
    // Only decimal text with an optional sign, exponent and surrounding blanks is read. A comma as
    // the decimal mark, overflow, hex, nan, inner blanks and empty text all give nullopt, while
    // underflow gives 0.
    EXPECT_EQ(StrToReal(c.text), c.expected) << c.text;
  }
}

TEST(LetterCase, OnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abz \xE9\xB0 AZ"), "ABZ \xE9\xB0 AZ");
  EXPECT_EQ(LowerCase("ABZ \xC9 az"), "abz \xC9 az");
}

// Each call parses the text up to the separator and removes it from the line. A field that is not
// one whole decimal number gives nullopt.
TEST(NextRealField, NumbersAndRejectedFields) {
  std::string line = " 12.5: -3e2:x";
  EXPECT_EQ(NextRealField(line, ':'), 12.5L);
  EXPECT_EQ(NextRealField(line, ':'), -300.0L);
  EXPECT_EQ(NextRealField(line, ':'), std::nullopt);
  for (const char* bad : {"", "inf", "0x10", "1e", ".", "1.2.3"}) {
    std::string s = bad;
    EXPECT_EQ(NextRealField(s, ','), std::nullopt) << bad;
  }
}

// An hour alone, hours and minutes, seconds with decimals and AM or PM texts all give a fraction
// of a day. As shown, "12:00:00 PM" gives 1.0.
TEST(TimeStrToDayFraction, ClockTexts) {
  struct Case {
    const char* text;
    long double expected;
  };
  for (const Case& c : {Case{"6", 0.25L}, Case{"6:30", 6.5L / 24}, Case{"14:30:00", 14.5L / 24},
                        Case{"2:30:00 PM", 14.5L / 24}, Case{"12:00:00 PM", 1.0L}, Case{"06:30:00 AM", 6.5L / 24},
                        Case{"10:20:30.5", (10 + 20 / 60.0L + 30.5L / 3600) / 24}}) {
    const std::optional<long double> value = TimeStrToDayFraction(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(c.expected), 1e-15) << c.text;
  }
  // Non-numeric parts are refused, and so are hour and minute values near the largest long double.
  for (const char* bad : {"ab:00", "1:2:x", "1.18e4932:6e4931", "1.1897e4932:1e4931"}) {
    EXPECT_EQ(TimeStrToDayFraction(bad), std::nullopt) << bad;
  }
}

// The whole part fills four columns with its sign just before it, followed by two-digit minutes
// and seconds. 10.999999 at two decimals carries to 11:00:00.00. 365.5 gives 5:30, and 12345 gives
// 105, since 12345 - 34 * 360 = 105.
TEST(FormatSexagesimal, ColumnsSignsAndCarries) {
  struct Case {
    long double x;
    int d;
    const char* expected;
  };
  for (const Case& c : {Case{23.5L, 1, "  23:30:00.0"}, Case{-5.25L, 0, "  -5:15:00"},
                        Case{10.999999L, 2, "  11:00:00.00"}, Case{365.5L, 0, "   5:30:00"},
                        Case{0.0L, 1, "   0:00:00.0"}, Case{12345.0L, 0, " 105:00:00"},
                        Case{1.0L + 9.5L / 3600, 1, "   1:00:09.5"}}) {
    EXPECT_EQ(FormatSexagesimal(c.x, c.d, ":", ":", ""), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_EQ(FormatSexagesimal(-12.5L, 0, "d", "m", "s"), " -12d30m00s");
}

// The seconds are rounded once; their digits, leading zero and the carry
// into minutes and whole units follow that one rounding.
TEST(FormatSexagesimal, SecondsRoundedOnceAtTiesAndCarries) {
  struct Case {
    long double seconds;
    int d;
    const char* expected;
  };
  // 9.95 s at one decimal shows "10.0" with no extra zero. 59.95 carries into a minute, and
  // 1:59:59.96 carries into the whole part. A negative d prints like 0.
  for (const Case& c : {Case{9.95L, 1, "   0:00:10.0"}, Case{9.95L, 2, "   0:00:09.95"}, Case{9.5L, 0, "   0:00:10"},
                        Case{19.95L, 1, "   0:00:20.0"}, Case{59.95L, 1, "   0:01:00.0"},
                        Case{59.6L, 0, "   0:01:00"}, Case{59 * 60 + 59.6L, 0, "   1:00:00"},
                        Case{3600 + 59 * 60 + 59.96L, 1, "   2:00:00.0"}, Case{-9.95L, 1, "  -0:00:10.0"},
                        Case{9.95L, -1, "   0:00:10"}}) {
    EXPECT_EQ(FormatSexagesimal(c.seconds / 3600, c.d, ":", ":", ""), c.expected)
        << static_cast<double>(c.seconds) << " s, d=" << c.d;
  }
  // Near every tie from 0 to 2 hours: two digits of seconds below 60, and the
  // text within half a unit of the value.
  for (int d = 0; d <= 3; ++d) {
    const long double unit = std::pow(10.0L, -d);
    for (int step = 0; step < 2 * 7200; ++step) {
      // step / 2 plus half a unit is a rounding tie at d decimals. The nudge of -1e-13, 0 or
      // +1e-13 tries just below, at and just above it.
      const long double seconds = step / 2.0L + unit / 2 + (step % 3 - 1) * 1e-13L;
      const std::string text = FormatSexagesimal(seconds / 3600, d, ":", ":", "");
      const std::size_t colon = text.rfind(':');
      const std::string second_text = text.substr(colon + 1);
      ASSERT_EQ(second_text.size(), d == 0 ? 2u : 3u + d) << text;
      // Rebuilds the shown value from the four whole-part columns, the minute digits at 5 and 6,
      // and the seconds text.
      const long double shown = std::stoi(text.substr(0, 4)) * 3600.0L + std::stoi(text.substr(5, 2)) * 60.0L +
                                *StrToReal(second_text);
      ASSERT_LT(*StrToReal(second_text), 60) << text;
      ASSERT_LE(std::fabs(shown - seconds), unit / 2 + 1e-9L) << text << " for " << static_cast<double>(seconds);
      const DMSRec parts = SplitDMSRounded(seconds / 3600, d);
      // SplitDMSRounded must agree with the text: FixedStr of its seconds equals the seconds shown
      // without their padding zero.
      ASSERT_EQ(FixedStr(parts.Seconds, d), second_text.substr(second_text[0] == '0' ? 1 : 0)) << text;
    }
  }
}

// The hour is padded to two columns with a blank, while minutes and seconds get leading zeros.
TEST(TimeRecToStr, HoursTakeTwoColumns) {
  TimeRec t;
  t.Hour = 14;
  t.Minute = 5;
  t.Seconds = 9.3f;
  EXPECT_EQ(TimeRecToStr(t, 1, ":", ":", ""), "14:05:09.3");
  t.Hour = 9;
  t.Minute = 0;
  t.Seconds = 0;
  EXPECT_EQ(TimeRecToStr(t, 1, ":", ":", ""), " 9:00:00.0");
}

TEST(TimeRecs, FromDateTimeAndDayFraction) {
  // The day count 38146 is dropped, and 8:20:05.25 comes back from the fraction.
  const TimeRec t = DateTimeToTimeRec(38146.0 + (8 * 3600 + 20 * 60 + 5.25) / 86400.0);
  EXPECT_EQ(t.Hour, 8);
  EXPECT_EQ(t.Minute, 20);
  EXPECT_NEAR(t.Seconds, 5.25f, 1e-4);

  TimeRec u;
  u.DateTime = 7;
  // The whole days of 2.75 are returned, and .75 sets only the time fields to 18:00. DateTime
  // keeps its 7.
  EXPECT_EQ(DayFractionToTimeRec(2.75L, u), 2);
  EXPECT_EQ(u.Hour, 18);
  EXPECT_EQ(u.Minute, 0);
  EXPECT_NEAR(u.Seconds, 0.0f, 1e-3);
  EXPECT_EQ(u.DateTime, 7);  // untouched
}

TEST(SplitDMS, SignWholeMinutesSeconds) {
  const DMSRec r = SplitDMS(-5.25L);
  EXPECT_EQ(r.Sign, -1);
  EXPECT_EQ(r.Whole, 5);
  EXPECT_EQ(r.Minutes, 15);
  EXPECT_NEAR(static_cast<double>(r.Seconds), 0.0, 1e-12);
  // 1:59:59.9999 at two decimals rounds to 60.00 seconds. That carries into the minutes and on
  // into the whole part, giving 2, 0 and 0.
  const DMSRec carried = SplitDMSRounded(1.0L + 59.0L / 60 + 59.9999L / 3600, 2);
  EXPECT_EQ(carried.Whole, 2);
  EXPECT_EQ(carried.Minutes, 0);
  EXPECT_EQ(carried.Seconds, 0);
}

// A line breaks at the last blank that fits and loses that blank. A word longer than the width is
// cut at exactly width characters, so "abcdefghij" at width 4 gives "abcd", "efgh" and "ij".
TEST(LineWrapper, BreaksAtBlanksAndCutsLongWords) {
  auto wrap = [](const std::string& text, std::uint16_t width) {
    LineWrapper w(text, width);
    std::vector<std::string> lines;
    while (!w.Done()) lines.push_back(w.NextWrappedLine());
    return lines;
  };
  EXPECT_EQ(wrap("the quick brown fox", 10), (std::vector<std::string>{"the quick", "brown fox"}));
  // The break falls exactly after a full line: the blanks after it go too.
  EXPECT_EQ(wrap("abcde   fgh", 5), (std::vector<std::string>{"abcde", "fgh"}));
  EXPECT_EQ(wrap("abcdefghij kl", 4), (std::vector<std::string>{"abcd", "efgh", "ij", "kl"}));
  EXPECT_EQ(wrap("short", 10), (std::vector<std::string>{"short"}));
}

}  // namespace
}  // namespace ombra
