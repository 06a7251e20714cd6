/*
 * Converts between civil seconds (since 2000-01-01 0h UTC, 86400 per day), calendar dates, the
 * two-part UTC Julian dates ERFA takes, and text. ERFA's calendar routines do all the date
 * arithmetic.
 */
#include "utc_time.h"

#include <erfa.h>

#include <cctype>
#include <cmath>
#include <cstdio>

namespace ombra::mktransit {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kJd2000Midnight = 2451544.5;  // 2000-01-01 0h

}  // namespace

double CivilSecondsOfDate(int year, int month, int day) {
  double djm0, djm;
  eraCal2jd(year, month, day, &djm0, &djm);
  // eraCal2jd splits the Julian date of 0h into a zero point and a day count. Their sum minus the
  // 2000 epoch gives whole days, so 2000-01-02 yields 86400.
  return (djm0 + djm - kJd2000Midnight) * kSecondsPerDay;
}

CivilTime CivilTimeOf(double utc_s) {
  // Rounding first keeps 86399.6 from showing second 60: it becomes 86400, the next day at
  // 0:00:00. Floor keeps earlier times on the previous day: -1 gives day -1 at 23:59:59.
  const double whole = std::nearbyint(utc_s);
  const double days = std::floor(whole / kSecondsPerDay);
  const int seconds_of_day = static_cast<int>(whole - days * kSecondsPerDay);
  CivilTime t;
  double fraction;
  eraJd2cal(kJd2000Midnight, days, &t.year, &t.month, &t.day, &fraction);
  t.hour = seconds_of_day / 3600;
  t.minute = seconds_of_day / 60 % 60;
  t.second = seconds_of_day % 60;
  return t;
}

void UtcJulianDate(double utc_s, double* jd1, double* jd2) {
  // Floor keeps jd2 in [0, 1) for instants before 2000 as well.
  const double days = std::floor(utc_s / kSecondsPerDay);
  *jd1 = kJd2000Midnight + days;
  *jd2 = (utc_s - days * kSecondsPerDay) / kSecondsPerDay;
}

std::string FormatDateTime(const CivilTime& t, char separator) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", t.year, t.month, t.day,
                separator, t.hour, t.minute, t.second);
  return text;
}

std::string ParseIsoDate(const std::string& text, int* year, int* month, int* day) {
  bool form = text.size() == 10;
  for (std::size_t i = 0; form && i < text.size(); ++i)
    form = i == 4 || i == 7 ? text[i] == '-' : std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  if (!form) return "expected a date YYYY-MM-DD, got \"" + text + "\"";
  // The shape check above admits only digits here, so stoi cannot throw.
  const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)),
            d = std::stoi(text.substr(8, 2));
  if (y < kFirstYear || y > kLastYear)
    return "the year " + std::to_string(y) + " is outside the years " + std::to_string(kFirstYear) +
           " to " + std::to_string(kLastYear);
  double djm0, djm;
  switch (eraCal2jd(y, m, d, &djm0, &djm)) {
    case 0:
      break;
    case -2:
      return "there is no month " + std::to_string(m) + " (months 1 to 12)";
    // ERFA's other failure statuses land here.
    default:
      return "there is no day " + std::to_string(d) + " in " + text.substr(0, 7);
  }
  *year = y;
  *month = m;
  *day = d;
  return "";
}

}  // namespace ombra::mktransit
