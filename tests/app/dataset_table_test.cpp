// The dataset table, the images folder lookup, the box sizes per planet and
// the run selection's size.

#include "app/dataset_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/exercise.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Each call overwrites the same Datasets.csv in the temporary folder, then reads it back through
// the folder string with its trailing separator.
DatasetTable ReadText(const std::string& text, test::TempDir& dir) {
  test::WriteFileBytes(dir.path() / "Datasets.csv", text);
  return ReadDatasetTable(dir.folder() + "Datasets.csv");
}

TEST(DatasetTable, ReadsTheFieldsOfEachLine) {
  test::TempDir dir;
  // The header line is skipped. Each line gives title, date, image folder, then up to seven
  // directory files. The blank line and the line with an empty folder field give no dataset and no
  // message. The last line is read without a line end.
  const DatasetTable table = ReadText(
      "Key,Transit Title,Date,Folder,LE,UD\r\n"
      "Venus 2004,2004/6/8,Venus04,LEtrv040608.dir,,,,,BBtrv040608.dir\r\n"
      "A Title Much Longer Than Twenty,2012/6/5,AFolderNameTooLongForIt,x,y,z,a,b,c,d,extra\r\n"
      "Folderless,2004/6/8,,LE.dir\r\n"
      "\r\n"
      "Mercury 2003,2003/05/07,Mercury03,LE.dir",  // no line end at the end of the file
      dir);
  EXPECT_TRUE(table.messages.empty());
  ASSERT_EQ(table.datasets.size(), 3u);
  const DatasetRec& venus = table.datasets[0];
  EXPECT_EQ(venus.Title, "Venus 2004");
  // 2004/6/8 becomes the Julian date of that day's 0h UT.
  EXPECT_EQ(venus.JD, 2453164.5L);
  EXPECT_EQ(venus.ImageFolder, "Venus04");
  // Empty fields between directory files stay empty strings, so the slot index still matches the
  // station number minus one.
  EXPECT_EQ(venus.DirFiles, (std::array<std::string, 7>{"LEtrv040608.dir", "", "", "", "", "BBtrv040608.dir", ""}));
  // The first non-empty directory file is in slot 0, so station 1. The title containing Venus
  // gives planet 1.
  EXPECT_EQ(FirstStationWithImages(venus), 1);
  EXPECT_EQ(PlanetFromTitle(venus.Title), 1);

  const DatasetRec& cut = table.datasets[1];
  // The title keeps its first 20 characters, trailing blank included, and the folder keeps its
  // first 15. Of x,y,z,a,b,c,d,extra only the first seven fill the directory slots, so slot 6 is
  // "d".
  EXPECT_EQ(cut.Title, "A Title Much Longer ");
  EXPECT_EQ(cut.ImageFolder, "AFolderNameTooL");
  EXPECT_EQ(cut.DirFiles[6], "d");
  EXPECT_EQ(table.datasets[2].Title, "Mercury 2003");
  EXPECT_EQ(PlanetFromTitle("transit of mercury"), 2);
  EXPECT_EQ(PlanetFromTitle("Sun"), 0);
}

// An exact title match wins even over an earlier match that differs only in case. Otherwise the
// first case-insensitive match is returned: "venus transit 2012" finds the all-capitals entry at
// index 1. A prefix or empty title finds nothing.
TEST(DatasetTable, FindsADatasetByItsTitle) {
  std::vector<DatasetRec> datasets(3);
  datasets[0].Title = "Venus Transit 2004";
  datasets[1].Title = "VENUS TRANSIT 2012";
  datasets[2].Title = "Venus Transit 2012";
  struct Case {
    const char* title;
    const DatasetRec* expected;
  };
  for (const Case& c : {Case{"Venus Transit 2004", &datasets[0]}, Case{"venus transit 2004", &datasets[0]},
                        Case{"Venus Transit 2012", &datasets[2]}, Case{"venus transit 2012", &datasets[1]},
                        Case{"Venus Transit", nullptr}, Case{"", nullptr}})
    EXPECT_EQ(FindDatasetByTitle(datasets, c.title), c.expected) << c.title;
}

TEST(DatasetTable, HeaderAndFileErrors) {
  test::TempDir dir;
  // A header whose "Transit Title" is in lower case is rejected as invalid, with IOCode 0 and a
  // Stop icon.
  const DatasetTable lower = ReadText("transit title,date\r\nVenus,2004/6/8,V,LE.dir\r\n", dir);
  EXPECT_FALSE(lower.ok());
  ASSERT_EQ(lower.messages.size(), 1u);
  EXPECT_EQ(lower.messages[0], (UserMessage{"Dataset Parms file is invalid!\r\n\r\nFile Name: " + dir.folder() +
                                                "Datasets.csv\r\nIOCode = 0",
                                            "File Error!", MsgIcon::Stop, MsgButtons::Ok}));

  // An empty file has no header at all and is also reported as a file error.
  EXPECT_EQ(ReadText("", dir).messages[0].caption, "File Error!");
}

