#pragma once
// MeasRecord: one planet position on one image, the record of the station
// lists and of the measurement data file (90 bytes in the file, written
// field by field). StationLists: the seven per-station lists, each sorted by
// observation time.

#include <array>
#include <cstdint>

#include "app/station_table.h"
#include "foundation/extended.h"
#include "foundation/link_list.h"

namespace ombra {

struct MeasRecord {
  std::uint8_t Planet = 0;   // PlanetCode of the run: 0 none, 1 Venus, 2 Mercury
  std::uint8_t Station = 0;  // station number 1 ... 7
  double ObsTime = 0;        // serial date-time, UT; the sort key
  long double PixelX = 0;    // spot, display pixels of the image window
  long double PixelY = 0;    // spot, display pixels, downward
  long double OffsetX = 0;   // PixelX - disk centre x, display pixels
  long double OffsetY = 0;   // disk centre y - PixelY, display pixels (upward)
  long double X = 0;         // OffsetX / disk radius, solar radii
  long double Y = 0;         // OffsetY / disk radius, solar radii
  // Two 80-bit fields this system never uses; kept byte for byte.
  ExtendedBytes Reserved1{};
  ExtendedBytes Reserved2{};
};

inline double ObsTimeOf(const MeasRecord& record) { return record.ObsTime; }

// A station's measurements in ascending observation time.
using MeasList = KeyedSortedList<MeasRecord, ObsTimeOf>;

// The seven lists, numbered by station 1 ... 7.
class StationLists {
 public:
  MeasList& Station(int station) { return lists_.at(station - 1); }
  const MeasList& Station(int station) const { return lists_.at(station - 1); }
  bool AllEmpty() const {
    for (const MeasList& list : lists_)
      if (!list.IsEmpty()) return false;
    return true;
  }

 private:
  std::array<MeasList, kStationCount> lists_;
};

}  // namespace ombra
