// The observation time of an image name: fields, the century rule, and
// names from which no time can be formed.

#include "app/image_time.h"

#include <gtest/gtest.h>

#include "astro/date_time.h"

namespace ombra {
namespace {

double Serial(int year, int month, int day, int hour, int minute) {
  DateRec r;
  r.Year = year;
  r.Month = static_cast<std::int8_t>(month);
  r.Day = static_cast<std::int8_t>(day);
  r.UT = TimeRec{};
  r.UT.Hour = static_cast<std::uint8_t>(hour);
  r.UT.Minute = static_cast<std::uint8_t>(minute);
  EXPECT_TRUE(EncodeFields(r));
  return r.Serial;
}

TEST(ParseImageTime, FieldsAndCentury) {
  const struct {
    const char* line;
    int year, month, day, hour, minute;
  } cases[] = {
      {"LExxx040608t0512.fts", 2004, 6, 8, 5, 12},
      {"LExxx991231t2359.fts", 1999, 12, 31, 23, 59},
      {"LExxx041231t2359.fts", 2004, 12, 31, 23, 59},
      {"LExxx500101t0000.fts", 2050, 1, 1, 0, 0},  // "50" is not above "50"
      {"LExxx510101t0000.fts", 1951, 1, 1, 0, 0},
      {"LExxx000229t1200.fts", 2000, 2, 29, 12, 0},
      {"LExxx040608T0512.FTS", 2004, 6, 8, 5, 12},          // "T" in either case
      {"lexxx040608xyzt0730.fts  trailing", 2004, 6, 8, 7, 30},  // the "t" comes later
      {"LExxx040608t0512", 2004, 6, 8, 5, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseImageTime(c.line), Serial(c.year, c.month, c.day, c.hour, c.minute)) << c.line;
  }
}

TEST(ParseImageTime, NoTimeGivesZero) {
  const char* const lines[] = {
      "",
      "LExxx",
      "LExxx0406",                 // shorter than the date
      "LExxx040608",               // no "t"
      "LExxx040608t05",            // no minute
      "LExxxAB0608t0512.fts",      // letters for the year
      "LExxx04O608t0512.fts",      // a letter O for a zero
      "LExxx041308t0512.fts",      // month 13
      "LExxx040230t0512.fts",      // February 30
      "LExxx010229t0512.fts",      // not a leap year
      "LExxx040608t2400.fts",      // hour 24
      "LExxx040608t0560.fts",      // minute 60
      "LExxx040608t-512.fts",      // a sign is not a digit
      "LExxx 40608t0512.fts",      // a blank is not a digit
  };
  for (const char* line : lines) EXPECT_EQ(ParseImageTime(line), 0) << line;
}

}  // namespace
}  // namespace ombra
