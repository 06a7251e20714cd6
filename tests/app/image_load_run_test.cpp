// Loading chosen directory lines step by step: lines marked already are
// passed over with a beep, marks follow what is in the list afterwards, and
// each failure has its own message.

#include "app/image_load_run.h"

#include <gtest/gtest.h>

#include "support/print_user_message.h"
#include "support/test_files.h"
#include "test_images.h"

namespace ombra {
namespace {

// Every test here starts from the same five-line directory file, read into the fixture's
// directory. The file's last two names differ only in letter case.
class ImageLoadRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFileBytes(dir.path() / "LE.dir",
                         "LExxx040608t0510.fts\r\nLExxx040608t0511.fts\r\nLExxx040608t0512.fts\r\n"
                         "LExxx040608t0513.fts\r\nlexxx040608t0513.FTS\r\n");  // the last two name one file
    // Of equal times after an earlier one the later line goes first: lines 3 and 4 are
    // lexxx...FTS, then LExxx...fts.
    ASSERT_TRUE(directory.Read(dir.folder() + "LE.dir").empty());
  }

  // Runs every step, as the window does between its events.
  std::vector<ImageLoadStep> RunAll(std::vector<int> lines) {
    // A fresh run gets the selected directory lines and the folder that file names are joined to.
    // Only the directory, the images and the reader outlive it, so state can carry from one RunAll
    // to the next.
    ImageLoadRun run(std::move(lines), dir.folder());
    std::vector<ImageLoadStep> steps;
    while (!run.Done()) steps.push_back(run.Step(directory, images, files.Reader()));
    // Every selected line counts as one step, so Count must reach Total once the run is done, even
    // for bad or marked lines.
    EXPECT_EQ(run.Count(), run.Total());
    return steps;
  }

  std::string PathOf(const std::string& name) const { return dir.folder() + name; }

  test::TempDir dir;
  ImageDirectory directory;
  LoadedImages images;
  test::CountingReader files;
};

// This builds the message expected for a line that fails to load. The full path follows a blank
// line, the caption names the failure, and the icon is Stop with an OK button.
UserMessage NotLoaded(const std::string& path, const char* caption) {
  return {"Unable to load solar image file.\r\n\r\nFile Name: " + path, caption, MsgIcon::Stop, MsgButtons::Ok};
}

TEST_F(ImageLoadRunTest, LinesMarkedAlreadyArePassedOverWithABeep) {
  directory.SetLoaded(1, true);
  ImageLoadRun run({0, 1, 2}, dir.folder());
  EXPECT_EQ(run.Total(), 3);
  EXPECT_EQ(run.NextFileName(directory), "LExxx040608t0510.fts");
  const ImageLoadStep first = run.Step(directory, images, files.Reader());
  EXPECT_EQ(first.list_position, 0);
  EXPECT_TRUE(first.marked);
  EXPECT_FALSE(first.beep);
  EXPECT_TRUE(first.messages.empty());
  EXPECT_EQ(run.NextFileName(directory), std::nullopt);  // nothing to read for a marked line
  const ImageLoadStep second = run.Step(directory, images, files.Reader());
  EXPECT_TRUE(second.beep);
  EXPECT_EQ(second.list_position, std::nullopt);
  EXPECT_EQ(run.Count(), 2);
  const ImageLoadStep third = run.Step(directory, images, files.Reader());
  EXPECT_EQ(third.directory_line, 2);
  EXPECT_EQ(third.list_position, 1);
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(files.paths_read,
            (std::vector<std::string>{PathOf("LExxx040608t0510.fts"), PathOf("LExxx040608t0512.fts")}));
  EXPECT_EQ(directory.Lines()[2], "2004/06/08    05:12 UT *");
}

TEST_F(ImageLoadRunTest, FailuresAndTheirMarks) {
  const struct {
    const char* what;
    std::vector<int> lines;
    std::vector<UserMessage> last_messages;
    bool last_marked;
  } cases[] = {
      {"a read failure leaves the line unmarked",
       {0},
       {NotLoaded(PathOf("LExxx040608t0510.fts"), "Image File Not Read!")},
       false},
      {"an image there already marks the line",
       {3, 4},
       {NotLoaded(PathOf("LExxx040608t0513.fts"), "File Already Loaded!")},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's images, marks and unreadable set are shared by the loop's cases, so each case
    // resets them first.
    images.Clear();
    directory.ClearLoaded();
    files.unreadable = {"LExxx040608t0510.fts"};
    const std::vector<ImageLoadStep> steps = RunAll(c.lines);
    EXPECT_EQ(steps.back().messages, c.last_messages);
    EXPECT_EQ(steps.back().marked, c.last_marked);
    // The directory's own mark must agree with what the last step reported.
    EXPECT_EQ(directory.Entries()[static_cast<std::size_t>(c.lines.back())].Loaded, c.last_marked);
  }
}

TEST_F(ImageLoadRunTest, NoRoomSaysSoAndLeavesTheLineUnmarked) {
  images = LoadedImages(10);  // no growth at all
  RunAll({0, 1, 2});
  for (int minute = 20; minute < 27; ++minute) {
    images.Load(dir.folder() + "LExxx040608t05" + std::to_string(minute) + ".fts", 100 + minute, files.Reader());
  }
  ASSERT_EQ(images.Count(), 10);
  const std::vector<ImageLoadStep> steps = RunAll({3});
  EXPECT_EQ(steps[0].messages,
            (std::vector<UserMessage>{GrowFailureMessage(),
                                      NotLoaded(PathOf("lexxx040608t0513.FTS"), "Too Many Images!")}));
  EXPECT_FALSE(steps[0].marked);
  EXPECT_FALSE(directory.Entries()[3].Loaded);
}

TEST_F(ImageLoadRunTest, TheCutImageComesBackWithoutReading) {
  RunAll({0, 1, 2});
  const FitsImage* cut = &images.Image(1);
  ASSERT_EQ(images.Cut(1), 1);
  directory.SetLoaded(1, false);
  const std::vector<ImageLoadStep> steps = RunAll({1});
  EXPECT_EQ(steps[0].list_position, 1);
  EXPECT_TRUE(steps[0].marked);
  EXPECT_EQ(&images.Image(1), cut);
  EXPECT_EQ(files.paths_read.size(), 3u);
}

TEST_F(ImageLoadRunTest, ImageFilesFoundIgnoringCaseAndBadLines) {
  test::WriteFileBytes(dir.path() / "lexxx040608t0511.fts", "");
  const std::vector<ImageLoadStep> steps = RunAll({1, 7, -1});
  EXPECT_EQ(files.paths_read, (std::vector<std::string>{PathOf("lexxx040608t0511.fts")}));
  EXPECT_EQ(steps[1].directory_line, 7);
  EXPECT_FALSE(steps[1].marked);
  EXPECT_TRUE(steps[1].messages.empty());
  EXPECT_FALSE(steps[2].beep);
  EXPECT_EQ(NoImagesSelectedMessage(), (UserMessage{"Select Images for Load from Image Database Directory.",
                                                    "No Images Selected!", MsgIcon::Stop, MsgButtons::Ok}));
}

}  // namespace
}  // namespace ombra
