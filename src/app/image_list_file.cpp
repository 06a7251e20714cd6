/*
 * Reads image list files and matches their lines to the directory lines now shown. ReadImageList
 * returns the lines, or a failure message. MatchDirectoryLine splits a list line into date and
 * time text and finds the first directory line holding both. ImageListDirectoryLines applies it to
 * each list line and keeps only the matches.
 */
#include "app/image_list_file.h"

#include "app/exercise.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr const char* kListFileCaption = "Image List File Error!";

}  // namespace

std::string DefaultImageListName(std::uint8_t planet_code) {
  // A code past the name table gives just "_TRNSIT_IMAGES.LST"; e.g. 1 gives
  // "Venus_TRNSIT_IMAGES.LST".
  return std::string(planet_code < PlanetNames.size() ? PlanetNames[planet_code] : "") + "_TRNSIT_IMAGES.LST";
}

ImageListContents ReadImageList(const std::string& path) {
  ImageListContents contents;
  const FileContents file = ReadWholeFile(path, kMaxImageListBytes);
  if (!file.result.ok()) {
    contents.failure = {"Unable to Read Image List!\r\n\r\nFile Name: " + path + "\r\n" +
                            ReadFailureText(file.result, kMaxImageListBytes, "an image list"),
                        kListFileCaption, MsgIcon::Stop, MsgButtons::Ok};
    return contents;
  }
  contents.lines = SplitLines(file.bytes);
  // The lines are still returned (empty here), with the failure as a warning.
  if (contents.lines.empty()) {
    contents.failure = {"The Image List is empty: it names no images to load.\r\n\r\nFile Name: " + path,
                        kListFileCaption, MsgIcon::Warning, MsgButtons::Ok};
  }
  return contents;
}

UserMessage ImageListNotFoundMessage(const std::string& name) {
  return {"Unable to Load " + name + "!", "File Not Found!", MsgIcon::Stop, MsgButtons::Ok};
}

std::optional<int> MatchDirectoryLine(const std::string& list_line, const std::vector<std::string>& directory_lines) {
  const std::size_t blank = list_line.find(' ');
  const std::string date = list_line.substr(0, blank);
  std::string time = blank == std::string::npos ? "" : list_line.substr(blank + 1);
  time.erase(0, time.find_first_not_of(' '));
  const std::size_t colon = time.rfind(':');
  // An empty date or time text is in every line: it would pick the first one.
  if (date.empty() || colon == std::string::npos || colon == 0) return std::nullopt;
  // e.g. "2004/06/08 05:13 UT" gives date "2004/06/08" and time "05:13 UT"; the last colon is at
  // 2, leaving time "05".
  time.erase(colon);
  for (std::size_t i = 0; i < directory_lines.size(); ++i) {
    const std::string& line = directory_lines[i];
    // Both are substring tests, not whole fields, and the first directory line holding both wins.
    if (line.find(date) != std::string::npos && line.find(time) != std::string::npos) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::vector<int> ImageListDirectoryLines(const std::vector<std::string>& list_lines,
                                         const std::vector<std::string>& directory_lines) {
  std::vector<int> found;
  for (const std::string& line : list_lines) {
    // List lines that match nothing are dropped without a message; two list lines matching the
    // same directory line both stay.
    if (const std::optional<int> match = MatchDirectoryLine(line, directory_lines)) found.push_back(*match);
  }
  return found;
}

}  // namespace ombra