// A file that cannot be read gives one message that names the problem.
TEST(DatasetTable, UnreadableFilesNameTheProblem) {
  test::TempDir dir;
  // A directory with a .csv name stands in the file's place and yields IOCode 3.
  std::filesystem::create_directory(dir.path() / "folder.csv");
  // The header plus 1 MiB of data puts the file just over the 1048576-byte limit, giving IOCode
  // 101.
  test::WriteFileBytes(dir.path() / "huge.csv", "Transit Title\r\n" + std::string(1 << 20, 'x'));
  test::WriteFileBytes(dir.path() / "locked.csv", "Transit Title\r\n");
  ::chmod((dir.folder() + "locked.csv").c_str(), 0);
  struct Case {
    const char* name;
    int io_code;
    std::string problem;
  };
  // Each case pairs an I/O code with the sentence appended after it: 2 not found, 3 folder, 101
  // too large, 5 access denied.
  std::vector<Case> cases = {
      {"none.csv", 2, "File Not Found!"},
      {"folder.csv", 3, "The name is a folder, not a file."},
      {"huge.csv", 101, "The file is larger than 1048576 bytes, far more than a dataset table has."},
  };
  // The permission case is added only for non-root users, since chmod 0 does not stop root.
  if (::geteuid() != 0) cases.push_back({"locked.csv", 5, "File Access Denied!"});  // root reads anything
  for (const Case& c : cases) {
    const DatasetTable table = ReadDatasetTable(dir.folder() + c.name);
    EXPECT_FALSE(table.ok()) << c.name;
    ASSERT_EQ(table.messages.size(), 1u) << c.name;
    EXPECT_EQ(table.messages[0], (UserMessage{"Cannot open Dataset Parms file!\r\n\r\nFile Name: " + dir.folder() +
                                                  c.name + "\r\nIOCode = " + std::to_string(c.io_code) + "\r\n" +
                                                  c.problem,
                                              "File Error!", MsgIcon::Stop, MsgButtons::Ok}));
  }
}

TEST(DatasetTable, OverlongLinesAreReportedAndSkipped) {
  test::TempDir dir;
  const std::string longest(4096, 'x');
  const DatasetTable table = ReadText("Transit Title\r\n" + longest + "\r\nGood,2012/6/5,V2,LE.dir\r\n" + longest +
                                          "x\r\nVenus,2004/6/8,V1,LE.dir" + std::string(5000, ' ') + "\r\n",
                                      dir);
  ASSERT_EQ(table.datasets.size(), 1u);
  EXPECT_EQ(table.datasets[0].Title, "Good");
  ASSERT_EQ(table.messages.size(), 1u);  // the line of 4096 x's has no folder, as any such line
  EXPECT_EQ(table.messages[0], (UserMessage{"Dataset Parms file has lines longer than 4096 characters; they are "
                                            "skipped.\r\n\r\nFile Name: " + dir.folder() + "Datasets.csv\r\nLines: 4, 5",
                                            "File Error!", MsgIcon::Warning, MsgButtons::Ok}));
}

TEST(DatasetTable, LinesWithoutAValidDateAreReportedAndSkipped) {
  test::TempDir dir;
  // Dates must be year/month/day with slashes, a month of 1 to 12 and no trailing blank. Bare LF
  // line ends are accepted. Each bad line is listed with its number and full text in a single
  // Warning.
  const DatasetTable table = ReadText(
      "Transit Title\n"
      "Bad Day,2004/6/8 ,V1,LE.dir\n"
      "Good,2012/6/5,V2,LE.dir\n"
      "No Slashes,2004-06-08,V3,LE.dir\n"
      "Month 13,2004/13/1,V4,LE.dir\n",
      dir);
  ASSERT_EQ(table.datasets.size(), 1u);
  EXPECT_EQ(table.datasets[0].Title, "Good");
  ASSERT_EQ(table.messages.size(), 1u);
  EXPECT_EQ(table.messages[0].text,
            "Dataset Parms file has lines without a valid date (year/month/day); they are skipped.\r\n\r\n"
            "File Name: " + dir.folder() + "Datasets.csv"
            "\r\nLine 2: Bad Day,2004/6/8 ,V1,LE.dir"
            "\r\nLine 4: No Slashes,2004-06-08,V3,LE.dir"
            "\r\nLine 5: Month 13,2004/13/1,V4,LE.dir");
  EXPECT_EQ(table.messages[0].icon, MsgIcon::Warning);
}

