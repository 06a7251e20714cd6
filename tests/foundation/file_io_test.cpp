/*
 * Checks the file helpers against real files in a test::TempDir. It covers atomic writes that
 * replace a file and leave only that file in the folder, and failures that keep their I/O result
 * code. It also covers reads refused for anything that is not a regular file within a byte bound,
 * lookup of names ignoring letter case, and splitting and normalising paths. Besides the TempDir,
 * only system files are read, never written.
 */
#include "foundation/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_files.h"

namespace ombra {
namespace {

// Two writes go to the same path. The second must replace the first byte for byte, with CR LF kept
// as written. Counting the folder's entries afterwards shows that no temporary file was left
// beside the result.
TEST(FileIo, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const std::string path = dir.folder() + "a.txt";
  ASSERT_TRUE(WriteFileAtomic(path, "one").ok());
  ASSERT_TRUE(WriteFileAtomic(path, "two\r\n").ok());
  EXPECT_EQ(ReadWholeFile(path).bytes, "two\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileIo, FailuresCarryTheirIOResult) {
  test::TempDir dir;
  // A missing file and a write into folders that do not exist both carry code 2, the code
  // IOResultText shows as "File Not Found!".
  EXPECT_EQ(ReadWholeFile(dir.folder() + "missing").result.io_result, 2);
  EXPECT_EQ(WriteFileAtomic(dir.folder() + "no/such/folder/x", "x").io_result, 2);
  // A read-only folder only stops a process that is not root, so the permission case runs only
  // then. The mode goes back to 0700 before the TempDir goes out of scope.
  if (::geteuid() != 0) {  // root writes anywhere
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_EQ(WriteFileAtomic(dir.folder() + "x", "x").io_result, 5);
    ::chmod(dir.path().c_str(), 0700);
  }
}

// What is not a regular file of bounded size is refused, and nothing waits
// or reads without end: a folder, a pipe without a writer, an endless device,
// a file above the bound, and a /proc file that announces no size.
TEST(FileIo, ReadRefusesWhatIsNotABoundedFile) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  // The pipe has no writer, so the reader must refuse it by its type rather than open it and wait
  // for data.
  ASSERT_EQ(::mkfifo((dir.folder() + "pipe").c_str(), 0600), 0);
  test::WriteFileBytes(dir.path() / "ten", "0123456789");
  // Each case gives the code, the refusal kind and the text ReadFailureText gives without a bound.
  struct Case {
    std::string path;
    std::size_t max_bytes;
    int io_result;
    ReadRefusal refusal;
    const char* text;
  };
  // A missing file is not a refusal: its refusal stays None and its text is the plain one for code
  // 2.
  const Case cases[] = {
      {dir.folder() + "folder", 100, 3, ReadRefusal::Folder, "The name is a folder, not a file."},
      {dir.folder() + "pipe", 100, 3, ReadRefusal::NotAFile, "The name is not a regular file."},
      {"/dev/zero", 100, 3, ReadRefusal::NotAFile, "The name is not a regular file."},
      {dir.folder() + "ten", 9, 101, ReadRefusal::TooLarge, "The file is larger than this reader accepts."},
      {"/proc/self/maps", 16, 101, ReadRefusal::TooLarge, "The file is larger than this reader accepts."},
      {dir.folder() + "missing", 100, 2, ReadRefusal::None, "File Not Found!"},
  };
  for (const Case& c : cases) {
    const FileContents read = ReadWholeFile(c.path, c.max_bytes);
    EXPECT_EQ(read.result.io_result, c.io_result) << c.path;
    EXPECT_EQ(read.result.refusal, c.refusal) << c.path;
    EXPECT_EQ(ReadFailureText(read.result), c.text) << c.path;
    // With the bound, only a refusal for size reads differently.
    EXPECT_EQ(ReadFailureText(read.result, c.max_bytes, "a list"),
              c.refusal == ReadRefusal::TooLarge
                  ? "The file is larger than " + std::to_string(c.max_bytes) + " bytes, far more than a list has."
                  : std::string(c.text))
        << c.path;
    // No bytes come back from any failed read, including the oversized ones.
    EXPECT_TRUE(read.bytes.empty()) << c.path;
  }
  // The bound is inclusive: ten bytes with max_bytes 10 are read whole.
  const FileContents exact = ReadWholeFile(dir.folder() + "ten", 10);
  EXPECT_TRUE(exact.result.ok());
  EXPECT_EQ(exact.bytes, "0123456789");
}

// The match returns the folder joined with the name as it is stored on disk, whatever case was
// asked for, and nullopt when no entry matches.
TEST(FileIo, FindsNamesIgnoringLetterCase) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "LEtrv040608.DIR", "x");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "LEtrv040608.DIR"), dir.folder() + "LEtrv040608.DIR");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "letrv040608.dir"), dir.folder() + "LEtrv040608.DIR");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "other.dir"), std::nullopt);
}

// FolderOf keeps the trailing slash and gives "" for a bare name. AbsolutePath removes "." and
// ".." and keeps a trailing slash. A relative path is put under the current directory.
TEST(FileIo, PathParts) {
  EXPECT_EQ(FolderOf("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(NameOf("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(FolderOf("c.txt"), "");
  EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(WithTrailingSlash("/a/"), "/a/");
  EXPECT_EQ(AbsolutePath("/a/./b/../c/"), "/a/c/");
  EXPECT_EQ(AbsolutePath("x/IMAGES/"), std::filesystem::current_path().string() + "/x/IMAGES/");
}

}  // namespace
}  // namespace ombra
