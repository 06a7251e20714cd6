/*
 * Formats a DateRec's time and date fields and a station's longitude and latitude as fixed-width
 * report text, using snprintf into small buffers and the shared sexagesimal formatter for angles.
 */
#include "analysis/analysis_text.h"

#include <cmath>
#include <cstdio>

#include "astro/astro_constants.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// Degrees, minutes and seconds as the reports write a place: the degree sign
// is the Windows-1252 byte.
std::string PlaceAngleText(long double radians) {
  // The sign is dropped here because the callers append the hemisphere letter instead.
  return FormatSexagesimal(std::fabs(radians) * kDegreesPerRadian, 1, "\xB0 ", "' ", "\" ");
}

}  // namespace

std::string ClockTimeText(const DateRec& moment) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", moment.UT.Hour, moment.UT.Minute,
                static_cast<int>(std::floor(moment.UT.Seconds)));
  return text;
}

std::string YearMonthDayText(const DateRec& moment) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", moment.Year, moment.Month, moment.Day);
  return text;
}

std::string MonthDayYearText(const DateRec& moment) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", moment.Month, moment.Day, moment.Year);
  return text;
}

std::string YearMonthNameDayText(const DateRec& moment) {
  const std::string_view month =
      moment.Month >= 1 && moment.Month <= 12 ? kMonthNames[static_cast<std::size_t>(moment.Month - 1)] : "";
  char day[8];
  std::snprintf(day, sizeof day, "%02d", moment.Day);
  return std::to_string(moment.Year) + " " + std::string(month) + " " + day;
}

std::string LongitudeText(const StationRec& station) {
  // Zero longitude counts as east.
  return PlaceAngleText(station.Longitude) + (station.Longitude >= 0 ? "E" : "W");
}

std::string LatitudeText(const StationRec& station) {
  return PlaceAngleText(station.Latitude) + (station.Latitude >= 0 ? "N" : "S");
}

}  // namespace ombra
