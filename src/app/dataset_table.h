#pragma once
// The dataset table (Datasets.csv): one transit per line with its title,
// date, images folder and the image directory file of each station.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/station_table.h"
#include "foundation/user_message.h"

namespace ombra {

struct DatasetRec {
  long double JD = 0;       // Julian date of 0h UT of the transit date
  std::string Title;        // up to 20 characters
  std::string ImageFolder;  // up to 15 characters
  std::array<std::string, kStationCount> DirFiles;  // stations 1 to 7, up to 25 characters each; index 0 is station 1

  bool operator==(const DatasetRec&) const = default;
};

struct DatasetTable {
  std::vector<DatasetRec> datasets;  // in the order of the lines
  std::vector<UserMessage> messages;  // what to tell the user, in order
  bool ok() const { return !datasets.empty(); }
};

// Reads the table at `file_name`. An unreadable file (missing, a folder,
// larger than 1 MB) or one without the "Transit Title" header gives no
// datasets and its message naming the problem; lines whose date is not
// year/month/day, and lines longer than 4096 characters, are reported
// together and skipped.
DatasetTable ReadDatasetTable(const std::string& file_name);

// 1 Venus, 2 Mercury, 0 none: from the title, ignoring letter case.
std::uint8_t PlanetFromTitle(const std::string& title);

// The dataset titled `title`: the first of that exact title, else the first
// whose title matches ignoring letter case; nothing
// when none does.
const DatasetRec* FindDatasetByTitle(const std::vector<DatasetRec>& datasets, const std::string& title);

// The lowest station number (1 to 7) with a directory file, or 0 when none has one.
int FirstStationWithImages(const DatasetRec& dataset);

}  // namespace ombra
