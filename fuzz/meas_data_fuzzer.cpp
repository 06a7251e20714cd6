// libFuzzer target: any bytes as a measurement data file through
// LoadMeasDataFile and into the station lists. A sound file writes back to
// a header and as many records as were read; the lists hold what was read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "measure/meas_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ombra::MeasDataLoad load = ombra::LoadMeasDataFile(ombra::fuzz::WriteInputFile(data, size, "VENUS.DAT"));
  if (load.data.damage.has_value() != load.failure.has_value()) abort();
  ombra::StationLists lists;
  ombra::InsertMeasData(load.data, lists);
  const std::size_t count = load.data.RecordCount();
  if (ombra::EncodeMeasData(lists).size() != ombra::kMeasDataHeaderBytes + count * ombra::kMeasRecordBytes) abort();
  if (!load.failure && size < ombra::kMeasDataHeaderBytes + count * ombra::kMeasRecordBytes) abort();
  return 0;
}
