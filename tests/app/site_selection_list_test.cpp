// The site selection's list: header, station lines with counts and time
// spans, stations without images, and the line-to-station map.

#include "app/site_selection_list.h"

#include <gtest/gtest.h>

#include "app/image_directory.h"
#include "support/test_files.h"

namespace ombra {
namespace {

TEST(SiteSelectionList, HeaderStationLinesAndMap) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "LE");
  std::filesystem::create_directories(dir.path() / "TD");
  // The names end in CRLF; the station line counts 3 images and spans from the time in the first
  // name, 05:12, to the time in the last, 07:35.
  test::WriteFileBytes(dir.path() / "LE" / "LE.dir",
                       "LExxx040608t0512.fts\r\nLExxx040608t0600.fts\r\nLExxx040608t0735.fts\r\n");
  // An empty listing gives a count of 0 and a span with no times, " - ".
  test::WriteFileBytes(dir.path() / "TD" / "TD.dir", "");
  DatasetRec dataset;
  dataset.JD = 2453164.5L;  // 2004-06-08
  // Entries are indexed by station number minus one; blank entries are left out of the list, and
  // CT.dir names a file that doesn't exist, which gives "(No Images Available)".
  dataset.DirFiles = {"LE.dir", "", "TD.dir", "CT.dir", "", "", ""};
  const SiteSelectionList list = BuildSiteSelectionList(dataset, 1, dir.folder());
  EXPECT_EQ(list.lines, (std::vector<std::string>{
                            "Images of Venus Transit of June 8, 2004",
                            "",
                            "Station Location             Images Time Span (UT)",
                            std::string(50, '*'),
                            "Learmonth, Western Australia    3   05:12 - 07:35",
                            "El Teide, Canary Islands        0    - ",
                            "Cerro Tololo, Chile           (No Images Available)",
                        }));
  // stations maps each station line, in order after the four header lines, to its station number.
  EXPECT_EQ(list.stations, (std::vector<int>{1, 3, 4}));
  // The second argument picks the title: 1 gives Venus, 2 Mercury and 0 the date alone.
  EXPECT_EQ(BuildSiteSelectionList(dataset, 2, dir.folder()).lines[0], "Images of Mercury Transit of June 8, 2004");
  EXPECT_EQ(BuildSiteSelectionList(dataset, 0, dir.folder()).lines[0], "June 8, 2004");
}

TEST(SiteSelectionList, UnreadableDirectoryGivesTheNameAlone) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "huge.dir", std::string(kMaxDirectoryFileBytes + 1, '\n'));
  // A listing over kMaxDirectoryFileBytes is not read, so the line is the name padded to 30
  // columns (14 characters plus 16 spaces) with no count or span.
  EXPECT_EQ(SiteStationLine("Udaipur, India", dir.folder() + "huge.dir"), "Udaipur, India" + std::string(16, ' '));
}

TEST(SiteSelectionList, TimeOfADirectoryLine) {
  const struct {
    const char* line;
    const char* time;
  } cases[] = {
      {"LExxx040608t0512.fts", "05:12"},
      {"LExxxt40608t0512.fts x.y", "05:12"},  // the "t" nearest before the first "."
      {"LExxx040608T0512.fts", ""},           // only a lower-case "t" counts
      {"LExxx040608t0512", ""},               // no "."
      {".LExxx040608t0512", ""},
      {"LExxx040608t05.fts", "05:.f"},        // the 4 characters after the "t", whatever they are
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryLineTimeText(c.line), c.time) << c.line;
}

}  // namespace
}  // namespace ombra
