/*
 * Turns command-line text into a DateRec moment and turns moments and serial date-times back into
 * text. ParseMoment reads the text with Scanner. When a day is given it first tries a bare time on
 * that day, otherwise or on failure a full date and time. It then checks each field's range in
 * turn and only after that encodes the DateRec. MomentStr prints a DateRec, and IsoSecondStr
 * prints a serial rounded to the whole second.
 */
#include "cli/moment_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "foundation/text_format.h"

namespace ombra::cli {
namespace {

// Reads the text from the front: blanks, a whole number, one character.
class Scanner {
 public:
  // The scanner holds a view of the text, not a copy, so the text must outlive it.
  explicit Scanner(std::string_view text) : rest_(text) {}
  void SkipBlanks() {
    while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_.front()))) rest_.remove_prefix(1);
  }
  bool Take(char c) {
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  // An unsigned decimal of 1 to max_digits digits.
  bool Whole(std::size_t max_digits, std::int64_t* value) {
    std::size_t digits = 0;
    while (digits < rest_.size() && std::isdigit(static_cast<unsigned char>(rest_[digits]))) ++digits;
    if (digits == 0 || digits > max_digits) return false;
    std::from_chars(rest_.data(), rest_.data() + digits, *value);
    rest_.remove_prefix(digits);
    return true;
  }
  // Seconds: 1 or 2 digits, then optionally a point and up to 3 decimals
  // (the moment is kept to the millisecond).
  bool Seconds(double* value) {
    std::int64_t whole = 0;
    // "5" and "05" are both accepted, and "5.25" adds 0.2 and then 0.05 to the whole 5.
    if (!Whole(2, &whole)) return false;
    *value = static_cast<double>(whole);
    if (!Take('.')) return true;
    for (double unit = 0.1; !rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front())); unit /= 10) {
      if (unit < 0.001) return false;
      *value += (rest_.front() - '0') * unit;
      rest_.remove_prefix(1);
    }
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

struct Fields {
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double seconds = 0;
};

// "hh:mm[:ss[.fff]]" from where the scanner stands to the end.
bool ReadTime(Scanner& in, Fields& f) {
  // The seconds part is optional: with no second colon, seconds stay at 0, but a colon that is not
  // followed by valid seconds fails. Trailing blanks are allowed, and any other trailing text
  // fails.
  const bool read =
      in.Whole(2, &f.hour) && in.Take(':') && in.Whole(2, &f.minute) && (!in.Take(':') || in.Seconds(&f.seconds));
  in.SkipBlanks();
  return read && in.AtEnd();
}

bool ReadDateAndTime(Scanner& in, Fields& f) {
  // A leading minus allows years before year 0. The date and time may be separated by a space or
  // by "T", as in "2004-06-08T08:20:00".
  const bool negative = in.Take('-');
  const bool read = in.Whole(9, &f.year) && in.Take('-') && in.Whole(2, &f.month) && in.Take('-') &&
                    in.Whole(2, &f.day) && (in.Take(' ') || in.Take('T')) && ReadTime(in, f);
  if (negative) f.year = -f.year;
  return read;
}

}  // namespace

std::variant<DateRec, std::string> ParseMoment(const std::string& text, const std::string& option,
                                               const std::optional<DateRec>& day) {
  Fields f;
  Scanner time_only(text);
  time_only.SkipBlanks();
  // A bare time is tried only when the dataset's day is known, and it then takes that day's date.
  if (day && ReadTime(time_only, f)) {
    f.year = day->Year;
    f.month = day->Month;
    f.day = day->Day;
  } else {
    // A failed time-only attempt may have filled some fields already, so they are reset before the
    // full form is read.
    f = Fields();
    Scanner in(text);
    in.SkipBlanks();
    if (!ReadDateAndTime(in, f))
      return option + (day ? ": expected a time \"hh:mm[:ss]\" on the dataset's date or a date and time "
                             "\"YYYY-MM-DD hh:mm:ss\" (UT), got \""
                           : ": expected a date and time \"YYYY-MM-DD hh:mm:ss\" (UT), got \"") +
             text + "\"";
  }
  // Year and month are checked before the day because GregorianDaysInMonth needs them, and the
  // month must be 1 to 12 before it is used to index kMonthNames.
  if (f.year < kFirstTheoryYear || f.year > kLastTheoryYear)
    return option + ": the year " + std::to_string(f.year) + " is outside the years the ephemeris covers, " +
           std::to_string(kFirstTheoryYear) + " to " + std::to_string(kLastTheoryYear);
  if (f.month < 1 || f.month > 12)
    return option + ": there is no month " + std::to_string(f.month) + " (months 1 to 12)";
  const int days = GregorianDaysInMonth(static_cast<std::int32_t>(f.year), static_cast<int>(f.month));
  if (f.day < 1 || f.day > days)
    return option + ": there is no day " + std::to_string(f.day) + " in " + std::string(kMonthNames[f.month - 1]) +
           " " + std::to_string(f.year) + " (it has " + std::to_string(days) + " days)";
  // Hour and minute cannot be negative because Whole reads digits only, so the upper bounds are
  // the only checks needed here.
  if (f.hour > 23 || f.minute > 59 || f.seconds >= 60) {
    char time[64];
    // The seconds are shown truncated to a whole number: an input of "12:30:75" is reported as
    // 12:30:75.
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", static_cast<long long>(f.hour),
                  static_cast<long long>(f.minute), static_cast<long long>(f.seconds));
    return option + ": there is no time of day " + std::string(time) + " (00:00:00 to 23:59:59)";
  }
  DateRec r;
  r.Year = static_cast<std::int32_t>(f.year);
  r.Month = static_cast<std::int8_t>(f.month);
  r.Day = static_cast<std::int8_t>(f.day);
  r.UT.Hour = static_cast<std::uint8_t>(f.hour);
  r.UT.Minute = static_cast<std::uint8_t>(f.minute);
  r.UT.Seconds = static_cast<float>(f.seconds);
  if (!EncodeFields(r)) return option + ": the ephemeris cannot use the moment \"" + text + "\"";
  // The DateRec is refilled from the serial that EncodeFields produced, so the fields match that
  // serial.
  SetSerial(r, r.Serial);
  return r;
}

// "2004-06-08 08:20:00", seconds with milliseconds when they have a fraction.
std::string MomentStr(const DateRec& r) {
  const double seconds = r.UT.Seconds;
  // Whole seconds print as two digits, while a fraction prints with width 6 and 3 decimals: 5.25
  // gives "05.250".
  const bool whole = seconds == std::trunc(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%0*.*f", r.Year, r.Month, r.Day, r.UT.Hour, r.UT.Minute,
                whole ? 2 : 6, whole ? 0 : 3, seconds);
  return text;
}

std::string IsoSecondStr(double serial) {
  double day = std::floor(serial);
  // Unlike IsoTime, this rounds to the nearest second. 86399.6 s rounds to 86400, which moves the
  // time to 00:00:00 on the next day.
  long long seconds = std::llround((serial - day) * 86400.0);
  if (seconds >= 86400) day += 1, seconds -= 86400;
  DateRec r;
  SetSerial(r, day);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lldZ", r.Year, r.Month, r.Day, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace ombra::cli
