// The recorded spots of one image: the records at its time, the list's cursor kept.

#include "measure/recorded_spots.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

MeasRecord At(double obs_time, long double pixel_x) {
  MeasRecord record;
  record.ObsTime = obs_time;
  record.PixelX = pixel_x;
  return record;
}

TEST(RecordsAtTime, OnlyThatTimeAndTheCursorStays) {
  MeasList list;
  EXPECT_TRUE(RecordsAtTime(list, 1.0).empty());
  list.Insert(At(2.0, 20));
  list.Insert(At(1.0, 10));
  list.Insert(At(3.0, 30));
  list.GetAt(2);
  const std::vector<MeasRecord> found = RecordsAtTime(list, 2.0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].PixelX, 20);
  EXPECT_EQ(list.CurIndex(), 2);
  list.Reset();
  EXPECT_TRUE(RecordsAtTime(list, 2.5).empty());
  EXPECT_EQ(list.CurIndex(), -1);
}

}  // namespace
}  // namespace ombra
