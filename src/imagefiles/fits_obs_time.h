#pragma once
// The observation time of a FITS image from its DATE-OBS, UT and TIME-OBS
// values, as a serial date-time value (days since 1899-12-30 00:00 UT).

#include <functional>
#include <string>
#include <string_view>

namespace ombra {

// Told of a value that does not convert: the keyword to name and the text.
using BadValueFn = std::function<void(const std::string& keyword, const std::string& data)>;

// date_obs: DATE-OBS text, "yyyy-mm-dd", "yyyy/mm/dd", "dd/mm/yyyy" or, with
//   8 characters or less, "dd/mm/yy" (80..99 are 19xx, 00..79 are 20xx); with
//   the separator "-" a "T" starts the time of day, which then replaces
//   time_obs (fractions of seconds dropped).
// time_obs: UT or TIME-OBS text "hh:mm:ss"; when blank, time_obs_seconds
//   (seconds after midnight) gives the time of day.
// A date or time that does not convert, or names no day or no time of a day
// (month 13, 25:00:00, 10:75:00), is reported and counts as 0: the date and a
// time after its "T" as DATE-OBS, a time_obs text as UT.
double FitsObsTime(std::string_view date_obs, std::string_view time_obs, long double time_obs_seconds,
                   const BadValueFn& on_bad_value);

}  // namespace ombra
