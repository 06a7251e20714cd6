// The built-in stations: the radians agree with the degrees printed beside
// them (a transcription check), and codes find their numbers.

#include "app/station_table.h"

#include <gtest/gtest.h>

#include "astro/astro_constants.h"

namespace ombra {
namespace {

TEST(StationTable, RadiansAgreeWithPrintedDegrees) {
  const struct {
    const char* code;
    double longitude_deg, latitude_deg;
  } degrees[] = {{"LE", 114.102721, -22.218500}, {"UD", 73.669690, 24.614940},   {"TD", -16.511945, 28.300833},
                 {"CT", -70.805470, -30.167830}, {"TC", -110.935778, 32.279944}, {"BB", -116.921421, 34.260330},
                 {"ML", -155.575921, 19.536140}};
  // Station numbers run from 1 to kStationCount, and the rows above are in the same order, so row
  // number - 1 belongs to station number.
  for (int number = 1; number <= kStationCount; ++number) {
    const auto& row = degrees[number - 1];
    const StationRec& s = Station(number);
    EXPECT_EQ(s.Code, row.code);
    // The degrees are printed to six decimals; 2e-6 allows a few units in that last digit after
    // the conversion.
    EXPECT_NEAR(static_cast<double>(s.Longitude * kDegreesPerRadian), row.longitude_deg, 2e-6) << row.code;
    EXPECT_NEAR(static_cast<double>(s.Latitude * kDegreesPerRadian), row.latitude_deg, 2e-6) << row.code;
    // Names fit the 30 columns the site selection list pads a station name to.
    EXPECT_LE(s.Name.size(), 30u);
  }
  EXPECT_EQ(Station(1).Name, "Learmonth, Western Australia");
  EXPECT_EQ(Station(7).Name, "Mauna Loa, Hawaii");
}

TEST(StationTable, NumberOfCode) {
  EXPECT_EQ(StationNumber("LE"), 1);
  EXPECT_EQ(StationNumber("BB"), 6);
  EXPECT_EQ(StationNumber("ML"), 7);
  // The lookup is case sensitive, and unknown or empty codes give nullopt rather than a number.
  EXPECT_EQ(StationNumber("le"), std::nullopt);
  EXPECT_EQ(StationNumber("XX"), std::nullopt);
  EXPECT_EQ(StationNumber(""), std::nullopt);
}

}  // namespace
}  // namespace ombra
