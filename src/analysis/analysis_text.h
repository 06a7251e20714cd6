#pragma once
// Texts of moments, titles and station places shared by the parallax
// report, the ephemeris report and its spreadsheet file.

#include <cstdint>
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

// "Venus Transit of June 8, 2004": the planet by its code (1 Venus,
// 2 Mercury) and the transit date from the dataset's Julian date.
std::string TransitTitle(std::uint8_t planet_code, long double dataset_jd);

// " 114° 06' 09.8\" E" and "  22° 13' 06.6\" S": the absolute angle in
// degrees, minutes and seconds with one decimal, then the hemisphere.
std::string LongitudeText(const StationRec& station);
std::string LatitudeText(const StationRec& station);

}  // namespace ombra
