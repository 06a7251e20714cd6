#include "astro/date_time.h"

#include <cmath>
#include <cstdio>

#include "astro/astro_constants.h"
#include "foundation/math_std.h"

namespace ombra {
namespace {

// Serial day number of 1970-01-01, to which the civil-day algorithms below count.
constexpr std::int64_t kSerialDayOf1970 = 25569;

constexpr std::int32_t kFirstYear = -4000;
constexpr std::int32_t kLastYear = 8000;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar, for any
// year (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms", days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;                                    // [0, 399]
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

// Inverse of DaysFromCivil (same source, civil_from_days).
CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsGregorianLeapYear(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int month, bool leap) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool IsGregorianDate(std::int32_t y, int m, int d) {
  return y >= kFirstYear && y <= kLastYear && m >= 1 && m <= 12 && d >= 1 && d <= GregorianDaysInMonth(y, m);
}

// A serial value to the nearest millisecond, the resolution of a TimeRec:
// the day and the time of day both come from it, so half a millisecond
// before midnight is 00:00:00.000 of the next day, not 23:59:59.999.
double RoundedToMilliseconds(double serial) {
  constexpr long double kMsPerDay = 86'400'000;
  return static_cast<double>(RoundHalfEven(serial * kMsPerDay) / kMsPerDay);
}

// Time of day of a serial value. The day is the floor of the value, so the
// time of day of a negative value counts forward from its midnight as well.
TimeRec TimeOfDay(double serial) {
  const double rounded = RoundedToMilliseconds(serial);
  TimeRec t = DateTimeToTimeRec(rounded - std::floor(rounded));
  t.DateTime = serial;
  return t;
}

}  // namespace

void SetZone(DateRec& r, float hours, double now) {
  r.ZoneOffset = hours / 24.0L;
  SetNow(r, now);
}

void SetNow(DateRec& r, double now) { SetSerial(r, now); }

void SetSerial(DateRec& r, double serial) {
  const double day = std::floor(RoundedToMilliseconds(serial));
  const CivilDate date = CivilFromDays(static_cast<std::int64_t>(day) - kSerialDayOf1970);
  r.Serial = serial;
  r.Year = static_cast<std::int32_t>(date.year);
  r.Month = static_cast<std::int8_t>(date.month);
  r.Day = static_cast<std::int8_t>(date.day);
  r.ClockTime = TimeOfDay(serial);
  r.UT = TimeOfDay(static_cast<double>(r.ZoneOffset + serial));
}

bool EncodeFields(DateRec& r) {
  const TimeRec& t = r.UT;
  if (!IsGregorianDate(r.Year, r.Month, r.Day) || t.Hour > 23 || t.Minute > 59 || !(t.Seconds >= 0) ||
      !(t.Seconds < 60))
    return false;
  const long double whole_seconds = std::trunc(static_cast<long double>(t.Seconds));
  const long double day = static_cast<long double>(DaysFromCivil(r.Year, r.Month, r.Day) + kSerialDayOf1970);
  const long double time =
      (t.Hour * 3600.0L + t.Minute * 60.0L + whole_seconds) / 86400.0L + (t.Seconds - whole_seconds) / 86400.0L;
  r.Serial = static_cast<double>(day + time);
  r.UT.DateTime = r.Serial;
  return true;
}

int GregorianDaysInMonth(std::int32_t year, int month) { return DaysInMonth(month, IsGregorianLeapYear(year)); }

long double JulianDate(const DateRec& r) { return r.ZoneOffset + r.Serial + kSerialEpochJD; }

void SetJulianDate(DateRec& r, long double jd) {
  SetSerial(r, static_cast<double>(jd - r.ZoneOffset - kSerialEpochJD));
}

int DayOfYear(const DateRec& r) {
  if (!IsValidDate(r)) return 0;
  const int k = IsLeapYear(r) ? 1 : 2;
  return 275 * r.Month / 9 - k * ((r.Month + 9) / 12) + r.Day - 30;
}

bool IsLeapYear(const DateRec& r) {
  if (r.Year > 1582) return IsGregorianLeapYear(r.Year);
  return r.Year % 4 == 0;
}

bool IsValidDate(const DateRec& r) {
  return r.Year >= kFirstYear && r.Year <= kLastYear && r.Month >= 1 && r.Month <= 12 && r.Day >= 1 &&
         r.Day <= DaysInMonth(r.Month, IsLeapYear(r));
}

std::string LongDateStr(const DateRec& r) {
  const std::string_view month =
      r.Month >= 1 && r.Month <= 12 ? kMonthNames[static_cast<std::size_t>(r.Month - 1)] : "";
  return std::string(month) + " " + std::to_string(r.Day) + ", " + std::to_string(r.Year);
}

std::string NumericDateStr(const DateRec& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%d", r.Month, r.Day, r.Year);
  return text;
}

std::string JulianDateStr(const DateRec& r, int d) { return FixedStr(JulianDate(r), d); }

long double JulianCenturies(long double jd) { return (jd - kJ2000) / kDaysPerJulianCentury; }

long double JulianTenMillennia(long double jd) { return (jd - kJ2000) / (100 * kDaysPerJulianCentury); }

}  // namespace ombra
