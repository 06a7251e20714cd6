// The list contract: cursor moves, positions, deletion, and the sorted
// insertion rule with its placement of equal keys.

#include "foundation/link_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombra {
namespace {

// The tag lets the order after insertion be read as one string, while the key decides that order.
struct Rec {
  double key;
  char tag;
};

// KeyOf gives KeyedSortedList the key it sorts by.
double KeyOf(const Rec& r) { return r.key; }
using RecList = KeyedSortedList<Rec, KeyOf>;

// Walks from Reset until Next returns null, joining the tags. It leaves the list's cursor moved,
// so callers set it again before relying on it.
std::string Tags(RecList& list) {
  std::string out;
  list.Reset();
  while (Rec* r = list.Next()) out += r->tag;
  return out;
}

// An empty list reports -1 both as last index and as cursor index, and counts as both at first and
// at last.
TEST(LinkList, NewListIsEmptyAndNextFindsNothing) {
  RecordList<int> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.LastIndex(), -1);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.CurIndex(), -1);
  EXPECT_TRUE(list.AtFirst());
  EXPECT_TRUE(list.AtLast());
}

// A GetAt outside 0 to LastIndex returns null and leaves the cursor where the last valid call put
// it. Next past the last record returns null and sets the cursor index to -1.
TEST(LinkList, GetAtOutOfRangeLeavesCursor) {
  RecordList<int> list;
  for (int v : {10, 20, 30}) list.InsertAfter(v);
  ASSERT_EQ(*list.GetAt(1), 20);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.CurIndex(), 1);
  EXPECT_EQ(*list.GetAt(0), 10);
  EXPECT_EQ(*list.GetAt(2), 30);
  EXPECT_EQ(list.Next(), nullptr);  // ran off the end
  EXPECT_EQ(list.CurIndex(), -1);
}

// Deleting the only record empties the list. Deleting the first leaves no current record, so Next
// then starts at the new first. Deleting the last puts the cursor on the record before it.
TEST(LinkList, DeletingMovesCursorToPreviousRecord) {
  RecordList<int> only;
  only.InsertAfter(1);
  only.DeleteCurrent();
  EXPECT_TRUE(only.IsEmpty());
  EXPECT_EQ(only.CurIndex(), -1);
  EXPECT_EQ(only.LastIndex(), -1);

  RecordList<int> list;
  for (int v : {1, 2, 3}) list.InsertAfter(v);
  list.GetAt(0);
  list.DeleteCurrent();
  EXPECT_EQ(list.CurrentRecord(), nullptr);
  EXPECT_EQ(*list.Next(), 2);
  EXPECT_EQ(list.LastIndex(), 1);
  list.GetAt(1);
  list.DeleteCurrent();  // the last: the cursor goes to the one before
  EXPECT_EQ(*list.CurrentRecord(), 2);
  EXPECT_TRUE(list.AtLast());
}

TEST(LinkList, InsertFirstAndAppendKeepOrder) {
  RecordList<int> list;
  list.Append(2);
  list.Append(3);
  list.InsertFirst(1);
  list.GetAt(0);
  // InsertAfter places the record right after the cursor, here after index 0, giving the order 1 0
  // 2 3.
  list.InsertAfter(0);
  std::vector<int> seen;
  list.Reset();
  while (int* v = list.Next()) seen.push_back(*v);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 3}));
  list.LinkList::InsertAfter(nullptr);  // none as data is ignored
  EXPECT_EQ(list.Count(), 4);
}

TEST(SortedList, KeysComeOutAscending) {
  RecList list;
  for (double k : {5, 3, 4, 1, 9}) list.Insert({k, static_cast<char>('0' + static_cast<int>(k))});
  EXPECT_EQ(Tags(list), "13459");
}

// Equal keys do not keep insertion order; the place depends on where the search starts. With the
// cursor on the smaller key x, or after Reset, N goes after both A and B. With the cursor on B, N
// goes before A, directly after x.
TEST(SortedList, EqualKeysPlacedByWhereTheSearchRan) {
  RecList abc;
  for (char t : {'A', 'B', 'C'}) abc.Insert({1, t});
  EXPECT_EQ(Tags(abc), "ACB");

  struct Case {
    const char* name;
    int cursor;  // index to put the cursor on, or -1 for Reset
    const char* expected;
  };
  for (const Case& c : {Case{"cursor on the 3", 0, "xABN"}, Case{"cursor on B", 2, "xNAB"},
                        Case{"no cursor", -1, "xABN"}}) {
    RecList list;
    list.Insert({3, 'x'});
    list.Insert({5, 'A'});
    list.Reset();  // from the first record the search runs forward: B goes after A
    list.Insert({5, 'B'});
    ASSERT_EQ(Tags(list), "xAB");
    if (c.cursor < 0) list.Reset();
    else list.GetAt(c.cursor);
    list.Insert({5, 'N'});
    EXPECT_EQ(Tags(list), c.expected) << c.name;
  }
}

// A key smaller than every other goes to the front, and the cursor is left on the record just
// inserted.
TEST(SortedList, NewSmallestKeyGoesFirstAndCursorStaysOnIt) {
  RecList list;
  list.Insert({5, 'a'});
  list.Insert({7, 'b'});
  list.Insert({1, 'c'});
  EXPECT_EQ(list.CurrentRecord()->tag, 'c');
  EXPECT_EQ(Tags(list), "cab");
}

// An equal key is overwritten in place. A different key takes the record out and puts it back in
// key order: key 9 moves from the front to the end, and the count stays 3.
TEST(SortedList, ReplaceCurrentOverwritesEqualKeyOrMovesTheRecord) {
  RecList list;
  for (double k : {1, 2, 3}) list.Insert({k, 'o'});
  list.GetAt(1);
  list.ReplaceCurrent({2, 'r'});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Tags(list), "oro");
  list.GetAt(0);
  list.ReplaceCurrent({9, 'm'});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Tags(list), "rom");
}

// The order comes from IsEqual and IsGreater overridden on untyped pointers. std::string compares
// chars as unsigned bytes, so "B" comes before lowercase, the prefix "a" before "ab", and the
// non-ASCII byte last.
TEST(SortedList, StringKeysCompareBytewiseWithPrefixFirst) {
  struct Named {
    char name[8];
  };
  struct ByName : RecordList<Named, SortedList> {
    bool IsEqual(const void* a, const void* b) const override {
      return std::string(static_cast<const Named*>(a)->name) == static_cast<const Named*>(b)->name;
    }
    bool IsGreater(const void* a, const void* b) const override {
      return std::string(static_cast<const Named*>(a)->name) > static_cast<const Named*>(b)->name;
    }
  } list;
  for (const char* n : {"ab", "a", "B", "\xE9t"}) {
    Named rec{};
    // snprintf cuts the name to seven characters and always ends it with a terminator inside the
    // array.
    std::snprintf(rec.name, sizeof rec.name, "%s", n);
    list.Insert(&rec);
  }
  std::vector<std::string> seen;
  list.Reset();
  while (Named* r = list.Next()) seen.emplace_back(r->name);
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "a", "ab", "\xE9t"}));
}

}  // namespace
}  // namespace ombra
