#pragma once
// The observation time an image's file name carries: 5 characters, the date
// as YYMMDD, later a "t", then the time as hhmm (LExxx040608t0512.fts is
// 2004-06-08 05:12 UT).

#include <string>

namespace ombra {

// The serial date-time value of the name at the start of `line`, to the
// minute; 0 when no date and time can be formed from it. A two-digit year
// above "50" is 19xx, any other 20xx ("50" gives 2050, "51" gives 1951). The
// "t" is found in either case.
double ParseImageTime(const std::string& line);

}  // namespace ombra
