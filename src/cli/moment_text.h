#pragma once
// Moments on ombra-cli's command line: "YYYY-MM-DD hh:mm[:ss[.fff]]" (or
// with a T between date and time), UT; where a day is known, also the time
// of day alone. Checked where they are read, with messages naming the option.

#include <optional>
#include <string>
#include <variant>

#include "astro/date_time.h"

namespace ombra::cli {

// Years the planetary theory is made for.
inline constexpr std::int32_t kFirstTheoryYear = -4000;
inline constexpr std::int32_t kLastTheoryYear = 2800;

// The moment `text` gives, or the message "<option>: what is wrong". With
// `day`, "hh:mm[:ss[.fff]]" alone is that time on the day's date.
std::variant<DateRec, std::string> ParseMoment(const std::string& text, const std::string& option,
                                               const std::optional<DateRec>& day = std::nullopt);

// "2004-06-08 08:20:00", seconds with milliseconds when they have a fraction.
std::string MomentStr(const DateRec& r);

// The serial date-time as "2004-06-08T08:20:03Z", to the whole second.
std::string IsoSecondStr(double serial);

}  // namespace ombra::cli
