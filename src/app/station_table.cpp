/*
 * Looks up rows of the built-in station table by number or by code, searching all seven stations
 * in order.
 */
#include "app/station_table.h"

namespace ombra {

const StationRec& Station(int number) { return StationTable[static_cast<std::size_t>(number - 1)]; }

std::optional<int> StationNumber(std::string_view code) {
  for (int number = 1; number <= kStationCount; ++number)
    if (Station(number).Code == code) return number;
  return std::nullopt;
}

}  // namespace ombra
