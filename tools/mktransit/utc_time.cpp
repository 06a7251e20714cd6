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
  return (djm0 + djm - kJd2000Midnight) * kSecondsPerDay;
}

CivilTime CivilTimeOf(double utc_s) {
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

bool ParseIsoDate(const std::string& text, int* year, int* month, int* day) {
  if (text.size() != 10) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i == 4 || i == 7 ? text[i] != '-' : !std::isdigit(static_cast<unsigned char>(text[i])))
      return false;
  const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)),
            d = std::stoi(text.substr(8, 2));
  double djm0, djm;
  if (eraCal2jd(y, m, d, &djm0, &djm) != 0) return false;
  *year = y;
  *month = m;
  *day = d;
  return true;
}

}  // namespace ombra::mktransit
