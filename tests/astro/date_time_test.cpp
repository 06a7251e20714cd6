// DateRec: calendar, serial value and Julian date. Expected values are the
// system's own worked examples; Julian dates are also checked against ERFA
// in erfa_comparison_test.cpp.

#include "astro/date_time.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

// Fields are set without encoding, so Serial keeps its default until EncodeFields or another
// setter runs.
DateRec MakeDate(std::int32_t year, int month, int day, int hour = 0, int minute = 0, float seconds = 0) {
  DateRec r;
  r.Year = year;
  r.Month = static_cast<std::int8_t>(month);
  r.Day = static_cast<std::int8_t>(day);
  r.UT.Hour = static_cast<std::uint8_t>(hour);
  r.UT.Minute = static_cast<std::uint8_t>(minute);
  r.UT.Seconds = seconds;
  return r;
}

struct FromJulianCase {
  const char* name;
  long double jd;
  std::int32_t year;
  int month, day, hour, minute;
  float seconds;
  double serial;
};

TEST(DateRec, SetJulianDateGivesCalendarDateAndTimeOfDay) {
  const FromJulianCase cases[] = {
      {"J2000", 2451545.0L, 2000, 1, 1, 12, 0, 0.0f, 36526.5},
      {"transit day 0h", 2453164.5L, 2004, 6, 8, 0, 0, 0.0f, 38146.0},
      {"transit 08:20", 2453164.84722222L, 2004, 6, 8, 8, 20, 0.0f, 38146.34722222},
      {"serial epoch", 2415018.5L, 1899, 12, 30, 0, 0, 0.0f, 0.0},
      // Before the epoch the day is the floor of the serial value: -1.25 is
      // 18:00 on 1899-12-28, so the Julian-date relation holds there too.
      {"before epoch", 2415017.25L, 1899, 12, 28, 18, 0, 0.0f, -1.25},
      {"1639 transit", 2320029.625L, 1639, 12, 4, 3, 0, 0.0f, -94988.875},
      {"milliseconds", 2451545.0L + 1.5L / 86400, 2000, 1, 1, 12, 0, 1.5f, 36526.5 + 1.5 / 86400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DateRec r;
    SetJulianDate(r, c.jd);
    EXPECT_EQ(r.Year, c.year);
    EXPECT_EQ(r.Month, c.month);
    EXPECT_EQ(r.Day, c.day);
    EXPECT_EQ(r.UT.Hour, c.hour);
    EXPECT_EQ(r.UT.Minute, c.minute);
    EXPECT_FLOAT_EQ(r.UT.Seconds, c.seconds);
    EXPECT_NEAR(r.Serial, c.serial, 1e-9);
    // With no zone set, the clock time equals UT.
    EXPECT_EQ(r.ClockTime.Hour, r.UT.Hour);
    EXPECT_NEAR(static_cast<double>(JulianDate(r)), static_cast<double>(c.jd), 1e-9);
  }
}

// A TimeRec holds whole milliseconds: the moment is rounded to them before
// the day is taken, so the date and the time of day agree at midnight.
TEST(DateRec, SetSerialRoundsToMillisecondsBeforeTakingTheDay) {
  // One millisecond as a fraction of a day.
  constexpr double kMs = 1.0 / 86'400'000;
  const struct {
    const char* name;
    double serial;
    int day, hour, minute;
    float seconds;
  } cases[] = {
      {"0.4 ms before midnight", 38146.0 - 0.4 * kMs, 8, 0, 0, 0.0f},
      {"0.5 ms before midnight, a tie to even", 38146.0 - 0.5 * kMs, 8, 0, 0, 0.0f},
      {"0.6 ms before midnight", 38146.0 - 0.6 * kMs, 7, 23, 59, 59.999f},
      {"2 ms before midnight", 38146.0 - 2 * kMs, 7, 23, 59, 59.998f},
      {"0.4 ms after midnight", 38146.0 + 0.4 * kMs, 8, 0, 0, 0.0f},
      {"before the epoch", -1.0 - 0.3 * kMs, 29, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DateRec r;
    SetSerial(r, c.serial);
    EXPECT_EQ(r.Day, c.day);
    EXPECT_EQ(r.ClockTime.Hour, c.hour);
    EXPECT_EQ(r.ClockTime.Minute, c.minute);
    EXPECT_FLOAT_EQ(r.ClockTime.Seconds, c.seconds);
    // DateTime keeps the unrounded serial exactly, although the fields are rounded.
    EXPECT_EQ(r.ClockTime.DateTime, c.serial);
  }
  DateRec zoned;
  // Local time is 22:59:59.9996 on the 7th; adding the one-hour offset lands just before midnight
  // UT, which must round to 00:00:00.
  SetZone(zoned, 1.0f, 38146.0 - 1.0 / 24 - 0.4 * kMs);  // UT half a millisecond before midnight
  EXPECT_EQ(zoned.UT.Hour, 0);
  EXPECT_EQ(zoned.UT.Minute, 0);
  EXPECT_EQ(zoned.UT.Seconds, 0.0f);
}

TEST(DateRec, ZoneOffsetShiftsUTFromClockTime) {
  DateRec r;
  // The offset is added to the clock time to give UT: 06:00 local plus 2 h is 08:00 UT.
  SetZone(r, 2.0f, 38146.25);  // now = 2004-06-08 06:00 local
  EXPECT_EQ(r.ClockTime.Hour, 6);
  EXPECT_EQ(r.UT.Hour, 8);
  EXPECT_DOUBLE_EQ(static_cast<double>(JulianDate(r)), 2453164.5 + 0.25 + 2.0 / 24);
}

TEST(DateRec, EncodeFieldsGivesSerialAndJulianDate) {
  DateRec r = MakeDate(2004, 6, 8, 8, 20, 0);
  // EncodeFields computes Serial from the fields and copies it into UT.DateTime.
  ASSERT_TRUE(EncodeFields(r));
  EXPECT_NEAR(r.Serial, 38146.0 + 8.0 / 24 + 20.0 / 1440, 1e-10);
  EXPECT_EQ(r.UT.DateTime, r.Serial);
  EXPECT_NEAR(static_cast<double>(JulianDate(r)), 2453164.8472222, 1e-7);

  r = MakeDate(2004, 6, 8, 0, 0, 12.5f);
  ASSERT_TRUE(EncodeFields(r));
  // Fractional seconds go into the serial exactly: 12.5 s is 12.5 / 86400 of a day.
  EXPECT_DOUBLE_EQ(r.Serial, 38146.0 + 12.5 / 86400);
}

TEST(DateRec, EncodeFieldsRejectsImpossibleDateOrTimeAndKeepsSerial) {
  const struct {
    const char* name;
    DateRec r;
  } cases[] = {
      {"30 February", MakeDate(2004, 2, 30)},
      {"29 February of a common year", MakeDate(2003, 2, 29)},
      {"29 February 1500 (not Gregorian)", MakeDate(1500, 2, 29)},
      {"31 April", MakeDate(2004, 4, 31)},
      {"month 13", MakeDate(2004, 13, 1)},
      {"day 0", MakeDate(2004, 6, 0)},
      {"hour 25", MakeDate(2004, 6, 8, 25)},
      {"hour 24", MakeDate(2004, 6, 8, 24)},
      {"minute 60", MakeDate(2004, 6, 8, 8, 60)},
      {"second 60", MakeDate(2004, 6, 8, 8, 20, 60.0f)},
      {"negative second", MakeDate(2004, 6, 8, 8, 20, -1.0f)},
      {"year 8001", MakeDate(8001, 1, 1)},
  };
  // Cases are copied so each r can be changed; Serial is preset to 123.25 so the test can show a
  // rejected encoding leaves it untouched.
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    c.r.Serial = 123.25;
    EXPECT_FALSE(EncodeFields(c.r));
    EXPECT_EQ(c.r.Serial, 123.25);
  }
}

TEST(DateRec, DateStrings) {
  const struct {
    DateRec r;
    const char* long_date;
    const char* numeric_date;
  } cases[] = {
      {MakeDate(2004, 6, 8), "June 8, 2004", "06-08-2004"},
      {MakeDate(2004, 1, 5), "January 5, 2004", "01-05-2004"},
      {MakeDate(2012, 12, 25), "December 25, 2012", "12-25-2012"},
      {MakeDate(-44, 3, 15), "March 15, -44", "03-15--44"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LongDateStr(c.r), c.long_date);
    EXPECT_EQ(NumericDateStr(c.r), c.numeric_date);
  }
  DateRec r;
  SetJulianDate(r, 2453164.84722222L);
  // The second argument sets the number of decimals after the point.
  EXPECT_EQ(JulianDateStr(r, 5), "2453164.84722");
  EXPECT_EQ(JulianDateStr(r, 6), "2453164.847222");
}

TEST(DateRec, LeapYearRuleChangesAt1582) {
  const struct {
    std::int32_t year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true},  {2004, true}, {2100, false}, {1700, false}, {1600, true},
               {1500, true},  {1582, false}, {1580, true}, {-4, true},    {-1, false},   {0, true}};
  for (const auto& c : cases) EXPECT_EQ(IsLeapYear(MakeDate(c.year, 1, 1)), c.leap) << c.year;
}

