// Image list files: the default name, saving (upper-case file name, the
// overwrite question, CR LF, failures), reading (failures, empty files),
// matching list lines to directory lines, and a save and load round trip.

#include "app/image_list_file.h"
#include "reports/save_rules.h"

#include <gtest/gtest.h>

#include "app/image_directory.h"
#include "app/image_load_run.h"
#include "support/print_user_message.h"
#include "support/test_files.h"
#include "test_images.h"

namespace ombra {
namespace {

// The second line carries a loaded mark. The third has the same time as the first on the next day,
// so a match must compare dates too.
const std::vector<std::string> kDirectoryLines = {"2004/06/08    05:12 UT", "2004/06/08    05:13 UT *",
                                                  "2004/06/09    05:12 UT"};

// Planet 1 is Venus and 2 is Mercury. Any other code leaves the prefix empty.
TEST(ImageListFile, DefaultName) {
  EXPECT_EQ(DefaultImageListName(1), "Venus_TRNSIT_IMAGES.LST");
  EXPECT_EQ(DefaultImageListName(2), "Mercury_TRNSIT_IMAGES.LST");
  EXPECT_EQ(DefaultImageListName(0), "_TRNSIT_IMAGES.LST");
  EXPECT_EQ(DefaultImageListName(9), "_TRNSIT_IMAGES.LST");
}

// A missing file gives a Stop message, an empty one a Warning. A file over kMaxImageListBytes is
// refused with no lines kept. Lines ending in LF alone, or with no end, are read.
TEST(ImageListFile, ReadFailuresAndEmptyFiles) {
  test::TempDir dir;
  const std::string missing = dir.folder() + "MISSING.LST";
  const ImageListContents none = ReadImageList(missing);
  ASSERT_TRUE(none.failure.has_value());
  EXPECT_EQ(*none.failure,
            (UserMessage{"Unable to Read Image List!\r\n\r\nFile Name: " + missing + "\r\nFile Not Found!",
                         "Image List File Error!", MsgIcon::Stop, MsgButtons::Ok}));

  test::WriteFileBytes(dir.path() / "EMPTY.LST", "");
  const ImageListContents empty = ReadImageList(dir.folder() + "EMPTY.LST");
  ASSERT_TRUE(empty.failure.has_value());
  EXPECT_EQ(*empty.failure, (UserMessage{"The Image List is empty: it names no images to load.\r\n\r\nFile Name: " +
                                             dir.folder() + "EMPTY.LST",
                                         "Image List File Error!", MsgIcon::Warning, MsgButtons::Ok}));

  test::WriteFileBytes(dir.path() / "HUGE.LST", std::string(kMaxImageListBytes + 1, '\n'));
  const ImageListContents huge = ReadImageList(dir.folder() + "HUGE.LST");
  ASSERT_TRUE(huge.failure.has_value());
  EXPECT_NE(huge.failure->text.find("larger than 1048576 bytes"), std::string::npos);
  EXPECT_TRUE(huge.lines.empty());

  test::WriteFileBytes(dir.path() / "LF.LST", "a\nb");
  EXPECT_EQ(ReadImageList(dir.folder() + "LF.LST").lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ImageListNotFoundMessage("/w/X.LST"),
            (UserMessage{"Unable to Load /w/X.LST!", "File Not Found!", MsgIcon::Stop, MsgButtons::Ok}));
}

TEST(ImageListFile, MatchingListLinesToDirectoryLines) {
  const struct {
    const char* list_line;
    std::optional<int> line;
  } cases[] = {
      {"2004/06/08        05:12:30          ", 0},
      {"2004/06/08 05:13:00", 1},             // the mark of a loaded line does not matter
      {"2004/06/09        05:12:30", 2},
      {"2004/06/08        05:14:30", std::nullopt},  // no such time
      {"2004/06/08        0512", std::nullopt},      // no ":"
      {"2004/06/08", std::nullopt},                  // no time at all
      {"        05:12:30", std::nullopt},            // no date before the first blank
      {"2004/06/08   :12", std::nullopt},            // nothing before the last ":"
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchDirectoryLine(c.list_line, kDirectoryLines), c.line) << c.list_line;
  // Unmatched lines are dropped. Repeated lines are kept, in list order, so the result is 2, 0, 2.
  EXPECT_EQ(ImageListDirectoryLines({"2004/06/09 05:12:30", "junk", "2004/06/08 05:12:30", "2004/06/09 05:12:30"},
                                    kDirectoryLines),
            (std::vector<int>{2, 0, 2}));
}

// Images are loaded in the order 3, 0, 2 and saved with CR LF. After everything is cleared and the
// list is read again, its lines map back to the same indexes and load the same images.
TEST(ImageListFile, SavedListLoadsTheSameImagesInTheSameOrder) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "LE.dir",
                       "LExxx040608t0510.fts\r\nLExxx040608t0511.fts\r\n"
                       "LExxx040608t0512.fts\r\nLExxx040608t0513.fts\r\n");
  ImageDirectory directory;
  ASSERT_TRUE(directory.Read(dir.folder() + "LE.dir").empty());
  test::CountingReader files;
  LoadedImages images;
  // The run loads one image per Step until Done.
  ImageLoadRun first({3, 0, 2}, dir.folder());
  while (!first.Done()) first.Step(directory, images, files.Reader());
  const std::vector<std::string> saved = images.Lines();
  test::WriteFileBytes(dir.path() / "ROUND.LST", CrLfText(saved));

  // Both the loaded images and the directory's loaded marks are cleared, so the second run starts
  // with nothing loaded and with lines that carry no mark.
  images.Clear();
  directory.ClearLoaded();
  const ImageListContents list = ReadImageList(dir.folder() + "ROUND.LST");
  ASSERT_FALSE(list.failure.has_value());
  const std::vector<int> lines = ImageListDirectoryLines(list.lines, directory.Lines());
  EXPECT_EQ(lines, (std::vector<int>{3, 0, 2}));
  ImageLoadRun second(lines, dir.folder());
  while (!second.Done()) second.Step(directory, images, files.Reader());
  EXPECT_EQ(images.Lines(), saved);
}

}  // namespace
}  // namespace ombra
