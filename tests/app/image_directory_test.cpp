// The image directory: reading a station's directory file (order, marks,
// skipped lines, bounds, failures) and its directory lines.

#include "app/image_directory.h"

#include <gtest/gtest.h>

#include "support/print_user_message.h"
#include "app/image_time.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using namespace std::string_literals;

// Every call writes the text to the same LEtrv040608.dir and returns the messages from Read.
std::vector<UserMessage> ReadText(ImageDirectory& directory, const test::TempDir& dir, const std::string& text) {
  test::WriteFileBytes(dir.path() / "LEtrv040608.dir", text);
  return directory.Read(dir.folder() + "LEtrv040608.dir");
}

// Entries are sorted by the time in the name, whatever the file order. CR LF, a lone LF and a last
// line without an end are all accepted.
TEST(ImageDirectory, ReadsNamesAndTimesInTimeOrder) {
  test::TempDir dir;
  ImageDirectory directory;
  const std::vector<UserMessage> messages = ReadText(directory, dir,
                                                     "LExxx040608t0520.fts   2 MB\r\n"
                                                     "LExxx040608t0512.fts\n"  // LF alone, and out of order
                                                     "LExxx040608t0535.fts");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(directory.IsRead());
  EXPECT_EQ(directory.FileName(), dir.folder() + "LEtrv040608.dir");
  ASSERT_EQ(directory.Entries().size(), 3u);
  // An entry holds the time parsed from the name's first 16 characters, the file name and a loaded
  // flag that starts false.
  EXPECT_EQ(directory.Entries()[0], (DirEntry{ParseImageTime("LExxx040608t0512"), "LExxx040608t0512.fts", false}));
  EXPECT_EQ(directory.Entries()[1].FileName, "LExxx040608t0520.fts");  // the blanks after the name are no part of it
  // Each line shows the date, four blanks, then HH:MM UT.
  EXPECT_EQ(directory.Lines(), (std::vector<std::string>{"2004/06/08    05:12 UT", "2004/06/08    05:20 UT",
                                                         "2004/06/08    05:35 UT"}));
}

// Only the first 22 characters form the name, so ".fts.extra.long" is cut to ".fts.e".
TEST(ImageDirectory, NameIsTheFirst22Characters) {
  test::TempDir dir;
  ImageDirectory directory;
  ReadText(directory, dir, "LExxx040608t0512.fts.extra.long\r\n");
  ASSERT_EQ(directory.Entries().size(), 1u);
  EXPECT_EQ(directory.Entries()[0].FileName, "LExxx040608t0512.fts.e");
}

// Blank lines, titles, names too short, a non-digit date, binary bytes and embedded NULs are all
// dropped silently, without a message.
TEST(ImageDirectory, JunkAndShortLinesAreLeftOut) {
  test::TempDir dir;
  ImageDirectory directory;
  const std::vector<UserMessage> messages = ReadText(directory, dir,
                                                     "\r\n"
                                                     "Directory of LE images\r\n"
                                                     "LExxx040608t0512\r\n"  // no extension: shorter than a name
                                                     "LExxxAB0608t0512.fts\r\n"
                                                     "LExxx040608t0513.fts\r\n"
                                                     "\xff\xfe\x00\x01\r\n"
                                                     "LExxx040608t0514.\0\0fts\r\n"s);  // a NUL names no file
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(directory.Entries().size(), 1u);
  EXPECT_EQ(directory.Entries()[0].FileName, "LExxx040608t0513.fts");
}

TEST(ImageDirectory, LongLinesAreSkippedAndSaid) {
  test::TempDir dir;
  ImageDirectory directory;
  const std::string long_line = "LExxx040608t0514.fts" + std::string(kMaxDirectoryLineChars, ' ');
  const std::vector<UserMessage> messages =
      ReadText(directory, dir, "LExxx040608t0512.fts\r\n" + long_line + "\r\nLExxx040608t0513.fts\r\n" + long_line);
  EXPECT_EQ(directory.Entries().size(), 2u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (UserMessage{"Image directory file has lines longer than 256 characters; they are "
                                      "skipped.\r\n\r\nFile Name: " +
                                          dir.folder() + "LEtrv040608.dir\r\nLines: 2, 4",
                                      "Image Directory File Error!", MsgIcon::Warning, MsgButtons::Ok}));
}

// A failed read empties the earlier entries and clears IsRead, but FileName still gives the name
// tried. A file one byte over kMaxDirectoryFileBytes is refused the same way.
TEST(ImageDirectory, FilesThatCannotBeRead) {
  test::TempDir dir;
  ImageDirectory directory;
  ReadText(directory, dir, "LExxx040608t0512.fts\r\n");
  const std::string missing = dir.folder() + "missing.dir";
  const std::vector<UserMessage> messages = directory.Read(missing);
  EXPECT_FALSE(directory.IsRead());
  EXPECT_TRUE(directory.Entries().empty());  // what was read before is gone
  EXPECT_EQ(directory.FileName(), missing);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (UserMessage{"Unable to Open Image Directory File!\r\n\r\nFile Name: " + missing +
                                          "\r\nFile Not Found!",
                                      "Image Directory File Error!", MsgIcon::Stop, MsgButtons::Ok}));

  test::WriteFileBytes(dir.path() / "huge.dir", std::string(kMaxDirectoryFileBytes + 1, 'x'));
  const std::vector<UserMessage> huge = directory.Read(dir.folder() + "huge.dir");
  ASSERT_EQ(huge.size(), 1u);
  EXPECT_NE(huge[0].text.find("larger than 1048576 bytes"), std::string::npos) << huge[0].text;
  EXPECT_FALSE(directory.IsRead());
}

