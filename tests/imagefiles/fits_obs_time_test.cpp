// Observation times from the DATE-OBS, UT and TIME-OBS forms.

#include "imagefiles/fits_obs_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace ombra {
namespace {

// Serial date of 2004-06-08 (days since 1899-12-30).
constexpr double kJune8_2004 = 38146;

// Collects every (keyword, text) pair handed to the bad-value callback, in call order, so a test
// can compare the whole sequence at once.
struct Reported {
  std::vector<std::pair<std::string, std::string>> values;
  BadValueFn Fn() {
    // The lambda holds this, so the Reported object must outlive every call of the function it
    // returns.
    return [this](const std::string& k, const std::string& d) { values.emplace_back(k, d); };
  }
};

// The first case shows that a time inside DATE-OBS wins over UT and that its .123 seconds are left
// out. The seconds argument, 43200 here, is used when no time is given. Two-digit years 80 to 99
// read as 19xx and 00 to 79 as 20xx, so 31/12/79 gives 65745, which is in 2079.
TEST(FitsObsTime, DateAndTimeForms) {
  struct Case {
    const char* date;
    const char* time;
    long double seconds;
    std::int32_t day;
    double time_of_day;
  } cases[] = {
      {"2004-06-08T05:13:27.123 ", "23:00:00", 0, 38146, (5 * 3600 + 13 * 60 + 27) / 86400.0},
      {"2004-06-08        ", "12:30:00          ", 0, 38146, 0.5 + 1 / 48.0},
      {"2004/06/08", "", 43200, 38146, 0.5},
      {"08/06/2004", "06:00", 0, 38146, 0.25},
      {"08/06/04", "12:30:00", 0, 38146, 0.5 + 1 / 48.0},
      {"15/08/99", "", 0, 36387, 0},
      {"01/01/80", "", 0, 29221, 0},
      {"31/12/79", "", 0, 65745, 0},
      {"08-06-04", "", 0, 38146, 0},
      {"29/02/04", "", 0, 38046, 0},
  };
  for (const Case& c : cases) {
    Reported reported;
    // The 1e-9 day tolerance is under 0.1 ms, so a dropped or added fraction of a second would
    // show.
    EXPECT_NEAR(FitsObsTime(c.date, c.time, c.seconds, reported.Fn()), c.day + c.time_of_day, 1e-9) << c.date;
    EXPECT_TRUE(reported.values.empty()) << c.date;
  }
}

TEST(FitsObsTime, UnreadablePartsAreReportedAndCountAsZero) {
  Reported reported;
  // An unreadable date counts as day 0, leaving only the time of 0.25. An unreadable UT leaves
  // midnight of June 8. 29 February 2003 does not exist, so that result is 0.
  EXPECT_NEAR(FitsObsTime("2004-13-08", "06:00:00", 0, reported.Fn()), 0.25, 1e-12);
  EXPECT_NEAR(FitsObsTime("2004-06-08", "noon", 0, reported.Fn()), kJune8_2004, 1e-12);
  EXPECT_NEAR(FitsObsTime("29/02/03", "", 0, reported.Fn()), 0, 1e-12);
  // Each bad part is reported once, named by its keyword, in the order of the three calls.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DATE-OBS", "2004-13-08"}, {"UT", "noon"}, {"DATE-OBS", "29/02/03"}};
  EXPECT_EQ(reported.values, expected);
}

// A time outside the day is reported with only its time text and dropped, leaving midnight, even
// when UT holds a good time. A leap second of 60 and a time without seconds are both accepted.
TEST(FitsObsTime, ImpossibleTimesOfDayAreReportedNotUsed) {
  struct Case {
    const char* date;
    const char* time;
    const char* keyword;  // named with the time text; nullptr when the time is used
    const char* reported;
  } cases[] = {
      {"2004-06-08", "25:00:00", "UT", "25:00:00"},
      {"2004-06-08", "10:75:00", "UT", "10:75:00"},
      {"2004-06-08", "10:00:61", "UT", "10:00:61"},
      {"2004-06-08", "-1:00:00", "UT", "-1:00:00"},
      {"2004-06-08", "nan:00:00", "UT", "nan:00:00"},
      {"2004-06-08T24:00:00", "", "DATE-OBS", "24:00:00"},
      {"2004-06-08T10:75:00", "10:00:00", "DATE-OBS", "10:75:00"},
      {"2004-06-08", "23:59:60.5", nullptr, nullptr},  // a leap second
      {"2004-06-08", "05:13", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    Reported reported;
    const double serial = FitsObsTime(c.date, c.time, 0, reported.Fn());
    if (c.keyword == nullptr) {
      EXPECT_TRUE(reported.values.empty());
      EXPECT_GT(serial, kJune8_2004);
    } else {
      EXPECT_EQ(reported.values, (std::vector<std::pair<std::string, std::string>>{{c.keyword, c.reported}}));
      // Exact equality: the bad time adds nothing, and a good UT is not used in its place.
      EXPECT_EQ(serial, kJune8_2004);
    }
  }
}

}  // namespace
}  // namespace ombra
