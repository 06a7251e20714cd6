#pragma once
// Serial day numbers: whole days since 1899-12-30 (day 0), the date part of
// the system's serial date-time values, in the proleptic Gregorian calendar.
// A small private helper of the image readers; the calendar code of the
// astronomy library is meant to take its place.

#include <cstdint>

namespace ombra {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// True for a day that exists: month 1..12, day 1..length of that month, year 1..9999.
bool IsValidCivilDate(const CivilDate& date);
// Source: H. Hinnant, "chrono-Compatible Low-Level Date Algorithms" (days_from_civil, civil_from_days).
std::int32_t SerialDayFromCivil(const CivilDate& date);
CivilDate CivilFromSerialDay(std::int32_t serial_day);

}  // namespace ombra