// An empty file counts as read, with no entries and no lines.
TEST(ImageDirectory, EmptyFileIsReadWithoutEntries) {
  test::TempDir dir;
  ImageDirectory directory;
  EXPECT_TRUE(ReadText(directory, dir, "").empty());
  EXPECT_TRUE(directory.IsRead());
  EXPECT_TRUE(directory.Lines().empty());
}

// Indexes are zero-based. Index 2 of two entries and -1 are refused with false. A loaded line
// gains " *". ClearLoaded keeps the entries, while Reset also forgets the file name and the read
// state.
TEST(ImageDirectory, LoadedMarksAndReset) {
  test::TempDir dir;
  ImageDirectory directory;
  ReadText(directory, dir, "LExxx040608t0512.fts\r\nLExxx040608t0513.fts\r\n");
  EXPECT_TRUE(directory.SetLoaded(1, true));
  EXPECT_FALSE(directory.SetLoaded(2, true));
  EXPECT_FALSE(directory.SetLoaded(-1, true));
  EXPECT_EQ(directory.Lines(), (std::vector<std::string>{"2004/06/08    05:12 UT", "2004/06/08    05:13 UT *"}));
  directory.ClearLoaded();
  EXPECT_FALSE(directory.Entries()[1].Loaded);
  directory.Reset();
  EXPECT_FALSE(directory.IsRead());
  EXPECT_TRUE(directory.FileName().empty());
  EXPECT_TRUE(directory.Entries().empty());
}

// Read is asked for when nothing was read yet or the last read failed. The same file after a good
// read needs nothing. Any other name after a good read means the loaded images go first.
TEST(ImageDirectory, ChoosingADirectoryFile) {
  test::TempDir dir;
  ImageDirectory directory;
  const std::string le = dir.folder() + "LEtrv040608.dir";
  EXPECT_EQ(directory.ChangeFor(le), DirectoryChange::Read);
  directory.Read(dir.folder() + "missing.dir");
  EXPECT_EQ(directory.ChangeFor(dir.folder() + "missing.dir"), DirectoryChange::Read);  // a failed read is tried again
  ReadText(directory, dir, "LExxx040608t0512.fts\r\n");
  EXPECT_EQ(directory.ChangeFor(le), DirectoryChange::None);
  // File names compare exactly.
  EXPECT_EQ(directory.ChangeFor(dir.folder() + "letrv040608.dir"), DirectoryChange::ClearImagesThenRead);
}

// In the first case 0512b searches back past 0512a to 0510 and lands ahead of 0512a. In the second
// case no smaller time exists, so 0512b stays after 0512a.
TEST(ImageDirectory, EqualTimesGoWhereTheSortedListPutsThem) {
  // The search for a place starts at the line before and goes back past
  // equal times to a smaller one, stopping at the first entry.
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"LExxx040608t0510.fts\r\nLExxx040608t0512a.fts\r\nLExxx040608t0512b.fts\r\n",
       {"LExxx040608t0510.fts", "LExxx040608t0512b.fts", "LExxx040608t0512a.fts"}},
      {"LExxx040608t0512a.fts\r\nLExxx040608t0512b.fts\r\n", {"LExxx040608t0512a.fts", "LExxx040608t0512b.fts"}},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    ImageDirectory directory;
    ReadText(directory, dir, c.text);
    std::vector<std::string> names;
    for (const DirEntry& entry : directory.Entries()) names.push_back(entry.FileName);
    EXPECT_EQ(names, c.names) << c.text;
  }
}

// Station 1's folder le and its file letrv040608.dir exist only in lower case, and both are found.
// Station 2 has no folder, so its code UD is used.
TEST(ImageDirectory, NamedFilesFoundIgnoringCase) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "le");
  test::WriteFileBytes(dir.path() / "le" / "letrv040608.dir", "");
  DatasetRec dataset;
  dataset.DirFiles[0] = "LEtrv040608.dir";
  dataset.DirFiles[1] = "UDtrv040608.dir";
  EXPECT_EQ(StationFolder(dir.folder(), 1), dir.folder() + "le/");
  EXPECT_EQ(StationDirectoryFile(dir.folder(), dataset, 1), dir.folder() + "le/letrv040608.dir");
  // As named when missing, so that the failure names it.
  EXPECT_EQ(StationDirectoryFile(dir.folder(), dataset, 2), dir.folder() + "UD/UDtrv040608.dir");
  // The message names the directory file, with a Stop icon.
  EXPECT_EQ(DirectoryMissingMessage("/x/LE.dir"),
            (UserMessage{"Image file directory does not exist!\r\n\r\nFile Name: /x/LE.dir", "Cannot Access Images!",
                         MsgIcon::Stop, MsgButtons::Ok}));
  EXPECT_EQ(ImagesInaccessibleMessage().text, "The Solar Image Files cannot be accessed!");
}

}  // namespace
}  // namespace ombra
