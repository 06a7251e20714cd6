#include "foundation/text_format.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr int kSignificantDigits = 18;

// Numbers are written and read with the decimal point whatever the user's
// locale (the program takes it at start-up): the files, reports and the
// command-line tool must agree on the same bytes.

// x with `precision` digits after the point, as printf writes it under the
// "C" locale (%.*Lf or %.*Le).
std::string Chars(long double x, std::chars_format format, int precision) {
  // Room for the sign, 18 integer digits (fixed) or the exponent, and the point.
  std::string text(static_cast<std::size_t>(precision) + 32, '\0');
  const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), x, format, precision);
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));
  return text;
}

// The power of ten of x's first significant digit, after rounding to 18 digits.
int DecimalExponent(long double x) {
  const std::string sci = Chars(x, std::chars_format::scientific, kSignificantDigits - 1);
  std::size_t at = sci.find('e') + 1;
  if (sci[at] == '+') ++at;
  int exponent = 0;
  std::from_chars(sci.data() + at, sci.data() + sci.size(), exponent);
  return exponent;
}

// The C library's "C" locale, for reading numbers with strtold_l.
locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
  return classic;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NonFiniteText(long double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// Drops the minus sign of a text that shows zero ("-0.00" is "0.00").
std::string WithoutNegativeZero(std::string s) {
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
  return s;
}

// The field before the first delimiter, deleted from the line with the delimiter.
std::string TakeUntil(std::string& line, char delimiter) {
  const std::size_t at = line.find(delimiter);
  std::string field = line.substr(0, at);
  line.erase(0, at == std::string::npos ? line.size() : at + 1);
  return field;
}

}  // namespace

std::string FixedStr(long double x, int d) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  if (d < 0) d = 0;
  if (std::fabs(x) >= 1e18L) return SciStr(x, kSignificantDigits);
  // Digits beyond the 18th significant one are written as zeros.
  const int available = std::max(0, kSignificantDigits - 1 - DecimalExponent(x));
  if (d <= available) return WithoutNegativeZero(Chars(x, std::chars_format::fixed, d));
  std::string s = Chars(x, std::chars_format::fixed, available);
  if (available == 0) s += '.';
  s.append(static_cast<std::size_t>(d - available), '0');
  return WithoutNegativeZero(s);
}

std::string SciStr(long double x, int p) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  std::string s = Chars(x, std::chars_format::scientific, std::max(p, 1) - 1);
  s[s.find('e')] = 'E';
  return s;
}

std::string IOResultText(std::int32_t code) {
  switch (code) {
    case 2: return "File Not Found!";
    case 3: return "Invalid File Name!";
    case 4: return "Too Many Open Files!";
    case 5: return "File Access Denied!";
    case 100: return "EOF!";
    case 101: return "Disk Full!";
    case 106: return "Invalid Input!";
    default: return "IOResult = " + std::to_string(code);
  }
}

std::optional<long double> StrToReal(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(' ') + 1;
  const std::string s(text.substr(begin, end - begin));
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // Correctly rounded; an underflow gives the nearest (zero or subnormal).
  const long double value = strtold_l(s.c_str(), nullptr, ClassicLocale());
  if (!std::isfinite(value)) return std::nullopt;  // out of range
  return value;
}

// Only ASCII letters: under a single-byte locale toupper would change the
// accented letters of Windows-1252 text too.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string NextCommaField(std::string& line) {
  line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
  if (line.empty()) return {};
  return TakeUntil(line, ',');
}

std::string NextQuotedField(std::string& line, char skip) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == skip)) ++start;
  line.erase(0, start);
  if (line.empty()) return {};
  const char delimiter = line[0];
  line.erase(0, 1);
  const std::size_t close = line.find(delimiter);
  std::string field = line.substr(0, close);
  // The field, its closing delimiter and the separator after it.
  line.erase(0, close == std::string::npos ? line.size() : std::min(line.size(), close + 2));
  return field;
}

std::optional<long double> NextRealField(std::string& line, char delimiter) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == delimiter)) ++start;
  line.erase(0, start);
  return StrToReal(TakeUntil(line, delimiter));
}

std::optional<long double> TimeStrToDayFraction(std::string s) {
  const std::optional<long double> hours = NextRealField(s, ':');
  if (!hours) return std::nullopt;
  long double minutes = 0, seconds = 0;
  if (!s.empty()) {
    const std::optional<long double> m = NextRealField(s, ':');
    if (!m) return std::nullopt;
    minutes = *m;
  }
  if (!s.empty()) {
    const std::optional<long double> sec = NextRealField(s, ' ');
    if (!sec) return std::nullopt;
    seconds = *sec;
  }
  long double value = (seconds / 60 + minutes) / 60 + *hours;
  if (s == "PM") value += 12;
  if (!std::isfinite(value)) return std::nullopt;  // fields near the largest number add up beyond it
  return value / 24;
}

