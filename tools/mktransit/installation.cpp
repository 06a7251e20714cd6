#include "installation.h"

#include <cstdio>
#include <fstream>

#include "stations.h"

namespace ombra::mktransit {

namespace {

constexpr const char* kDatasetTable = "Datasets.csv";
constexpr const char* kImagesFolder = "IMAGES";
constexpr const char* kTableHeader = "Transit Title,Date,Images Folder,LE,UD,TD,CT,TC,BB,ML";
constexpr const char* kTitleMark = "Transit Title";
constexpr const char* kTruthHeader =
    "file,station,utc,x,y,planet_radius,sun_semidiameter_arcsec,sun_distance_au,planet_distance_au";

// The third comma-separated field with its leading blanks dropped, as the
// program reads the images folder of a table line.
std::string FolderField(const std::string& line) {
  std::size_t start = 0;
  for (int field = 1; field < 3; ++field) {
    start = line.find(',', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  const std::size_t end = line.find(',', start);
  std::string field =
      line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  field.erase(0, field.find_first_not_of(' '));
  return field;
}

// The lines of a text file without their CR LF or LF ends.
bool ReadLines(const std::filesystem::path& path, std::vector<std::string>* lines,
               std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path.string();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
  return true;
}

}  // namespace

std::string ImageFileName(const char* station_code, Planet planet, const CivilTime& t) {
  char name[32];
  std::snprintf(name, sizeof name, "%str%c%02d%02d%02dt%02d%02d%02d.fts", station_code,
                planet == Planet::kVenus ? 'v' : 'm', t.year % 100, t.month, t.day, t.hour,
                t.minute, t.second);
  return name;
}

std::string DirectoryFileName(const char* station_code, const std::string& folder) {
  return std::string(station_code) + "_" + folder + ".txt";
}

std::filesystem::path DatasetFolder(const std::filesystem::path& installation,
                                    const std::string& folder) {
  return installation / kImagesFolder / folder;
}

std::filesystem::path StationFolder(const std::filesystem::path& installation,
                                    const std::string& folder, const char* station_code) {
  return DatasetFolder(installation, folder) / station_code;
}

std::filesystem::path TruthFile(const std::filesystem::path& installation,
                                const std::string& folder) {
  return installation / kImagesFolder / (folder + "_truth.csv");
}

std::string FormatDatasetRow(const DatasetRow& row) {
  std::string line = row.title + "," + std::to_string(row.year) + "/" + std::to_string(row.month) +
                     "/" + std::to_string(row.day) + "," + row.folder;
  for (const std::string& file : row.dir_files) line += "," + file;
  return line;
}

bool UpdateDatasetTable(const std::filesystem::path& installation, const DatasetRow& row,
                        std::string* error) {
  const std::filesystem::path table = installation / kDatasetTable;
  std::vector<std::string> lines;
  if (std::filesystem::exists(table)) {
    std::vector<std::string> old;
    if (!ReadLines(table, &old, error)) return false;
    if (old.empty() || old[0].find(kTitleMark) == std::string::npos) {
      *error = table.string() + " has no \"" + kTitleMark + "\" header line; left unchanged";
      return false;
    }
    lines.push_back(old[0]);
    for (std::size_t i = 1; i < old.size(); ++i)
      if (!old[i].empty() && FolderField(old[i]) != row.folder) lines.push_back(old[i]);
  } else {
    lines.push_back(kTableHeader);
  }
  lines.push_back(FormatDatasetRow(row));
  return WriteTextLines(table, lines, error);
}

bool RemoveDatasetImages(const std::filesystem::path& installation, const std::string& folder,
                         std::string* error) {
  for (const Station& station : kStations) {
    std::error_code ec;
    std::filesystem::remove_all(StationFolder(installation, folder, station.code), ec);
    if (ec) {
      *error = "cannot remove " + StationFolder(installation, folder, station.code).string() +
               ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool WriteTruthFile(const std::filesystem::path& path, const std::vector<TruthRow>& rows,
                    std::string* error) {
  std::vector<std::string> lines = {kTruthHeader};
  for (const TruthRow& r : rows) {
    char text[256];
    std::snprintf(text, sizeof text, "%s,%s,%s,%.7f,%.7f,%.7f,%.4f,%.9f,%.9f", r.file.c_str(),
                  r.station.c_str(), FormatDateTime(r.utc, 'T').c_str(), r.view.x, r.view.y,
                  r.view.planet_radius, r.view.sun_semidiameter_arcsec, r.view.sun_distance_au,
                  r.view.planet_distance_au);
    lines.push_back(text);
  }
  return WriteTextLines(path, lines, error);
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.close();
  std::error_code ec;
  if (!out) {
    std::filesystem::remove(temporary, ec);
    *error = "cannot write " + temporary.string();
    return false;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    *error = "cannot write " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace ombra::mktransit
