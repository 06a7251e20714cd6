#pragma once
// The measurement data file (.DAT): a header of seven 32-bit signed record
// counts, one per station 1 ... 7, then the 90-byte records of station 1's
// list in list order, then station 2's, ... up to station 7's. A file with no
// records is 28 bytes long. A record belongs to the station of its block,
// whatever its Station byte says.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/user_message.h"
#include "measure/meas_record.h"

namespace ombra {

inline constexpr std::size_t kMeasDataHeaderBytes = 4 * kStationCount;
// About 186000 records: far above the hours of clicking a student does.
inline constexpr std::size_t kMaxMeasDataBytes = std::size_t{16} << 20;

// The file's bytes for the seven lists.
std::string EncodeMeasData(const StationLists& lists);

struct MeasDataDecoded {
  // Station 1 ... 7 at index 0 ... 6, each in file order.
  std::array<std::vector<MeasRecord>, kStationCount> stations;
  // What is wrong with the file, in words; the records before it are above.
  std::optional<std::string> damage;
  std::size_t RecordCount() const;
};
// Reads as far as the file is sound. A negative count, a count beyond the
// bytes that follow, or a record whose time or position is not a number or
// is far out of range is damage; nothing is allocated from a count.
MeasDataDecoded DecodeMeasData(std::string_view bytes);

struct MeasDataLoad {
  MeasDataDecoded data;
  // The file could not be read (nothing loaded) or is damaged (what was read
  // before the damage is in `data`): the message names the file.
  std::optional<UserMessage> failure;
};
MeasDataLoad LoadMeasDataFile(const std::string& path);

// Inserts every record into its block's list (no test for equal times:
// merging a file into the same data doubles every record).
void InsertMeasData(const MeasDataDecoded& data, StationLists& lists);

}  // namespace ombra