DMSRec SplitDMS(long double x) {
  DMSRec r;
  r.Sign = static_cast<std::int8_t>(x > 0 ? 1 : (x < 0 ? -1 : 0));
  const long double whole = std::trunc(x);
  r.Whole = static_cast<std::int32_t>(std::fabs(whole));
  const long double m = std::fabs(x - whole) * 60;
  r.Minutes = static_cast<std::int32_t>(std::trunc(m));
  r.Seconds = (m - std::trunc(m)) * 60;
  return r;
}

namespace {

// Sexagesimal parts with the seconds rounded to d decimals, once: the
// digits, their leading zero and the carry into minutes and whole units all
// come from `units`, the seconds in 10^-d steps.
struct RoundedDMS {
  DMSRec parts;
  std::int64_t units = 0;
  std::int64_t units_per_second = 1;
};

RoundedDMS RoundDMS(long double x, int d) {
  constexpr int kMaxSecondDecimals = 15;  // 60 s in units stays far inside 64 bits
  RoundedDMS r{SplitDMS(x)};
  for (int i = 0; i < std::clamp(d, 0, kMaxSecondDecimals); ++i) r.units_per_second *= 10;
  r.units = RoundHalfEven(r.parts.Seconds * r.units_per_second);
  if (r.units == 60 * r.units_per_second) {
    r.units = 0;
    if (r.parts.Minutes == 59) {
      r.parts.Minutes = 0;
      ++r.parts.Whole;
    } else {
      ++r.parts.Minutes;
    }
  }
  r.parts.Seconds = static_cast<long double>(r.units) / r.units_per_second;
  return r;
}

}  // namespace

DMSRec SplitDMSRounded(long double x, int d) { return RoundDMS(x, d).parts; }

std::string FormatSexagesimal(long double x, int d, const std::string& sep1, const std::string& sep2,
                              const std::string& sep3) {
  const RoundedDMS rounded = RoundDMS(x, d);
  DMSRec r = rounded.parts;
  while (r.Whole >= 360) r.Whole -= 360;
  std::string whole = (r.Sign < 0 ? "-" : " ") + std::to_string(r.Whole);
  whole = whole.substr(0, 4);
  whole.insert(0, 4 - whole.size(), ' ');
  std::string minutes = std::to_string(r.Minutes).substr(0, 2);
  if (minutes.size() == 1) minutes.insert(0, "0");
  const std::int64_t whole_seconds = rounded.units / rounded.units_per_second;
  std::string seconds = (whole_seconds < 10 ? "0" : "") + std::to_string(whole_seconds);
  if (rounded.units_per_second > 1) {
    // The fraction with its leading zeros: 1 followed by the digits, the 1 dropped.
    seconds += "." + std::to_string(rounded.units_per_second + rounded.units % rounded.units_per_second).substr(1);
  }
  return whole + sep1 + minutes + sep2 + seconds + sep3;
}

std::string TimeRecToStr(const TimeRec& t, int d, const std::string& sep1, const std::string& sep2,
                         const std::string& sep3) {
  const long double value = t.Hour + t.Minute / 60.0L + t.Seconds / 3600.0L;
  return FormatSexagesimal(value, d, sep1, sep2, sep3).substr(2);
}

TimeRec DateTimeToTimeRec(double date_time) {
  constexpr std::int64_t kMsPerDay = 86'400'000;
  std::int64_t ms = RoundHalfEven(std::fabs(date_time - std::trunc(date_time)) * kMsPerDay);
  if (ms >= kMsPerDay) ms = kMsPerDay - 1;
  TimeRec t;
  t.Hour = static_cast<std::uint8_t>(ms / 3'600'000);
  t.Minute = static_cast<std::uint8_t>(ms / 60'000 % 60);
  t.Seconds = static_cast<float>(ms / 1000 % 60) + static_cast<float>(ms % 1000) / 1000.0f;
  t.DateTime = date_time;
  return t;
}

std::int32_t DayFractionToTimeRec(long double x, TimeRec& t) {
  x += 1.1574074074074074e-9L;  // 0.0001 s against truncation error
  const long double days = std::trunc(x);
  const long double h = (x - days) * 24;
  t.Hour = static_cast<std::uint8_t>(std::trunc(h));
  const long double m = (h - std::trunc(h)) * 60;
  t.Minute = static_cast<std::uint8_t>(std::trunc(m));
  t.Seconds = static_cast<float>((m - std::trunc(m)) * 60);
  return static_cast<std::int32_t>(days);
}

const std::string& LineWrapper::NextWrappedLine() {
  if (width_ < text_.size()) {
    std::size_t position = width_;
    while (position > 0 && text_[position] != ' ') --position;
    if (text_[position] != ' ') {
      // No blank within the line: break the word at the width.
      line_ = text_.substr(0, width_);
      text_.erase(0, width_);
      return line_;
    }
    line_ = text_.substr(0, position);
    if (position == width_) {
      while (position < text_.size() && text_[position] == ' ') ++position;
      --position;
    }
    text_.erase(0, position + 1);
  } else {
    line_ = text_;
    text_.clear();
    done_ = true;
  }
  return line_;
}

}  // namespace ombra
