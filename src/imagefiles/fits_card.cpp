/*
 * Turns the text of a header card into its trimmed text, its value text, and numbers from that
 * value. FitsCardText and FitsCardValue cut the card down to the value text. ParseFitsInteger,
 * ParseFitsReal and ParseSexagesimalValue then convert it, giving nothing where the text does not
 * convert.
 */
#include "imagefiles/fits_card.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/text_format.h"

namespace ombra {
namespace {

// Column 11 of a card, where its value starts.
constexpr std::size_t kValueColumn = 10;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An all-blank or empty text gives an empty view; otherwise the view runs from the first to the
// last non-blank.
std::string_view TrimBlanks(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(' ') + 1 - begin);
}

}  // namespace

std::string FitsCardText(std::string_view card) {
  std::string_view text = card.substr(0, kFitsCardTextSize);
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
}

std::string FitsCardValue(std::string_view text) {
  if (text.size() <= kValueColumn) return {};
  if (text[kValueColumn] == '\'') {
    std::size_t begin = kValueColumn + 1;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    const std::size_t close = text.find('\'', begin);
    return std::string(text.substr(begin, close == std::string_view::npos ? std::string_view::npos : close - begin));
  }
  // An unquoted value stops at the next blank, so "BITPIX  =   16 / bits" gives "16".
  const std::size_t begin = text.find_first_not_of(' ', kValueColumn);
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find(' ', begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::optional<std::int32_t> ParseFitsInteger(std::string_view text) {
  const std::string_view s = TrimBlanks(text);
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) ++i;
  // A lone sign or an empty text converts to nothing.
  if (i == s.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    value = value * 10 + (s[i] - '0');
    // Allowing one past the 32-bit maximum lets "-2147483648" convert. It also stops the sum
    // before it could overflow 64 bits, since each step multiplies by 10 only after this check.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Only a positive text can get here above the maximum: "2147483648" passes the loop but is
  // refused now.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<long double> ParseFitsReal(std::string_view text) {
  // FITS writes a double-precision exponent with D (BSCALE = 2.0D0 is valid).
  // Only real-valued keywords: RA and DEC parts are plain numbers.
  std::string s(text);
  // Every D becomes E, anywhere in the text, so "2.0D0" is read as 2.0E0.
  for (char& c : s) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  return StrToReal(s);
}

std::optional<long double> ParseSexagesimalValue(std::string_view text, bool signed_parts, std::string& bad_part) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  constexpr std::size_t kMaxPartLength = 10;
  constexpr long double kPartScale[3] = {1.0L, 60.0L, 3600.0L};
  // The first part keeps its own "-" when StrToReal parses it, so `sign` is applied only to the
  // later parts. For "-00:30:00": -0 + (-1) * 30 / 60 = -0.5.
  const long double sign = signed_parts && !compact.empty() && compact[0] == '-' ? -1.0L : 1.0L;
  long double value = 0;
  std::string_view rest = compact;
  for (int part = 0; part < 3 && !rest.empty(); ++part) {
    const std::size_t colon = rest.find(':');
    // A part is cut to its first 10 characters. Without a colon the part is the rest of the text,
    // cut the same way.
    const std::string_view field = rest.substr(0, std::min(colon, kMaxPartLength));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // Not ParseFitsReal: DEC = '5d30' is no number, not 5e30 degrees.
    const std::optional<long double> number = StrToReal(field);
    if (!number) {
      bad_part = std::string(field);
      return std::nullopt;
    }
    // For RA "12:30:36", the parts are 12 + 30/60 + 36/3600 = 12.51 hours.
    value += part == 0 ? *number : sign * *number / kPartScale[part];
    if (!std::isfinite(value)) {  // parts near the largest number add up beyond it
      bad_part = std::string(field);
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace ombra
