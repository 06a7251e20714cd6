#include "stations.h"

#include "app/station_table.h"

namespace ombra::mktransit {
namespace {

// Heights above the WGS84 ellipsoid in station order, our choice of rounded
// site elevations: a coastal station, a lake-side city, three mountain
// observatories, a desert city and a high volcano.
constexpr std::array<double, 7> kHeights_m = {10.0, 580.0, 2390.0, 2200.0, 740.0, 2060.0, 3400.0};

std::array<Station, 7> FromStationTable() {
  static_assert(kStationCount == 7);
  std::array<Station, 7> stations{};
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationRec& row = StationTable[i];
    // The table's texts are string literals, so their data is NUL-terminated.
    stations[i] = {static_cast<int>(i) + 1, row.Code.data(), row.Name.data(), static_cast<double>(row.Longitude),
                   static_cast<double>(row.Latitude), kHeights_m[i]};
  }
  return stations;
}

}  // namespace

// Codes, names, longitudes and latitudes are the program's station table.
const std::array<Station, 7> kStations = FromStationTable();

std::optional<Station> StationByCode(const std::string& code) {
  for (const Station& s : kStations)
    if (code == s.code) return s;
  return std::nullopt;
}

}  // namespace ombra::mktransit
