#pragma once
// UTC instants as civil seconds: seconds since 2000-01-01 00:00:00 UTC,
// counting 86400 seconds to every day (a leap second has no number of its
// own). Whole seconds name images; fractions are used while solving for
// contact times.

#include <string>

namespace ombra::mktransit {

struct CivilTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// Civil seconds of 0h UTC of a calendar date (Gregorian).
double CivilSecondsOfDate(int year, int month, int day);

// The calendar date and clock time of civil seconds, rounded to the nearest
// second.
CivilTime CivilTimeOf(double utc_s);

// The UTC instant as a two-part quasi Julian date, as ERFA takes UTC:
// jd1 = the Julian date of 0h of the day, jd2 = the fraction of the day.
void UtcJulianDate(double utc_s, double* jd1, double* jd2);

// "2004-06-08 05:13:29" and "2004-06-08T05:13:29".
std::string FormatDateTime(const CivilTime& t, char separator);

// The years whose transits the planetary theory (eraPlan94) places well.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 3000;

// Parses "YYYY-MM-DD", a calendar date of the years kFirstYear to kLastYear.
// Gives "" or what is wrong ("there is no day 31 in June 2004").
std::string ParseIsoDate(const std::string& text, int* year, int* month, int* day);

}  // namespace ombra::mktransit
