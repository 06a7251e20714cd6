// libFuzzer target: any bytes as the dataset table through ReadDatasetTable.
// Every dataset read has a date the calendar accepts and fields within
// their lengths.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/dataset_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ombra::DatasetTable table =
      ombra::ReadDatasetTable(ombra::fuzz::WriteInputFile(data, size, "Datasets.csv"));
  for (const ombra::DatasetRec& dataset : table.datasets) {
    if (!std::isfinite(dataset.JD) || dataset.Title.size() > 20 || dataset.ImageFolder.empty() ||
        dataset.ImageFolder.size() > 15)
      abort();
    for (const std::string& dir_file : dataset.DirFiles) {
      if (dir_file.size() > 25) abort();
    }
    (void)ombra::PlanetFromTitle(dataset.Title);
    (void)ombra::FirstStationWithImages(dataset);
  }
  return 0;
}
