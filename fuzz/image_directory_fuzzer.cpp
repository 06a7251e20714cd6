// libFuzzer target: any bytes as a station's image directory file through
// ImageDirectory::Read and the site selection's station line. Every entry
// read has a time and a name of an image's length, in time order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/image_directory.h"
#include "app/site_selection_list.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ombra::fuzz::WriteInputFile(data, size, "LEtrv040608.dir");
  ombra::ImageDirectory directory;
  const std::vector<ombra::UserMessage> messages = directory.Read(path);
  if (!directory.IsRead() && messages.empty()) abort();  // a failure says why
  double previous = 0;
  for (const ombra::DirEntry& entry : directory.Entries()) {
    if (!std::isfinite(entry.ObsTime) || entry.ObsTime <= 0 || entry.ObsTime < previous) abort();
    if (entry.FileName.size() < 18 || entry.FileName.size() > 22 || entry.Loaded) abort();
    previous = entry.ObsTime;
  }
  for (const std::string& line : directory.Lines()) {
    if (line.size() != 22) abort();  // yyyy/mm/dd    hh:mm UT
  }
  if (ombra::SiteStationLine("Learmonth, Western Australia", path).size() < 30) abort();
  return 0;
}
