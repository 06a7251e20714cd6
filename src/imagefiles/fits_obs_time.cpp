/*
 * Turns DATE-OBS plus a UT or TIME-OBS text into one serial date-time. The separator and the field
 * order are chosen from the date text. An ISO "T" time inside the date replaces the given time
 * text. The date goes through SerialDateOf and EncodeFields, and the time must both convert with
 * TimeStrToDayFraction and pass IsTimeOfDay. Any part that fails is reported through the callback,
 * counts as zero, and the date and day fraction are then summed.
 */
#include "imagefiles/fits_obs_time.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "foundation/text_format.h"
#include "astro/date_time.h"
#include "imagefiles/fits_card.h"

namespace ombra {
namespace {

constexpr long double kSecondsPerDay = 86400.0L;
constexpr std::size_t kShortDateLength = 8;   // "dd/mm/yy"
constexpr std::size_t kYearSeparatorPos = 4;  // the separator after "yyyy"
constexpr int kCenturyPivot = 80;             // two-digit years from 80 are 19xx

enum class DateOrder { YearMonthDay, DayMonthYear };

// A field of digits only; nothing otherwise. `digits` receives its length.
std::optional<int> DigitField(std::string_view field, std::size_t& digits) {
  // The length is set before any check, so the caller learns it even when the field is rejected;
  // at most nine digits keeps value * 10 within int.
  digits = field.size();
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<long double> SerialDateOf(std::string_view text, char separator, DateOrder order) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    // Empty fields are kept, so "12//99" gives three fields and is then rejected by DigitField.
    fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (fields.size() != 3) return std::nullopt;
  // The year is field 0 or 2 and the day takes the other; the month is always field 1.
  const int year_field = order == DateOrder::YearMonthDay ? 0 : 2;
  const int day_field = 2 - year_field;
  std::size_t year_digits = 0, digits = 0;
  const std::optional<int> year = DigitField(fields[year_field], year_digits);
  const std::optional<int> month = DigitField(fields[1], digits);
  const std::optional<int> day = DigitField(fields[day_field], digits);
  if (!year || !month || !day) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  DateRec date;
  // The digit count, not the value, decides the century: "95" gives 1995, "05" gives 2005, and
  // "0095" stays year 95.
  date.Year = year_digits <= 2 ? *year + (*year >= kCenturyPivot ? 1900 : 2000) : *year;
  date.Month = static_cast<std::int8_t>(*month);
  date.Day = static_cast<std::int8_t>(*day);
  date.UT = TimeRec{};
  // Day 31 passes the check above for any month; a failing EncodeFields also gives nothing.
  if (!EncodeFields(date)) return std::nullopt;
  return date.Serial;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Whether a time text "hh:mm:ss" (minutes and seconds optional, and a word
// after the seconds) names a time of a day: hours under 24, minutes under 60,
// seconds under 61 (a leap second), none negative or not a number.
bool IsTimeOfDay(std::string_view text) {
  constexpr long double kFieldLimit[3] = {24, 60, 61};
  std::string_view rest = text;
  for (int part = 0; part < 3 && !rest.empty(); ++part) {
    const std::size_t colon = rest.find(':');
    std::string_view field = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // When the field is all blanks, find_first_not_of gives npos; min clamps it to the size, so
    // the field becomes empty.
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    field = field.substr(0, field.find(' '));  // the seconds may be followed by a word
    const std::optional<long double> v = ParseFitsReal(field);
    if (!v || !(*v >= 0 && *v < kFieldLimit[part])) return false;
  }
  return true;
}

}  // namespace

double FitsObsTime(std::string_view date_obs, std::string_view time_obs, long double time_obs_seconds,
                   const BadValueFn& on_bad_value) {
  // Any slash makes '/' the separator; otherwise '-' is assumed.
  const char separator = date_obs.find('/') != std::string_view::npos ? '/' : '-';
  std::string_view date = date_obs.substr(0, date_obs.find_last_not_of(' ') + 1);
  // Only a text longer than 8 characters with the separator at index 4 is year-first, so
  // "dd/mm/yy" at length 8 is day-first.
  const DateOrder order = date.size() > kShortDateLength && date[kYearSeparatorPos] == separator
                              ? DateOrder::YearMonthDay
                              : DateOrder::DayMonthYear;
  std::string time_text(time_obs);
  std::string time_keyword = "UT";  // UT or TIME-OBS text
  const std::size_t t = separator == '-' ? date.find('T') : std::string_view::npos;
  if (t != std::string_view::npos) {
    time_keyword = "DATE-OBS";
    time_text = std::string(date.substr(t + 1));
    // Seconds fractions are dropped: "12:30:45.5" becomes "12:30:45".
    time_text = time_text.substr(0, time_text.find('.'));
    date = date.substr(0, t);
  }

  long double serial_date = 0;
  if (const std::optional<long double> d = SerialDateOf(date, separator, order)) {
    serial_date = *d;
  } else {
    on_bad_value("DATE-OBS", std::string(date));
  }

  long double day_fraction = 0;
  if (IsBlank(time_text)) {
    // Example: 43200 seconds gives a day fraction of 0.5.
    day_fraction = time_obs_seconds / kSecondsPerDay;
  } else if (const std::optional<long double> f = TimeStrToDayFraction(time_text); f && IsTimeOfDay(time_text)) {
    // Both the conversion and the range check must pass; otherwise the fraction stays 0.
    day_fraction = *f;
  } else {
    on_bad_value(time_keyword, time_text);
  }
  return static_cast<double>(serial_date + day_fraction);
}

}  // namespace ombra
