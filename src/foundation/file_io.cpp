/*
 * Wraps POSIX file calls into FileResult values that carry the header's I/O codes. ReadWholeFile
 * opens without blocking, checks the file's kind and announced size, then reads under its own byte
 * bound. WriteFileAtomic writes a unique temporary file beside the target, syncs it, and renames
 * it over the target; CopyFileReplacing chains these two. The path helpers work on '/'-separated
 * text, and case-insensitive lookup falls back to a directory scan.
 */
#include "foundation/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "foundation/text_format.h"

namespace ombra {

int IOResultFromErrno(int e) {
  switch (e) {
    case 0: return 0;
    case ENOENT: case ENOTDIR: return 2;
    case EINVAL: case ENAMETOOLONG: case EISDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EROFS: return 5;
    case ENOSPC: case EDQUOT: case EFBIG: return 101;
    // Unlisted errors become 1000 + errno, which keeps them apart from the table's codes.
    default: return 1000 + e;
  }
}

FileContents ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  FileContents out;
  auto fail = [&out](int error_number, ReadRefusal refusal) {
    out.result = {IOResultFromErrno(error_number), refusal};
    // Clearing the bytes means a failed read never returns partial data.
    out.bytes.clear();
  };
  // Non-blocking, so a pipe named as a file cannot hold the open until a writer comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    fail(errno, ReadRefusal::None);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fail(errno, ReadRefusal::None);
  } else if (S_ISDIR(st.st_mode)) {
    // EISDIR maps to code 3; the refusal value carries the more exact reason.
    fail(EISDIR, ReadRefusal::Folder);
  } else if (!S_ISREG(st.st_mode)) {
    fail(EINVAL, ReadRefusal::NotAFile);
  } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    // The announced size is checked first, so an oversized file is refused before any byte is
    // read.
    fail(EFBIG, ReadRefusal::TooLarge);
  } else {
    // The size can grow while reading, and files under /proc report none:
    // the bound holds for the bytes read, not for the size announced.
    char buffer[1 << 16];
    for (;;) {
      const std::size_t room = max_bytes - out.bytes.size();  // one byte more shows a larger file
      // At most room + 1 bytes are asked for, so one extra byte proves the file too large. With a
      // bound of 10 and 10 bytes already read, room is 0 and wanted is 1.
      const std::size_t wanted = room < sizeof buffer ? room + 1 : sizeof buffer;
      const ssize_t n = ::read(fd, buffer, wanted);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno, ReadRefusal::None);
        break;
      }
      // A read of zero bytes is end of file.
      if (n == 0) break;
      out.bytes.append(buffer, static_cast<std::size_t>(n));
      if (out.bytes.size() > max_bytes) {
        fail(EFBIG, ReadRefusal::TooLarge);
        break;
      }
    }
  }
  ::close(fd);
  return out;
}

std::string ReadFailureText(const FileResult& result, std::size_t max_bytes, const std::string& file_kind) {
  // Only a size refusal gets the wording that names the reader's bound and the file kind.
  if (result.refusal != ReadRefusal::TooLarge) return ReadFailureText(result);
  return "The file is larger than " + std::to_string(max_bytes) + " bytes, far more than " + file_kind + " has.";
}

std::string ReadFailureText(const FileResult& result) {
  switch (result.refusal) {
    case ReadRefusal::Folder: return "The name is a folder, not a file.";
    case ReadRefusal::NotAFile: return "The name is not a regular file.";
    case ReadRefusal::TooLarge: return "The file is larger than this reader accepts.";
    case ReadRefusal::None: break;
  }
  return IOResultText(result.io_result);
}

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may write fewer bytes than asked, so the loop continues from where it stopped and
    // retries on EINTR.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileResult WriteFileAtomic(const std::string& path, const std::string& bytes) {
  // mkstemp replaces the six X's and creates the file in the target's folder, so the rename stays
  // within one file system.
  std::string temp = path + ".tmpXXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return {IOResultFromErrno(errno)};
  ::fchmod(fd, 0644);
  int error = 0;
  // The data is synced before the rename, so the target name never points at unwritten data.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  // A close error is recorded only when nothing failed before it; the first error is the one
  // reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  // On any failure the temporary file is removed and the target is left untouched.
  if (error != 0) {
    ::unlink(temp.c_str());
    return {IOResultFromErrno(error)};
  }
  return {};
}

FileResult CopyFileReplacing(const std::string& from, const std::string& to) {
  // Uses the default read limit.
  FileContents contents = ReadWholeFile(from);
  if (!contents.result.ok()) return contents.result;
  return WriteFileAtomic(to, contents.bytes);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows links; only a regular file counts.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& folder) {
  struct stat st {};
  return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash is kept: "a/b.dat" gives "a/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // When the current folder cannot be found, the path is returned as given.
  return ec ? path : absolute.lexically_normal().string();
}

std::string WithTrailingSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

namespace {

// The first entry of `folder` named `name` ignoring case, of the wanted kind.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, const std::string& name,
                                                  bool want_folder) {
  const std::string dir = WithTrailingSlash(folder);
  const std::string wanted = LowerCase(name);
  std::error_code ec;
  // An empty folder means the current one, and the returned name then has no folder part. A folder
  // that cannot be opened yields no match.
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string entry_name = entry.path().filename().string();
    const bool kind_ok = want_folder ? entry.is_directory(ec) : entry.is_regular_file(ec);
    // The match is the first in directory order, which the file system decides.
    if (kind_ok && LowerCase(entry_name) == wanted) return dir + entry_name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  const std::string dir = WithTrailingSlash(folder);
  // The exact name is tried first, so the scan runs only when it is missing.
  if (FileExists(dir + name)) return dir + name;
  return FindEntryIgnoringCase(folder, name, false);
}

std::optional<std::string> FindFolderIgnoringCase(const std::string& folder, const std::string& name) {
  const std::string dir = WithTrailingSlash(folder);
  if (FolderExists(dir + name)) return dir + name + "/";
  std::optional<std::string> found = FindEntryIgnoringCase(folder, name, true);
  if (found) *found += "/";
  return found;
}

}  // namespace ombra
