/*
 * Reads the date and time from a file-name line by fixed offsets after a five-character prefix,
 * then hands the fields to the date encoder. Any missing digit, missing 't' or date the encoder
 * rejects gives 0.
 */
#include "app/image_time.h"

#include <optional>

#include "astro/date_time.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr std::size_t kPrefixChars = 5;

// Two decimal digits at `at` of `text`, or nothing.
std::optional<int> TwoDigits(const std::string& text, std::size_t at) {
  // Also guards reads past the end: a rest of 5 characters asked for digits at 4 gives nothing.
  if (at + 2 > text.size()) return std::nullopt;
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
  return (high - '0') * 10 + (low - '0');
}

}  // namespace

double ParseImageTime(const std::string& line) {
  if (line.size() <= kPrefixChars) return 0;
  const std::string rest = UpperCase(line.substr(kPrefixChars));
  const std::optional<int> year = TwoDigits(rest, 0);
  const std::optional<int> month = TwoDigits(rest, 2);
  const std::optional<int> day = TwoDigits(rest, 4);
  // Upper-casing the rest lets a lower-case 't' match; hour and minute are read right after it.
  const std::size_t t = rest.find('T');
  if (!year || !month || !day || t == std::string::npos) return 0;
  const std::optional<int> hour = TwoDigits(rest, t + 1);
  const std::optional<int> minute = TwoDigits(rest, t + 3);
  if (!hour || !minute) return 0;
  DateRec r;
  // Compares the two year characters as text: "51" to "99" give 19xx, so "04" gives 2004.
  r.Year = (rest.compare(0, 2, "50") > 0 ? 1900 : 2000) + *year;
  r.Month = static_cast<std::int8_t>(*month);
  r.Day = static_cast<std::int8_t>(*day);
  r.UT = TimeRec{};
  r.UT.Hour = static_cast<std::uint8_t>(*hour);
  r.UT.Minute = static_cast<std::uint8_t>(*minute);
  if (!EncodeFields(r)) return 0;
  return r.Serial;
}

}  // namespace ombra
