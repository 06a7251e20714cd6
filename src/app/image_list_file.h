#pragma once
// Image list files (.LST): the loaded-image list lines, one per line with
// CR LF, no header. Loading one finds each line's image in the directory
// loaded now by its date and time text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/user_message.h"

namespace ombra {

// Far above a real list (one line of about 36 characters per image).
inline constexpr std::size_t kMaxImageListBytes = std::size_t{1} << 20;

// PlanetNames[planet_code] + "_TRNSIT_IMAGES.LST".
std::string DefaultImageListName(std::uint8_t planet_code);

struct ImageListContents {
  std::vector<std::string> lines;
  std::optional<UserMessage> failure;  // unreadable or empty: nothing to load
};
ImageListContents ReadImageList(const std::string& path);

// "Unable to Load <name>!" for a chosen list file that does not exist.
UserMessage ImageListNotFoundMessage(const std::string& name);

// The first directory line holding both the list line's date text (up to
// its first blank) and its time text (after that blank, leading blanks
// removed, cut before its last ":"); nothing when the line has no such
// texts or no directory line holds them.
std::optional<int> MatchDirectoryLine(const std::string& list_line, const std::vector<std::string>& directory_lines);

// The directory line of each list line that matches one, in list order.
std::vector<int> ImageListDirectoryLines(const std::vector<std::string>& list_lines,
                                         const std::vector<std::string>& directory_lines);

}  // namespace ombra
