/*
 * Converts between calendar dates and serial day numbers by counting in 400-year eras of
 * kDaysPerEra days, with each year starting on 1 March so a leap day falls at a year's end. The
 * conversions do not check their input; IsValidCivilDate is the separate check.
 */
#include "imagefiles/serial_date.h"

namespace ombra {
namespace {

// Days from 0000-03-01 to 1970-01-01, and from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kEpoch1970FromEra = 719468;
constexpr std::int64_t kSerialDayOf1970 = 25569;
constexpr std::int64_t kDaysPerEra = 146097;  // 400 Gregorian years

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

bool IsValidCivilDate(const CivilDate& date) {
  constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
  const int length = kMonthLength[date.month - 1] + (date.month == 2 && IsLeapYear(date.year) ? 1 : 0);
  return date.day <= length;
}

std::int32_t SerialDayFromCivil(const CivilDate& date) {
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Subtracting 399 rounds the era down for a negative year, keeping year_of_era in 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  // Months are counted from March (March 0, February 11), and the 153/5 step gives each month's
  // first day: January 1 is day 306.
  const std::int64_t day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const std::int64_t days_from_1970 = era * kDaysPerEra + day_of_era - kEpoch1970FromEra;
  // For 1970-01-01 this gives era 4, day_of_era 135080, days_from_1970 0 and serial day 25569.
  return static_cast<std::int32_t>(days_from_1970 + kSerialDayOf1970);
}

CivilDate CivilFromSerialDay(std::int32_t serial_day) {
  const std::int64_t z = serial_day - kSerialDayOf1970 + kEpoch1970FromEra;
  const std::int64_t era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
  const std::int64_t day_of_era = z - era * kDaysPerEra;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, hence the added one.
  date.year = static_cast<int>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

}  // namespace ombra
