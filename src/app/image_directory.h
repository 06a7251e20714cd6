#pragma once
// ImageDirectory: the images of one station as its directory file lists
// them, in ascending order of observation time, with a mark on the ones put
// into the loaded images. The main window shows one directory line per entry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/dataset_table.h"
#include "foundation/user_message.h"

namespace ombra {

struct DirEntry {
  double ObsTime = 0;    // serial date-time, UT, to the minute
  std::string FileName;  // up to 22 characters
  bool Loaded = false;

  bool operator==(const DirEntry&) const = default;
};

// Far above a real directory file (a few hundred lines of about 25
// characters); longer lines cannot hold an image name and are skipped.
inline constexpr std::size_t kMaxDirectoryFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxDirectoryLineChars = 256;

// What choosing a station's directory file asks for.
enum class DirectoryChange {
  Read,                 // nothing read yet
  ClearImagesThenRead,  // another file: the loaded images go first, without a question
  None,                 // the file read already
};

class ImageDirectory {
 public:
  DirectoryChange ChangeFor(const std::string& file_name) const;
  // Reads the directory file `file_name`, replacing what was read before.
  // Each line gives an entry: its first 22 characters, without trailing
  // blanks, are the file name, and the time is ParseImageTime's. Lines whose
  // time cannot be formed or that are shorter than an image name are left
  // out. The messages: the open failure (then nothing is read) and the
  // lines skipped for their length.
  std::vector<UserMessage> Read(const std::string& file_name);
  void Reset();

  bool IsRead() const { return read_; }
  const std::string& FileName() const { return file_name_; }
  const std::vector<DirEntry>& Entries() const { return entries_; }
  // The directory line of each entry, in order (DirectoryLine).
  std::vector<std::string> Lines() const;
  // False, and nothing marked, when `index` is not an entry's.
  bool SetLoaded(int index, bool loaded);
  // Every entry unmarked, as when all loaded images are removed.
  void ClearLoaded();

 private:
  std::vector<DirEntry> entries_;
  std::string file_name_;
  bool read_ = false;
};

// "yyyy/mm/dd    hh:mm UT" of the entry's time, + " *" when it is loaded.
std::string DirectoryLine(const DirEntry& entry);

// The path of an image or directory file named in a data file: `name` in
// `folder` by its exact name, else ignoring letter case; the exact path when
// neither exists, so that a failure names it.
std::string NamedFilePath(const std::string& folder, const std::string& name);

// The folder of station 1 to 7's images: `images_folder` + its code + "/",
// the code matched ignoring letter case when the exact folder is missing.
std::string StationFolder(const std::string& images_folder, int station);
// The station's directory file in that folder (NamedFilePath).
std::string StationDirectoryFile(const std::string& images_folder, const DatasetRec& dataset, int station);

// The station's directory file does not exist.
UserMessage DirectoryMissingMessage(const std::string& file_name);
// No directory could be read.
UserMessage ImagesInaccessibleMessage();

}  // namespace ombra
