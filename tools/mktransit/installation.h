#pragma once
// The files of a dataset in the program's installation folder:
//   Datasets.csv                         the dataset table (one row per dataset)
//   IMAGES/<folder>/<code>/<dir file>    one image directory file per station
//   IMAGES/<folder>/<code>/<image>.fts   the images
//   IMAGES/<folder>_truth.csv            the truth, for instructors and tests
// Text files have CR LF line ends, as the program's files do.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "truth_geometry.h"
#include "utc_time.h"

namespace ombra::mktransit {

// "LEtrv040608t051230.fts": station code, "tr", v or m, YYMMDD, "t", hhmmss.
std::string ImageFileName(const char* station_code, Planet planet, const CivilTime& t);

// "LE_Venus2004.txt": the station's image directory file of a dataset.
std::string DirectoryFileName(const char* station_code, const std::string& folder);

// The folder of a dataset's images and the truth file of a dataset.
std::filesystem::path DatasetFolder(const std::filesystem::path& installation,
                                    const std::string& folder);
std::filesystem::path TruthFile(const std::filesystem::path& installation,
                                const std::string& folder);

struct DatasetRow {
  std::string title;                     // at most 20 characters
  int year, month, day;                  // date of the transit
  std::string folder;                    // at most 15 characters
  std::array<std::string, 7> dir_files;  // stations 1..7; empty without images
};

// "Venus Transit 2004,2004/6/8,Venus2004,LE_Venus2004.txt,,..."
std::string FormatDatasetRow(const DatasetRow& row);

// Checks the installation before anything is made: a folder that exists
// and can be written, whose dataset table (when there) is a file with the
// "Transit Title" header line and whose IMAGES (when there) is a folder.
// A table without that header is left alone and reported.
bool CheckInstallation(const std::filesystem::path& installation, std::string* error);

// A dataset built beside the old one and swapped in whole. Its images and
// directory files go into a hidden folder in IMAGES, its truth into a hidden
// file there; Commit swaps both in and renames the new table into place
// last, under a lock on the installation folder, after reading the table
// afresh (so runs at once keep each other's rows). Until Commit succeeds the
// old dataset and table stay exactly as they were; the destructor removes
// the new files, or after Commit the old ones.
class DatasetReplacement {
 public:
  DatasetReplacement() = default;
  DatasetReplacement(const DatasetReplacement&) = delete;
  DatasetReplacement& operator=(const DatasetReplacement&) = delete;
  ~DatasetReplacement();

  bool Begin(const std::filesystem::path& installation, const std::string& folder,
             std::string* error);
  // Where the new dataset's station folders go.
  const std::filesystem::path& NewFolder() const { return new_folder_; }
  // Where the new truth is written.
  const std::filesystem::path& NewTruth() const { return new_truth_; }
  // Swaps the dataset in and puts its row into the table.
  bool Commit(const DatasetRow& row, std::string* error);

 private:
  std::filesystem::path installation_, new_folder_, new_truth_;
  std::string folder_;
};

struct TruthRow {
  std::string file;
  std::string station;
  CivilTime utc;
  TransitView view;
};

// Writes the truth file: a header line and one line per image.
bool WriteTruthFile(const std::filesystem::path& path, const std::vector<TruthRow>& rows,
                    std::string* error);

// Writes text lines with CR LF ends, through a temporary file of a unique
// name in the same folder renamed over the target.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* error);

}  // namespace ombra::mktransit
