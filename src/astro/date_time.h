#pragma once
// Calendar dates, times of day and Julian dates.
//
// A DateRec carries one moment three ways at once: a calendar date, a time of
// day and a serial date-time value. The serial value counts days since
// 1899-12-30 00:00 in the proleptic Gregorian calendar, with the time of day
// as the fraction; it is linear for all years (the day of a serial value is
// its floor), so Julian date = serial + 2415018.5 everywhere.
//
// Typical use: DateRec r; SetJulianDate(r, jd); then read Year, Month, Day,
// UT, or print with LongDateStr, NumericDateStr, JulianDateStr.
// To build a moment from fields: set Year, Month, Day and UT.Hour, UT.Minute,
// UT.Seconds, then EncodeFields(r) and JulianDate(r).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text_format.h"

namespace ombra {

// Julian date of serial day 0 (1899-12-30 00:00).
inline constexpr long double kSerialEpochJD = 2415018.5L;

inline constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                                 "May",       "June",     "July",     "August",
                                                                 "September", "October",  "November", "December"};

struct DateRec {
  std::int32_t Year = 1899;
  std::int8_t Month = 12;      // 1 to 12
  std::int8_t Day = 30;        // 1 to 31
  double Serial = 0;           // days since 1899-12-30 00:00, fraction = time of day
  TimeRec UT;                  // time of day of Serial + ZoneOffset
  TimeRec ClockTime;           // time of day of Serial
  long double ZoneOffset = 0;  // days to add to the clock time to obtain UT
};

// ZoneOffset = hours / 24, then SetNow(r, now). `now` is the computer's
// local date and time as a serial value (Os::Now()).
void SetZone(DateRec& r, float hours, double now);
void SetNow(DateRec& r, double now);
// Sets the moment: Serial, the calendar date of its day, ClockTime and UT.
void SetSerial(DateRec& r, double serial);
// Serial from Year, Month, Day and UT's hour, minute and seconds (also
// stored in UT.DateTime). False, with the record unchanged, when the fields
// are not a proleptic Gregorian date of the years -4000 to 8000 and a time
// of day 00:00:00 to 23:59:59.999.
bool EncodeFields(DateRec& r);
// Days of a month (1 to 12) of a year in the proleptic Gregorian calendar,
// the calendar of EncodeFields.
int GregorianDaysInMonth(std::int32_t year, int month);

long double JulianDate(const DateRec& r);
void SetJulianDate(DateRec& r, long double jd);

// Day number 1 to 366 within the year; 0 when the date is not valid.
int DayOfYear(const DateRec& r);
// Gregorian rule after 1582, Julian rule (every fourth year) up to 1582.
bool IsLeapYear(const DateRec& r);
// Year -4000 to 8000, month 1 to 12, day within the month (leap rule above).
bool IsValidDate(const DateRec& r);

// "June 8, 2004".
std::string LongDateStr(const DateRec& r);
// "06-08-2004".
std::string NumericDateStr(const DateRec& r);
// The Julian date with d decimals.
std::string JulianDateStr(const DateRec& r, int d);

// Julian centuries of 36525 days from J2000.0 (JD 2451545.0).
long double JulianCenturies(long double jd);
// Units of 10000 Julian years from J2000.0.
long double JulianTenMillennia(long double jd);

}  // namespace ombra