// Venus gets a 12/10 box and Mercury 6/5. Any other planet code, 0 or 3, gets 8/7. The sky border
// is 0 in every case.
TEST(Exercise, BoxSizesFollowThePlanet) {
  struct Case {
    std::uint8_t planet;
    SpotBoxParams expected;
  };
  for (const Case& c : {Case{1, {12, 10, 0}}, Case{2, {6, 5, 0}}, Case{0, {8, 7, 0}}, Case{3, {8, 7, 0}}}) {
    SpotBoxParams box;  // the start-up values
    SetBoxParamsForPlanet(c.planet, box);
    EXPECT_EQ(box.SearchHalfWidth, c.expected.SearchHalfWidth) << int(c.planet);
    EXPECT_EQ(box.CentroidRadius, c.expected.CentroidRadius) << int(c.planet);
    EXPECT_EQ(box.SkyBorder, c.expected.SkyBorder) << int(c.planet);
  }
}

// The station is the first one with a directory file, here station 3, whose folder is TD. The
// installation's IMAGES folder is tried first. The CD-ROM root callback is called only when that
// fails.
TEST(Exercise, ImagesFoundInTheInstallationThenOnTheCdRom) {
  test::TempDir program;
  test::TempDir cd;
  DatasetRec venus;
  venus.Title = "Venus 2004";
  venus.ImageFolder = "Venus04";
  venus.DirFiles[2] = "TDtrv040608.dir";  // station 3 is the first with images
  int lookups = 0;
  auto cd_root = [&] {
    ++lookups;
    return cd.folder();
  };
  // With nothing on disk, the result is empty after a single CD-ROM lookup.
  EXPECT_EQ(LocateDatasetImages(program.folder(), venus, cd_root), std::nullopt);
  EXPECT_EQ(lookups, 1);

  std::filesystem::create_directories(cd.path() / "Program Files/KOVA/Ombra/IMAGES/VENUS04/TD");
  test::WriteFileBytes(cd.path() / "Program Files/KOVA/Ombra/IMAGES/VENUS04/TD/TDTRV040608.DIR", "x");
  // The CD-ROM copy uses upper-case names yet is found, so folder and file names are matched
  // ignoring case. The result ends with a separator.
  EXPECT_EQ(LocateDatasetImages(program.folder(), venus, cd_root),
            cd.folder() + "Program Files/KOVA/Ombra/IMAGES/VENUS04/");

  std::filesystem::create_directories(program.path() / "IMAGES/Venus04/TD");
  test::WriteFileBytes(program.path() / "IMAGES/Venus04/TD/TDtrv040608.dir", "x");
  lookups = 0;
  // The returned folder keeps the spelling of the folder found in the installation.
  EXPECT_EQ(LocateDatasetImages(program.folder(), venus, cd_root), program.folder() + "IMAGES/Venus04/");
  EXPECT_EQ(lookups, 0);  // the CD-ROM is not asked for

  DatasetRec none = venus;
  none.DirFiles[2].clear();
  // With no directory file for any station there is nothing to look for, and no folder is
  // returned.
  EXPECT_EQ(LocateDatasetImages(program.folder(), none, cd_root), std::nullopt);
}

// The scroll range is the widest line, but at least 200, and the width adds 10 to it, capped at
// screen minus 10. So 150 gives 200 and 210, 300 gives 300 and 310, and 1500 gives 1500 and 1014.
// Height grows with line count times line height: 12 lines of 16 give 200, of 17 give 212.
TEST(Exercise, RunSelectionSize) {
  struct Case {
    int widest, height, count, screen;
    RunSelectionSize expected;
  };
  for (const Case& c : {Case{150, 16, 12, 1024, {210, 200, 200}}, Case{150, 17, 12, 1024, {210, 212, 200}},
                        Case{300, 3, 2, 1024, {310, 12, 300}}, Case{1500, 16, 1, 1024, {1014, 24, 1500}},
                        Case{0, 16, 0, 1024, {210, 8, 200}}}) {
    const RunSelectionSize size = RunSelectionClientSize(c.widest, c.height, c.count, c.screen);
    EXPECT_EQ(size.client_width, c.expected.client_width) << c.widest << "x" << c.height;
    EXPECT_EQ(size.client_height, c.expected.client_height) << c.widest << "x" << c.height;
    EXPECT_EQ(size.scroll_range, c.expected.scroll_range) << c.widest << "x" << c.height;
  }
}

}  // namespace
}  // namespace ombra
