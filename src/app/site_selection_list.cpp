/*
 * Builds the site list text for a dataset. The four header lines are a title with the planet and
 * the long date, a blank line, the column headings and a rule of 50 asterisks. After them comes
 * one line per station whose directory column is filled. Each station line reads that station's
 * directory file and shows its line count and the times of its first and last lines.
 */
#include "app/site_selection_list.h"

#include <algorithm>

#include "app/image_directory.h"
#include "app/station_table.h"
#include "astro/date_time.h"
#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr std::size_t kNameColumns = 30;

std::string RightAligned(const std::string& text, std::size_t width) {
  // Pads on the left to `width`; text already that long or longer is returned whole, never cut.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

SiteSelectionList BuildSiteSelectionList(const DatasetRec& dataset, std::uint8_t planet_code,
                                         const std::string& images_folder) {
  DateRec date;
  SetJulianDate(date, dataset.JD);
  const char* planet = planet_code == 1 ? "Images of Venus Transit of "
                       : planet_code == 2 ? "Images of Mercury Transit of "
                                          : "";
  SiteSelectionList list;
  list.lines = {planet + LongDateStr(date), "", "Station Location             Images Time Span (UT)",
                std::string(50, '*')};
  for (int s = 1; s <= kStationCount; ++s) {
    if (dataset.DirFiles[static_cast<std::size_t>(s - 1)].empty()) continue;
    list.lines.push_back(
        SiteStationLine(std::string(Station(s).Name), StationDirectoryFile(images_folder, dataset, s)));
    list.stations.push_back(s);
  }
  return list;
}

std::string SiteStationLine(const std::string& station_name, const std::string& directory_file) {
  // A name longer than 30 characters is kept whole with no padding; min keeps the subtraction from
  // underflowing.
  std::string line = station_name + std::string(kNameColumns - std::min(kNameColumns, station_name.size()), ' ');
  if (!FileExists(directory_file)) return line + "(No Images Available)";
  const FileContents file = ReadWholeFile(directory_file, kMaxDirectoryFileBytes);
  if (!file.result.ok()) return line;
  const std::vector<std::string> lines = SplitLines(file.bytes);
  const std::string first = lines.empty() ? "" : DirectoryLineTimeText(lines.front());
  const std::string last = lines.empty() ? "" : DirectoryLineTimeText(lines.back());
  return line + RightAligned(std::to_string(lines.size()), 3) + "   " + first + " - " + last;
}

std::string DirectoryLineTimeText(const std::string& line) {
  const std::size_t dot = line.find('.');
  if (dot == std::string::npos || dot == 0) return "";
  // The search starts at dot - 1, so it looks only before the dot; dot == 0 is excluded because
  // dot - 1 would wrap around. For example, "xxt0512.fts" gives "0512", then "05:12".
  const std::size_t t = line.rfind('t', dot - 1);
  if (t == std::string::npos) return "";
  std::string time = line.substr(t + 1, 4);
  // A short tail still gets a colon after at most two characters, so "5" becomes "5:".
  time.insert(std::min<std::size_t>(2, time.size()), ":");
  return time;
}

}  // namespace ombra
