/*
 * Reads a station's image directory file into DirEntry records ordered by observation time, and
 * formats them for display. Read parses each line's name and time and inserts the accepted entries
 * into a KeyedSortedList keyed on the time. It then copies that list in order into entries_ and
 * marks the directory read. ChangeFor compares a later choice with the stored file name. SetLoaded
 * and ClearLoaded keep the " *" marks that DirectoryLine shows. The free functions build station
 * folder and file paths with a fallback that ignores letter case, and the messages for missing
 * images.
 */
#include "app/image_directory.h"

#include <cstring>

#include "app/image_time.h"
#include "astro/date_time.h"
#include "foundation/file_io.h"
#include "foundation/link_list.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// Width of the name field; StoredEntry keeps one extra byte for the terminating zero.
constexpr std::size_t kNameChars = 22;
// 5 characters, YYMMDD, "t", hhmm, "." and one extension character.
constexpr std::size_t kShortestImageName = 18;

// The entry as the sorted list stores it, so that entries of equal times
// fall where that list's insertion puts them.
struct StoredEntry {
  double ObsTime;
  // Brace-initialised as empty in Read, so every byte after a copied name is zero.
  char FileName[kNameChars + 1];
};
double TimeOf(const StoredEntry& entry) { return entry.ObsTime; }
using StoredEntries = KeyedSortedList<StoredEntry, TimeOf>;

// e.g. 7 gives "07"; 12 gives "12".
std::string TwoDigitText(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

UserMessage DirectoryOpenFailure(const std::string& file_name, const std::string& reason) {
  return {"Unable to Open Image Directory File!\r\n\r\nFile Name: " + file_name + "\r\n" + reason,
          "Image Directory File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace

DirectoryChange ImageDirectory::ChangeFor(const std::string& file_name) const {
  if (!read_) return DirectoryChange::Read;
  // The names are compared as exact strings, so another spelling of the same path counts as
  // another file.
  return file_name == file_name_ ? DirectoryChange::None : DirectoryChange::ClearImagesThenRead;
}

std::vector<UserMessage> ImageDirectory::Read(const std::string& file_name) {
  // Reset comes first, so a failed open leaves no entries and read_ false, and the next ChangeFor
  // asks for Read again.
  Reset();
  file_name_ = file_name;
  const FileContents file = ReadWholeFile(file_name, kMaxDirectoryFileBytes);
  if (!file.result.ok()) {
    return {DirectoryOpenFailure(file_name,
                                 ReadFailureText(file.result, kMaxDirectoryFileBytes, "an image directory"))};
  }
  StoredEntries sorted;
  std::string long_lines;
  const std::vector<std::string> lines = SplitLines(file.bytes);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.size() > kMaxDirectoryLineChars) {
      long_lines += (long_lines.empty() ? "" : ", ") + std::to_string(n + 1);
      continue;
    }
    std::string name = line.substr(0, kNameChars);
    // An all-blank name gives npos, and npos + 1 is 0, so the whole name is erased and the length
    // check then drops it.
    name.erase(name.find_last_not_of(' ') + 1);  // a name with trailing blanks names no file here
    StoredEntry entry{ParseImageTime(line), {}};
    // No file name holds a NUL byte.
    if (entry.ObsTime == 0 || name.size() < kShortestImageName || name.find('\0') != std::string::npos) continue;
    // The name is at most 22 characters after substr, so the copy leaves the last array byte zero.
    std::memcpy(entry.FileName, name.data(), name.size());
    sorted.Insert(entry);
  }
  // GetAt(0) and then Next() walk the list in ascending time; FileName is read back as a
  // zero-terminated string.
  for (const StoredEntry* e = sorted.GetAt(0); e != nullptr; e = sorted.Next()) {
    entries_.push_back({e->ObsTime, e->FileName, false});
  }
  // Set even when no line was accepted, so an empty directory still counts as read.
  read_ = true;
  if (long_lines.empty()) return {};
  return {{"Image directory file has lines longer than " + std::to_string(kMaxDirectoryLineChars) +
               " characters; they are skipped.\r\n\r\nFile Name: " + file_name + "\r\nLines: " + long_lines,
           "Image Directory File Error!", MsgIcon::Warning, MsgButtons::Ok}};
}

void ImageDirectory::Reset() {
  entries_.clear();
  file_name_.clear();
  read_ = false;
}

std::vector<std::string> ImageDirectory::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const DirEntry& entry : entries_) lines.push_back(DirectoryLine(entry));
  return lines;
}

bool ImageDirectory::SetLoaded(int index, bool loaded) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
  entries_[static_cast<std::size_t>(index)].Loaded = loaded;
  return true;
}

void ImageDirectory::ClearLoaded() {
  for (DirEntry& entry : entries_) entry.Loaded = false;
}

std::string DirectoryLine(const DirEntry& entry) {
  DateRec r;
  // SetSerial splits the serial time into date and UT fields; only hours and minutes are printed,
  // e.g. "2004/06/08    05:13 UT *".
  SetSerial(r, entry.ObsTime);
  return std::to_string(r.Year) + "/" + TwoDigitText(r.Month) + "/" + TwoDigitText(r.Day) + "    " +
         TwoDigitText(r.UT.Hour) + ":" + TwoDigitText(r.UT.Minute) + " UT" + (entry.Loaded ? " *" : "");
}

std::string NamedFilePath(const std::string& folder, const std::string& name) {
  // When no file matches, the exact path is returned, so a later failure names it.
  return FindFileIgnoringCase(folder, name).value_or(folder + name);
}

std::string StationFolder(const std::string& images_folder, int station) {
  const std::string code(Station(station).Code);
  // Likewise, the exact folder path is the fallback when no folder matches.
  return FindFolderIgnoringCase(images_folder, code).value_or(images_folder + code + "/");
}

std::string StationDirectoryFile(const std::string& images_folder, const DatasetRec& dataset, int station) {
  // Station 1 uses DirFiles[0].
  return NamedFilePath(StationFolder(images_folder, station), dataset.DirFiles[static_cast<std::size_t>(station - 1)]);
}

UserMessage DirectoryMissingMessage(const std::string& file_name) {
  return {"Image file directory does not exist!\r\n\r\nFile Name: " + file_name, "Cannot Access Images!",
          MsgIcon::Stop, MsgButtons::Ok};
}

UserMessage ImagesInaccessibleMessage() {
  return {"The Solar Image Files cannot be accessed!", "Cannot Access Images!", MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace ombra
