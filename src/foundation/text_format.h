#pragma once
// Text helpers shared by every file reader and report: field splitting,
// number and sexagesimal formatting, I/O result texts, time-of-day records
// and a word-wrapping line splitter. Strings are 8-bit text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombra {

// x in fixed-point with exactly d decimals, 18 significant digits at most.
std::string FixedStr(long double x, int d);
// x as d.ddddE+nn with p significant digits and at least two exponent digits.
std::string SciStr(long double x, int p);
std::string IOResultText(std::int32_t code);
// A decimal number as people write it (blanks around, sign, digits, point,
// E exponent); nothing when it is not one or out of range.
std::optional<long double> StrToReal(std::string_view text);
// Letter case of the ASCII letters.
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);
// The lines of a text file, without their CR LF or LF ends.
std::vector<std::string> SplitLines(const std::string& text);

// Field splitters: each takes the next field off the front of `line`.
std::string NextCommaField(std::string& line);
std::string NextQuotedField(std::string& line, char skip);
// Nothing when the field is empty or not a number (the caller reports it).
std::optional<long double> NextRealField(std::string& line, char delimiter);
// "hh[:mm[:ss]][ PM]" as a fraction of a day; nothing when a field is not a
// number or the sum is out of range.
std::optional<long double> TimeStrToDayFraction(std::string s);

struct DMSRec {
  std::int32_t Whole = 0;
  std::int32_t Minutes = 0;
  long double Seconds = 0;
  std::int8_t Sign = 0;
};
DMSRec SplitDMS(long double x);
DMSRec SplitDMSRounded(long double x, int d);
std::string FormatSexagesimal(long double x, int d, const std::string& sep1, const std::string& sep2,
                              const std::string& sep3);

struct TimeRec {
  std::uint8_t Hour = 0;
  std::uint8_t Minute = 0;
  float Seconds = 0;
  double DateTime = 0;
};
std::string TimeRecToStr(const TimeRec& t, int d, const std::string& sep1, const std::string& sep2,
                         const std::string& sep3);
// The time of day of a date-time value to the millisecond; at most
// 23:59:59.999, as it cannot carry into the day: a caller that shows the day
// rounds the whole value to milliseconds first (SetSerial).
TimeRec DateTimeToTimeRec(double date_time);
// Splits x days into whole days (returned) and the time of day in `t` (DateTime untouched).
std::int32_t DayFractionToTimeRec(long double x, TimeRec& t);

// Splits a text into lines of at most `width` characters at blanks.
class LineWrapper {
 public:
  LineWrapper(std::string text, std::uint16_t width) : text_(std::move(text)), width_(width) {}
  const std::string& NextWrappedLine();
  bool Done() const { return done_; }

 private:
  std::string text_;
  std::string line_;
  std::uint16_t width_;
  bool done_ = false;
};

}  // namespace ombra
