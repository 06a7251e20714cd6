#pragma once
// The list of the site selection window: a header, then one line per
// station of the dataset with the number of its images and their time span.

#include <cstdint>
#include <string>
#include <vector>

#include "app/dataset_table.h"

namespace ombra {

inline constexpr int kSiteSelectionHeaderLines = 4;

struct SiteSelectionList {
  std::vector<std::string> lines;  // kSiteSelectionHeaderLines header lines, then the station lines
  std::vector<int> stations;       // the station number 1 to 7 of each station line, in order
};

// The lines for `dataset` (planet 0 none, 1 Venus, 2 Mercury) whose station
// folders lie in `images_folder`: every station with a directory file, in
// station order.
SiteSelectionList BuildSiteSelectionList(const DatasetRec& dataset, std::uint8_t planet_code,
                                         const std::string& images_folder);

// A station's line: its name padded to 30 characters, then
// "(No Images Available)" when `directory_file` does not exist, nothing more
// when it cannot be read, else the number of its lines right-aligned in 3,
// three blanks and the times of its first and last lines ("05:12 - 07:35").
std::string SiteStationLine(const std::string& station_name, const std::string& directory_file);

// The time a directory line's image name carries, as "hh:mm": the 4
// characters after the lower-case "t" nearest before the first "."; empty
// without such a "t".
std::string DirectoryLineTimeText(const std::string& line);

}  // namespace ombra
