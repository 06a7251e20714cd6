#pragma once
// The seven observing stations, numbered 1 to 7 in the order of the dataset
// table's directory-file columns: code, name, geodetic longitude and latitude
// (radians, east and north positive, from the program's station table) and a
// height above the WGS84 ellipsoid that we chose for each site.

#include <array>
#include <optional>
#include <string>

namespace ombra::mktransit {

struct Station {
  int number;  // 1..7
  const char* code;
  const char* name;
  double longitude_rad;
  double latitude_rad;
  double height_m;
};

extern const std::array<Station, 7> kStations;

// The station with this two-letter code (exact case), if any.
std::optional<Station> StationByCode(const std::string& code);

}  // namespace ombra::mktransit
