#pragma once
// MeasRecord: one planet position on one image, the record of the station
// lists and of the measurement data file (90 bytes in the file, written
// field by field). StationLists: the seven per-station lists, each sorted by
// observation time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/station_table.h"
#include "foundation/binary_io.h"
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

// The record in the data file: Planet, Station (1 byte each), ObsTime
// (8-byte IEEE double), then PixelX, PixelY, OffsetX, OffsetY, X, Y and the
// two reserved fields as 10-byte x87 extended reals, all little-endian.
inline constexpr std::size_t kMeasRecordBytes = 90;
void WriteMeasRecord(const MeasRecord& record, BinaryWriter& out);
// Reads 90 bytes; the reader's ok() turns false when fewer remain.
MeasRecord ReadMeasRecord(BinaryReader& in);

inline double ObsTimeOf(const MeasRecord& record) { return record.ObsTime; }

// A station's measurements in ascending observation time.
using MeasList = KeyedSortedList<MeasRecord, ObsTimeOf>;

// The records of a list in list order. The list's cursor is where it was.
std::vector<MeasRecord> RecordsOf(const MeasList& list);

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
  bool HasData() const { return !AllEmpty(); }
  // Empties every list (the fits that follow them are the caller's).
  void EraseAll() {
    for (MeasList& list : lists_) list.RemoveAll();
  }

 private:
  std::array<MeasList, kStationCount> lists_;
};

}  // namespace ombra
