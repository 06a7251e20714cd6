// libFuzzer target: any bytes as the station file through ReadStationFile.
// A usable read keeps the whole records in name order, and writing them
// back gives exactly those records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/station_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ombra::fuzz::WriteInputFile(data, size, "TranSites.dat");
  const ombra::StationFileRead read = ombra::ReadStationFile(path);
  if (!read.usable) return 0;
  const auto& records = read.list.records();
  if (records.size() != size / ombra::kSiteRecordSize) abort();
  if ((size % ombra::kSiteRecordSize != 0) != read.message.has_value()) abort();
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (ombra::SiteNameGreater(records[i - 1].ObsName, records[i].ObsName)) abort();
  }
  if (ombra::WriteStationFile(path, read.list)) abort();
  const ombra::StationFileRead again = ombra::ReadStationFile(path);
  if (again.list.size() != records.size()) abort();
  // Bytes, not values: a NaN read back is not equal to itself.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (ombra::SiteToBytes(again.list.records()[i]) != ombra::SiteToBytes(records[i])) abort();
  }
  return 0;
}
