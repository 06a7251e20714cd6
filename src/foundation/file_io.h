#pragma once
// Whole-file reading and safe writing. A write goes to a temporary file in
// the target's folder and is renamed over the target, so a failure never
// leaves a truncated file. Failures carry the I/O result code the messages
// show (2 not found, 3 invalid name, 4 too many files, 5 access denied,
// 101 disk full), taken from the system's error.

#include <cstddef>
#include <optional>
#include <string>

namespace ombra {

// Why a read was refused where the I/O result code alone does not say it.
enum class ReadRefusal {
  None,
  Folder,    // the name is a folder
  NotAFile,  // a device, pipe or socket: no end, or no data until a writer comes
  TooLarge,  // more bytes than the reader accepts
};

struct FileResult {
  int io_result = 0;  // 0: success
  ReadRefusal refusal = ReadRefusal::None;
  bool ok() const { return io_result == 0; }
};

struct FileContents {
  FileResult result;
  std::string bytes;
};

int IOResultFromErrno(int error_number);
// Far above any text or options file of the system; readers of one file
// kind pass their own bound.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;
// The whole of a regular file of at most `max_bytes` bytes; a folder, a
// device or pipe, or a larger file is refused without reading it all.
FileContents ReadWholeFile(const std::string& path, std::size_t max_bytes = kDefaultReadLimit);
// A failed read in words: the refusal, or the text of the I/O result.
std::string ReadFailureText(const FileResult& result);
// The same, with a refusal for size said with the reader's bound and what
// the file is: "The file is larger than 1048576 bytes, far more than a
// dataset table has."
std::string ReadFailureText(const FileResult& result, std::size_t max_bytes, const std::string& file_kind);
FileResult WriteFileAtomic(const std::string& path, const std::string& bytes);
FileResult CopyFileReplacing(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& folder);

// The folder part of a path, ending in '/', or empty; and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// `path` from the root, against the current folder when relative, without
// "." and ".." steps; unchanged when the current folder is unknown.
std::string AbsolutePath(const std::string& path);
// Appends '/' unless the folder is empty or already ends with one.
std::string WithTrailingSlash(const std::string& folder);
// `name` in `folder`: the exact name if it exists, else the first entry whose
// name matches ignoring letter case (data copied from case-insensitive media).
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, const std::string& name);
// The same for a subfolder; the result ends in '/'.
std::optional<std::string> FindFolderIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace ombra
