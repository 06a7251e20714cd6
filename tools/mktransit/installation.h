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

// The folder of a dataset's images, of a station's images, and the truth
// file of a dataset.
std::filesystem::path DatasetFolder(const std::filesystem::path& installation,
                                    const std::string& folder);
std::filesystem::path StationFolder(const std::filesystem::path& installation,
                                    const std::string& folder, const char* station_code);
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

// Puts the row into the installation's Datasets.csv: creates the table with
// its header, or replaces the row of the same folder, or appends it. Leaves a
// table without the "Transit Title" header alone and reports it.
bool UpdateDatasetTable(const std::filesystem::path& installation, const DatasetRow& row,
                        std::string* error);

// Removes the station folders of a dataset (so a new run replaces its images).
bool RemoveDatasetImages(const std::filesystem::path& installation, const std::string& folder,
                         std::string* error);

struct TruthRow {
  std::string file;
  std::string station;
  CivilTime utc;
  TransitView view;
};

// Writes the truth file: a header line and one line per image.
bool WriteTruthFile(const std::filesystem::path& path, const std::vector<TruthRow>& rows,
                    std::string* error);

// Writes text lines with CR LF ends, through a temporary file renamed over the
// target.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* error);

}  // namespace ombra::mktransit
