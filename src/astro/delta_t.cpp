#include "astro/delta_t.h"

#include <algorithm>
#include <array>

#include "astro/date_time.h"
#include "astro/polynomial.h"

namespace ombra {
namespace {

constexpr long double kSecondsPerDay = 86400.0L;
// TT - TAI, seconds.
constexpr long double kTTMinusTAI = 32.184L;

struct LeapSecondRow {
  float from_mjd;        // Julian date - 2400000 (0h UTC) from which the row applies
  std::int32_t seconds;  // TAI - UTC
};

// TAI - UTC from 1972 to the end of the table.
// clang-format off
constexpr std::array<LeapSecondRow, 23> kLeapSeconds = {{
    {41317.5f, 10},  // 1972-01-01
    {41499.5f, 11},  // 1972-07-01
    {41683.5f, 12},  // 1973-01-01
    {42048.5f, 13},  // 1974-01-01
    {42413.5f, 14},  // 1975-01-01
    {42778.5f, 15},  // 1976-01-01
    {43144.5f, 16},  // 1977-01-01
    {43509.5f, 17},  // 1978-01-01
    {43874.5f, 18},  // 1979-01-01
    {44239.5f, 19},  // 1980-01-01
    {44786.5f, 20},  // 1981-07-01
    {45151.5f, 21},  // 1982-07-01
    {45516.5f, 22},  // 1983-07-01
    {46247.5f, 23},  // 1985-07-01
    {47161.5f, 24},  // 1988-01-01
    {47892.5f, 25},  // 1990-01-01
    {48257.5f, 26},  // 1991-01-01
    {48804.5f, 27},  // 1992-07-01
    {49169.5f, 28},  // 1993-07-01
    {49534.5f, 29},  // 1994-07-01
    {50083.5f, 30},  // 1996-01-01
    {50630.5f, 31},  // 1997-07-01
    {51179.5f, 32},  // 1999-01-01
}};
// clang-format on

// Delta T in seconds for the years 1620 to 1799, one value a year.
constexpr int kFirstTableYear = 1620;
// clang-format off
constexpr std::array<std::int8_t, 180> kYearlyDeltaT = {
    119, 117, 115, 110, 106, 102, 98, 95, 91, 88, 85, 82, 79, 77, 74, 72, 70, 67, 65, 63,  // 1620-1639
    62,  60,  58,  57,  55,  54,  53, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 38,  // 1640-1659
    37,  36,  35,  34,  33,  32,  31, 30, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,  // 1660-1679
    16,  15,  14,  14,  13,  12,  12, 11, 11, 10, 10, 10, 9,  9,  9,  9,  9,  9,  9,  9,   // 1680-1699
    9,   9,   9,   9,   9,   9,   9,  9,  10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 11, 11,  // 1700-1719
    11,  11,  11,  11,  11,  11,  11, 11, 11, 11, 11, 11, 11, 11, 12, 12, 12, 12, 12, 12,  // 1720-1739
    12,  12,  12,  12,  13,  13,  13, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 14, 15, 15,  // 1740-1759
    15,  15,  15,  15,  15,  16,  16, 16, 16, 16, 16, 16, 16, 16, 16, 17, 17, 17, 17, 17,  // 1760-1779
    17,  17,  17,  17,  17,  17,  17, 17, 17, 17, 17, 17, 16, 16, 16, 16, 15, 15, 14, 14,  // 1780-1799
};
// clang-format on

// Delta T in days, 1900-1971, in c = centuries from 1900 January 0.8135
// (Schmadel and Zech 1988). Coefficients from c^0 upwards.
constexpr std::array<long double, 8> kDeltaT1900 = {-0.00002L, 0.000297L,  0.025184L, -0.181133L,
                                                    0.55304L,  -0.861938L, 0.677066L, -0.212591L};
// Delta T in days, 1800-1899, same argument and source.
constexpr std::array<long double, 11> kDeltaT1800 = {-0.000009L, 0.003844L,  0.083563L,  0.865736L,
                                                     4.867575L,  15.845535L, 31.332267L, 38.291999L,
                                                     28.316289L, 11.636204L, 2.043794L};
// Julian date of the origin of c.
constexpr long double kDeltaTPolynomialEpoch = 2415020.3135L;

}  // namespace

std::int32_t TAIMinusUTC(long double jd) {
  const long double m = jd - 2400000.0L;
  std::size_t row = kLeapSeconds.size() - 1;
  while (row > 0 && m < kLeapSeconds[row].from_mjd) --row;
  return kLeapSeconds[row].seconds;
}

long double DeltaT(long double jd) {
  DateRec scratch;
  SetJulianDate(scratch, jd);
  const std::int32_t y = scratch.Year;
  const long double t = JulianCenturies(jd);
  const long double c = (jd - kDeltaTPolynomialEpoch) / 36525.0L;
  if (y >= 2004) {
    // Held at its 2010 value after 2010.
    const long double k = std::min(y, 2010) - 1988;
    return Polynomial({56.059L, 0.2822L, 0.02223L}, k) / kSecondsPerDay;
  }
  if (y >= 1972) return (TAIMinusUTC(jd) + kTTMinusTAI) / kSecondsPerDay;
  if (y >= 1900) return Polynomial(kDeltaT1900, c);
  if (y >= 1800) return Polynomial(kDeltaT1800, c);
  if (y >= kFirstTableYear) return kYearlyDeltaT[static_cast<std::size_t>(y - kFirstTableYear)] / kSecondsPerDay;
  if (y >= 948) return Polynomial({50.6L, 67.5L, 22.5L}, t) / kSecondsPerDay;
  return Polynomial({2715.6L, 573.36L, 46.5L}, t) / kSecondsPerDay;
}

long double TTFromUT(long double jd) { return jd + DeltaT(jd); }

}  // namespace ombra
