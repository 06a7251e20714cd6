/*
 * Checks IntArrayList, a fixed table of ints filled row by row. Rewind starts the fill, Append
 * fills a row buffer and Flush stores what remains. Any read outside the columns or rows answers
 * 0, and any write there is ignored.
 */
#include "foundation/int_array_list.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(IntArrayList, SequentialFillAndOutOfRangeReads) {
  // There are three columns and two rows, and GetValue takes the column first. So the sixth value
  // appended lands at column 2, row 1.
  IntArrayList table(3, 2);
  table.Rewind();
  for (int v = 1; v <= 6; ++v) table.Append(v);
  table.Flush();
  EXPECT_EQ(table.GetValue(0, 0), 1);
  EXPECT_EQ(table.GetValue(2, 1), 6);
  EXPECT_EQ(table.GetValue(3, 0), 0);   // column out of range
  EXPECT_EQ(table.GetValue(0, 2), 0);   // row out of range
  EXPECT_EQ(table.GetValue(-1, 0), 0);
  table.SetValue(3, 0, 99);             // ignored
  table.SetValue(1, 5, 99);             // ignored
  EXPECT_EQ(table.GetValue(2, 0), 3);
}

TEST(IntArrayList, FlushOfPartialRowKeepsBufferTail) {
  IntArrayList table(3, 3);
  table.Rewind();
  for (int v : {1, 2, 3, 4}) table.Append(v);
  table.Flush();
  // Row 1 got 4, then what the buffer held from row 0.
  EXPECT_EQ(table.GetValue(0, 1), 4);
  EXPECT_EQ(table.GetValue(1, 1), 2);
  EXPECT_EQ(table.GetValue(2, 1), 3);
  EXPECT_EQ(table.GetValue(0, 2), 0);
}

TEST(IntArrayList, AppendPastTheLastRowIsIgnored) {
  IntArrayList table(2, 1);
  table.Rewind();
  for (int v : {1, 2, 3, 4}) table.Append(v);
  table.Flush();
  EXPECT_EQ(table.GetValue(0, 0), 1);
  EXPECT_EQ(table.GetValue(1, 0), 2);
  // Only the first two appended values were stored; SetRow on the last row answers 0 here.
  EXPECT_EQ(table.SetRow(1, nullptr), 0);
}

TEST(IntArrayList, EmptyTableAnswersZero) {
  // With no columns and no rows, Append and Flush change nothing and every read answers 0.
  IntArrayList table(0, 0);
  table.Append(5);
  table.Flush();
  EXPECT_EQ(table.GetValue(0, 0), 0);
}

}  // namespace
}  // namespace ombra
