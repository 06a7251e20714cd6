// Delta T and TAI - UTC, from the system's worked examples and the published
// Delta T of the years named (Delta T tables of the Astronomical Almanac).

#include "astro/delta_t.h"

#include <gtest/gtest.h>

#include "astro/date_time.h"

namespace ombra {
namespace {

long double JD(std::int32_t year, int month, int day) {
  DateRec r;
  r.Year = year;
  r.Month = static_cast<std::int8_t>(month);
  r.Day = static_cast<std::int8_t>(day);
  EXPECT_TRUE(EncodeFields(r));
  return JulianDate(r);
}

// The quadratics of the years 948-1619 and before 948, seconds.
long double Medieval(long double jd) {
  const long double t = (jd - 2451545) / 36525;
  return 50.6L + 67.5L * t + 22.5L * t * t;
}
long double Ancient(long double jd) {
  const long double t = (jd - 2451545) / 36525;
  return 2715.6L + 573.36L * t + 46.5L * t * t;
}

long double DeltaTSeconds(long double jd) { return DeltaT(jd) * 86400; }

TEST(DeltaT, ValuesByEra) {
  const struct {
    const char* name;
    long double jd;
    long double seconds;
    long double tolerance;
  } cases[] = {
      // 56.059 + 0.2822 c + 0.02223 c^2 with c = year - 1988.
      {"2004", JD(2004, 6, 8), 66.26508L, 1e-9L},
      {"2010", JD(2010, 12, 31), 73.02672L, 1e-9L},
      {"2012 held at 2010", JD(2012, 3, 1), 73.02672L, 1e-9L},
      {"2300 held at 2010", JD(2300, 1, 1), 73.02672L, 1e-9L},
      // Leap seconds + 32.184 s.
      {"2003", JD(2003, 12, 31), 64.184L, 1e-9L},
      {"1985-06-30", JD(1985, 6, 30), 54.184L, 1e-9L},
      {"1985-07-01", JD(1985, 7, 1), 55.184L, 1e-9L},
      {"1972-01-01", JD(1972, 1, 1), 42.184L, 1e-9L},
      // Polynomial fits, within about a second of the published Delta T of
      // 1971.9 (42.2 s), 1950 (29.1 s), 1900 (-2.7 s), 1850 (7.1 s), 1800 (13.7 s).
      {"1971-12-31 polynomial", JD(1971, 12, 31), 42.2L, 1.1L},
      {"1950", JD(1950, 1, 1), 29.1L, 1.1L},
      {"1900", JD(1900, 1, 1), -2.7L, 1.1L},
      {"1850", JD(1850, 1, 1), 7.1L, 1.1L},
      {"1800", JD(1800, 1, 1), 13.7L, 1.1L},
      // Yearly table.
      {"1799", JD(1799, 12, 31), 14.0L, 1e-9L},
      {"1700", JD(1700, 6, 1), 9.0L, 1e-9L},
      {"1620", JD(1620, 1, 1), 119.0L, 1e-9L},
      // Quadratics in centuries from J2000.
      {"1619", JD(1619, 12, 31), Medieval(JD(1619, 12, 31)), 1e-9L},
      {"948", JD(948, 1, 1), Medieval(JD(948, 1, 1)), 1e-9L},
      {"947", JD(947, 12, 31), Ancient(JD(947, 12, 31)), 1e-9L},
      {"-500", JD(-500, 1, 1), Ancient(JD(-500, 1, 1)), 1e-9L},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(DeltaTSeconds(c.jd)), static_cast<double>(c.seconds),
                static_cast<double>(c.tolerance))
        << c.name;
}

TEST(DeltaT, LeapSecondTableEnds) {
  EXPECT_EQ(TAIMinusUTC(JD(1950, 1, 1)), 10);
  EXPECT_EQ(TAIMinusUTC(JD(1972, 6, 30)), 10);
  EXPECT_EQ(TAIMinusUTC(JD(1972, 7, 1)), 11);
  EXPECT_EQ(TAIMinusUTC(JD(1998, 12, 31)), 31);
  EXPECT_EQ(TAIMinusUTC(JD(1999, 1, 1)), 32);
  EXPECT_EQ(TAIMinusUTC(JD(2020, 1, 1)), 32);
}

TEST(DeltaT, TerrestrialTimeOf2004) {
  const long double jd = 2453164.84722222L;
  EXPECT_NEAR(static_cast<double>(TTFromUT(jd) - jd), 0.00076696, 1e-8);
}

}  // namespace
}  // namespace ombra
