#include "foundation/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_files.h"

namespace ombra {
namespace {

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
  EXPECT_EQ(ReadWholeFile(dir.folder() + "missing").result.io_result, 2);
  EXPECT_EQ(WriteFileAtomic(dir.folder() + "no/such/folder/x", "x").io_result, 2);
  if (::geteuid() != 0) {  // root writes anywhere
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_EQ(WriteFileAtomic(dir.folder() + "x", "x").io_result, 5);
    ::chmod(dir.path().c_str(), 0700);
  }
}

TEST(FileIo, FindsNamesIgnoringLetterCase) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "LEtrv040608.DIR", "x");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "LEtrv040608.DIR"), dir.folder() + "LEtrv040608.DIR");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "letrv040608.dir"), dir.folder() + "LEtrv040608.DIR");
  EXPECT_EQ(FindFileIgnoringCase(dir.folder(), "other.dir"), std::nullopt);
}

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