TEST(DateRec, DayOfYearIsZeroForInvalidDates) {
  const struct {
    DateRec r;
    int day;
  } cases[] = {
      {MakeDate(2003, 2, 29), 0}, {MakeDate(2004, 2, 29), 60},   {MakeDate(2003, 3, 1), 60},
      {MakeDate(2004, 3, 1), 61}, {MakeDate(2003, 12, 31), 365}, {MakeDate(2004, 12, 31), 366},
      {MakeDate(2004, 1, 1), 1},  {MakeDate(1500, 2, 29), 60},   {MakeDate(1900, 2, 29), 0},
      {MakeDate(2004, 4, 31), 0}, {MakeDate(2004, 0, 1), 0},     {MakeDate(2004, 6, 32), 0},
      {MakeDate(-4001, 1, 1), 0}, {MakeDate(8000, 12, 31), 366},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DayOfYear(c.r), c.day) << c.r.Year << "-" << int{c.r.Month} << "-" << int{c.r.Day};
}

TEST(DateRec, TimeArgumentsFromJ2000) {
  // Centuries are (JD - 2451545) / 36525, and ten millennia use 3652500 days.
  EXPECT_EQ(JulianCenturies(2451545.0L), 0.0L);
  EXPECT_EQ(JulianCenturies(2451545.0L + 36525), 1.0L);
  EXPECT_EQ(JulianTenMillennia(2451545.0L - 3652500), -1.0L);
}

}  // namespace
}  // namespace ombra
