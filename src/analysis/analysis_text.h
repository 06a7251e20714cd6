#pragma once
// Texts of moments, titles and station places shared by the parallax
// report, the ephemeris report and its spreadsheet file.

#include <string>

#include "app/station_table.h"
#include "astro/date_time.h"

namespace ombra {

// "08:20:05": the moment's time of day (UT), two digits each, whole seconds.
std::string ClockTimeText(const DateRec& moment);
// "2004/06/08".
std::string YearMonthDayText(const DateRec& moment);
// "06/08/2004".
std::string MonthDayYearText(const DateRec& moment);
// "2004 June 08".
std::string YearMonthNameDayText(const DateRec& moment);

// " 114° 06' 09.8\" E" and "  22° 13' 06.6\" S": the absolute angle in
// degrees, minutes and seconds with one decimal, then the hemisphere.
std::string LongitudeText(const StationRec& station);
std::string LatitudeText(const StationRec& station);

}  // namespace ombra
