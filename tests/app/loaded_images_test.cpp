// The loaded images: loading once per file name, growth by 10 slots and its
// bound, the cut image and its one paste, sorting by the sorted list's
// insertion rule, the sort indicator and clearing.

#include "app/loaded_images.h"

#include <gtest/gtest.h>

#include "support/print_user_message.h"
#include "test_images.h"

namespace ombra {
namespace {

// This builds a path in /images/LE with the minute in two digits; for example, minute 5 gives
// ".../LExxx040608t0505.fts".
std::string NameAt(int minute) {
  char name[32];
  std::snprintf(name, sizeof name, "/images/LE/LExxx040608t05%02d.fts", minute);
  return name;
}

// Loads the images of the given minutes as directory entries 0, 1, 2, ...
void LoadMinutes(LoadedImages& images, test::CountingReader& files, std::initializer_list<int> minutes) {
  // Tags count up from 0, so each image's tag equals its place in the list of minutes.
  std::int32_t tag = 0;
  for (int minute : minutes) ASSERT_EQ(images.Load(NameAt(minute), tag++, files.Reader()).status, LoadStatus::Loaded);
}

// This collects ImageName in list order. The expected values show the names held in upper case.
std::vector<std::string> Names(const LoadedImages& images) {
  std::vector<std::string> names;
  for (int i = 0; i < images.Count(); ++i) names.push_back(images.Image(i).ImageName);
  return names;
}

// Top is -1 while empty. Each load returns its list position. A name that matches an earlier one,
// ignoring folder and letter case, is reported as AlreadyLoaded at that image's position and is
// not read again. An unreadable file gives ReadFailed and leaves the count at 2.
TEST(LoadedImages, LoadAppendsTagsAndReadsEachFileOnce) {
  LoadedImages images;
  test::CountingReader files;
  EXPECT_EQ(images.Top(), -1);
  const LoadResult first = images.Load(NameAt(12), 4, files.Reader());
  EXPECT_EQ(first.status, LoadStatus::Loaded);
  EXPECT_EQ(first.position, 0);
  EXPECT_EQ(images.Load(NameAt(13), 5, files.Reader()).position, 1);
  EXPECT_EQ(images.Image(0).ImageTag, 4);
  EXPECT_EQ(images.Image(1).ImageTag, 5);
  EXPECT_EQ(images.Lines(), (std::vector<std::string>{"2004/06/08        05:12:30          ",
                                                      "2004/06/08        05:13:30          "}));

  // The same file name in another folder and letter case is the same image.
  const LoadResult again = images.Load("/elsewhere/lexxx040608t0512.FTS", 9, files.Reader());
  EXPECT_EQ(again.status, LoadStatus::AlreadyLoaded);
  EXPECT_EQ(again.position, 0);
  EXPECT_EQ(files.paths_read.size(), 2u);

  files.unreadable.insert("LExxx040608t0514.fts");
  EXPECT_EQ(images.Load(NameAt(14), 6, files.Reader()).status, LoadStatus::ReadFailed);
  EXPECT_EQ(images.Count(), 2);
}

// A new list reports capacity 9 and grows by 10 slots at a time. 25 loads need two growths: 9 → 19
// → 29. With a bound of 20, the 21st load is refused as NoRoom before any read, the capacity stays
// 19, and Grow fails.
TEST(LoadedImages, GrowsTenSlotsAtATimeUpToItsBound) {
  LoadedImages images;
  test::CountingReader files;
  EXPECT_EQ(images.Capacity(), 9);
  for (int minute = 0; minute < 25; ++minute) {
    ASSERT_EQ(images.Load(NameAt(minute), minute, files.Reader()).status, LoadStatus::Loaded) << minute;
  }
  EXPECT_EQ(images.Capacity(), 29);  // grown twice

  LoadedImages bounded(20);
  for (int minute = 0; minute < 20; ++minute) bounded.Load(NameAt(minute), minute, files.Reader());
  files.paths_read.clear();
  EXPECT_EQ(bounded.Load(NameAt(20), 20, files.Reader()).status, LoadStatus::NoRoom);
  EXPECT_TRUE(files.paths_read.empty());  // no room is known before reading
  EXPECT_EQ(bounded.Capacity(), 19);
  EXPECT_FALSE(bounded.Grow());
  EXPECT_EQ(GrowFailureMessage(), (UserMessage{"Error occurred while increasing array size!", "GetMem Error!",
                                               MsgIcon::Stop, MsgButtons::Ok}));
}

// Cut returns 1 here, the tag image 1 was loaded with. Loading the cut image's name puts the same
// object back at index 1 without reading, which empties the cut slot, so the later Paste fails.
TEST(LoadedImages, CutImageLoadedAgainIsTheSameObjectAtItsPlace) {
  LoadedImages images;
  test::CountingReader files;
  LoadMinutes(images, files, {10, 11, 12});
  const FitsImage* middle = &images.Image(1);
  EXPECT_EQ(images.Cut(1), 1);
  EXPECT_TRUE(images.HasCutImage());
  EXPECT_EQ(Names(images), (std::vector<std::string>{"LEXXX040608T0510.FTS", "LEXXX040608T0512.FTS"}));

  const LoadResult back = images.Load(NameAt(11), 1, files.Reader());
  EXPECT_EQ(back.status, LoadStatus::ReturnedFromCut);
  EXPECT_EQ(back.position, 1);
  EXPECT_EQ(&images.Image(1), middle);
  EXPECT_EQ(files.paths_read.size(), 3u);  // not read again
  EXPECT_FALSE(images.HasCutImage());
  EXPECT_FALSE(images.Paste(0));  // pasted already
}

// The first Cut takes the minute-10 image, tag 0. The second takes what is now index 0, the
// minute-11 image, tag 1. Because the second cut replaces the first, minute 10 is no longer held
// and is read anew: 3 + 1 = 4 reads.
TEST(LoadedImages, ASecondCutReplacesTheFirst) {
  LoadedImages images;
  test::CountingReader files;
  LoadMinutes(images, files, {10, 11, 12});
  EXPECT_EQ(images.Cut(0), 0);
  EXPECT_EQ(images.Cut(0), 1);
  EXPECT_EQ(images.Load(NameAt(10), 0, files.Reader()).status, LoadStatus::Loaded);  // read anew
  EXPECT_EQ(files.paths_read.size(), 4u);
}

// An out-of-range Cut returns nullopt and removes nothing. After one cut the count is 1, so Paste
// at -1 or 2 fails and keeps the cut image. Paste at Count(), as in the next test, appends it.
TEST(LoadedImages, CutAndPasteOutOfRange) {
  LoadedImages images;
  test::CountingReader files;
  EXPECT_FALSE(images.Paste(0));  // nothing cut yet
  LoadMinutes(images, files, {10, 11});
  for (int index : {-1, 2, 99}) EXPECT_EQ(images.Cut(index), std::nullopt) << index;
  EXPECT_EQ(images.Count(), 2);
  images.Cut(0);
  for (int index : {-1, 2}) EXPECT_FALSE(images.Paste(index)) << index;
  EXPECT_TRUE(images.HasCutImage());
}

// Loads in time order leave the list Sorted, and Sort then returns false since nothing moves.
// Pasting the earliest image last makes the list NotSorted, and Sort returns true once it
// reorders.
TEST(LoadedImages, PasteLastThenSortAndTheIndicator) {
  LoadedImages images;
  test::CountingReader files;
  EXPECT_EQ(images.SortIndicator(), SortState::Empty);
  LoadMinutes(images, files, {10, 11, 12});
  EXPECT_EQ(images.SortIndicator(), SortState::Sorted);
  EXPECT_FALSE(images.Sort());
  images.Cut(0);
  EXPECT_TRUE(images.Paste(images.Count()));  // paste last
  EXPECT_EQ(Names(images).back(), "LEXXX040608T0510.FTS");
  EXPECT_TRUE(images.Unsorted());
  EXPECT_EQ(images.SortIndicator(), SortState::NotSorted);
  EXPECT_TRUE(images.Sort());
  EXPECT_EQ(Names(images), (std::vector<std::string>{"LEXXX040608T0510.FTS", "LEXXX040608T0511.FTS",
                                                     "LEXXX040608T0512.FTS"}));
  EXPECT_EQ(images.SortIndicator(), SortState::Sorted);
}

// Equal times do not keep load order. W, loaded second, ends up after Z, which was loaded last,
// while the later time Y stays at the end.
TEST(LoadedImages, EqualTimesSortAsTheSortedListInsertsThem) {
  LoadedImages images;
  test::CountingReader files;
  const char* const names[] = {"LExxx040608t0500x.fts", "LExxx040608t0500w.fts", "LExxx040608t0502y.fts",
                               "LExxx040608t0500z.fts"};
  for (int i = 0; i < 4; ++i) images.Load(names[i], i, files.Reader());
  EXPECT_TRUE(images.Sort());
  // The search for the last one starts at the one before it and stops at the
  // first image: it goes in before the other image of its time.
  EXPECT_EQ(Names(images), (std::vector<std::string>{"LEXXX040608T0500X.FTS", "LEXXX040608T0500Z.FTS",
                                                     "LEXXX040608T0500W.FTS", "LEXXX040608T0502Y.FTS"}));
}

// Twelve loads grew the list to 19, but Clear returns the capacity to 9 and drops the cut image.
// Reloading minute 3 therefore reads the file again: 12 + 1 = 13 reads.
TEST(LoadedImages, ClearFreesEverythingAndTheCutImage) {
  LoadedImages images;
  test::CountingReader files;
  for (int minute = 0; minute < 12; ++minute) images.Load(NameAt(minute), minute, files.Reader());
  images.Cut(3);
  images.Clear();
  EXPECT_EQ(images.Count(), 0);
  EXPECT_EQ(images.Capacity(), 9);
  EXPECT_FALSE(images.HasCutImage());
  EXPECT_EQ(images.SortIndicator(), SortState::Empty);
  EXPECT_EQ(images.Load(NameAt(3), 3, files.Reader()).status, LoadStatus::Loaded);
  EXPECT_EQ(files.paths_read.size(), 13u);
}

}  // namespace
}  // namespace ombra
