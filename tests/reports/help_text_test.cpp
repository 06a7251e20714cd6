/*
 * Exercises the help pieces one by one. ParseHelpList turns quoted title and file pairs into
 * display entries with heading marks, indents and blank separators, and FindTopic searches those
 * entries. FindHelpTopic cuts a topic's lines out of its text, and LayOutHelpPage frames and wraps
 * them. HelpHistory keeps the trail for going back. The loaders and BuildReminder turn unreadable
 * or oversized files into user messages. Outputs are compared exactly, so any change to a length
 * limit or layout rule shows up here.
 */
#include "reports/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Only the displayed titles, with indents and marks, are collected, so a whole list layout can be
// compared at once.
std::vector<std::string> Titles(const HelpList& list) {
  std::vector<std::string> titles;
  for (const HelpEntry& e : list.Entries) titles.push_back(e.Title);
  return titles;
}

TEST(HelpList, HeadingsIndentTheirTopicsBetweenBlankSeparators) {
  // Both quote styles, LF and CR LF line ends, and keywords in any case.
  const HelpList list = ParseHelpList(
      "\"A\" \"a.txt\"\r\n"
      "'Section','BEGIN'\n"
      "\"B\" \"b.txt\"\r\n"
      "'x','End'\r\n"
      "\"C\" \"c.txt\"\r\n");
  // 'Section','BEGIN' gives a blank separator and then '-Section-', and topics under it are
  // indented by two blanks. 'End' adds a blank before the next outer topic, and the end line's own
  // title 'x' is not shown.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"A", "", "-Section-", "  B", "", "C"}));
  ASSERT_EQ(list.Entries.size(), 6u);
  EXPECT_TRUE(list.Entries[1].IsBlank());
  EXPECT_TRUE(list.Entries[2].IsHeading());
  EXPECT_EQ(list.Entries[3].FileName, "b.txt");
  EXPECT_TRUE(list.Entries[5].IsTopic());
}

TEST(HelpList, NestedHeadingsAndSeparatorsAreNotDoubled) {
  const HelpList list = ParseHelpList(
      "'Outer' 'begin'\n'Inner' 'begin'\n'T' 't.txt'\n'' ''\n\n'e' 'end'\n'e' 'end'\n'e' 'end'\n'U' 'u.txt'\n");
  // A heading first in the list needs no separator before it; an "end" too
  // many does not indent below none; blank and incomplete lines are left out.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"-Outer-", "", "  -Inner-", "    T", "", "U"}));
}

TEST(HelpList, LinesTitlesAndFileNamesAreCut) {
  const std::string long_title(70, 'T');
  const std::string long_name(75, 'n');
  HelpList list = ParseHelpList("\"" + long_title + "\" \"f.txt\"\n\"t\" \"" + long_name + "\"\n");
  ASSERT_EQ(list.Entries.size(), 2u);
  // Titles are cut to 65 characters, so 70 Ts become 65.
  EXPECT_EQ(list.Entries[0].Title, std::string(65, 'T'));
  // The line is cut at 80 characters: the file name keeps 75 characters
  // minus the 6 before it, then at most 71.
  EXPECT_EQ(list.Entries[1].FileName, std::string(74, 'n').substr(0, 71));
  // A heading's marks count into its 65 characters.
  list = ParseHelpList("'" + std::string(64, 'H') + "' 'begin'\n");
  // '-' + 64 H + '-' would be 66 characters, so the closing mark is dropped to fit 65.
  EXPECT_EQ(list.Entries[0].Title, "-" + std::string(64, 'H'));
}

TEST(HelpList, FindTopicComparesWholeTrimmedTitles) {
  const HelpList list = ParseHelpList(
      "'Intro' 'i.txt'\n'Measuring' 'begin'\n'Measuring Spots Again' 'm.txt'\n'Measuring Spots' 'm.txt'\n"
      "'x' 'end'\n'Measuring Spots' 'n.txt'\n");
  struct Case {
    std::string text;
    int start;
    bool case_dependent;
    int found;
  } cases[] = {
      {"measuring spots", 0, false, 4},  // indented by two blanks, case ignored; not "... Again"
      {"  Measuring Spots  ", 5, false, 6},
      {"measuring spots", 0, true, -1},
      {"Measuring Spots", 0, true, 4},
      {"Measuring", 0, false, -1},
      {"-Measuring-", 0, false, 2},
      {"", 0, false, -1},  // a blank line finds no separator
      {"intro", 7, false, -1},
  };
  // start is the entry index the search begins at, and -1 means no match. The entries are
  // Intro(0), blank(1), -Measuring-(2), '  Measuring Spots Again'(3), '  Measuring Spots'(4),
  // blank(5) and 'Measuring Spots'(6). Starting at 5 skips entry 4 and finds 6; starting at 7 is
  // past the end.
  for (const Case& c : cases) EXPECT_EQ(list.FindTopic(c.text, c.start, c.case_dependent), c.found) << c.text;
}

TEST(HelpTopic, FoundBetweenItsHeadingAndTheNext) {
  const std::string text =
      "*Measuring*\r\nHow to measure.\r\n\r\nClick the planet.\r\n*Plotting*\r\nHow to plot.\r\n*Measuring Again*\r\n";
  // The topic runs from the line after its heading up to the next heading and keeps its inner
  // blank lines; titles are matched without regard to case.
  EXPECT_EQ(FindHelpTopic(text, "Measuring"),
            (std::vector<std::string>{"How to measure.", "", "Click the planet."}));
  EXPECT_EQ(FindHelpTopic(text, "PLOTTING"), (std::vector<std::string>{"How to plot."}));
  EXPECT_EQ(FindHelpTopic(text, "Fitting"), std::nullopt);
  // Without a heading on the first line the whole text is the topic.
  EXPECT_EQ(FindHelpTopic("Line one\n*Not a heading here*\nLine three\n", "Anything"),
            (std::vector<std::string>{"Line one"}));
  // A leading empty line is part of the topic. Empty text gives an empty topic, which is distinct
  // from no topic.
  EXPECT_EQ(FindHelpTopic("\nLine two\n", "Anything"), (std::vector<std::string>{"", "Line two"}));
  EXPECT_EQ(FindHelpTopic("", "Anything"), std::vector<std::string>{});
}

TEST(HelpTopic, PageFramesLinesAndWrapsLongOnes) {
  std::string hundred;
  for (int i = 0; i < 20; ++i) hundred += "word ";
  ASSERT_EQ(hundred.size(), 100u);
  const std::string exactly72(72, 'x');
  const HelpPage page = LayOutHelpPage({"Short", hundred, exactly72, "See also: Related Topics", "Parallax"});
  // The page has eight lines: a blank frame line, the five inputs with the 100-character one split
  // in two, and a closing blank line. Every text line gets two blanks on each side.
  ASSERT_EQ(page.lines.size(), 8u);
  EXPECT_EQ(page.lines[0], " ");
  EXPECT_EQ(page.lines[1], "  Short  ");
  EXPECT_EQ(page.lines[2], "  " + hundred.substr(0, 69) + "  ");  // 14 words, wrapped at a blank
  // The blank at index 69 is dropped at the break, so the second line starts at index 70 with the
  // remaining 6 words.
  EXPECT_EQ(page.lines[3], "  " + hundred.substr(70) + "  ");
  // A 72-character line is kept whole, unwrapped.
  EXPECT_EQ(page.lines[4], "  " + exactly72 + "  ");
  // The index is that of the 'See also: Related Topics' line within the page; with no such line it
  // is -1.
  EXPECT_EQ(page.related_topics_line, 5);
  EXPECT_EQ(page.lines[7], " ");
  EXPECT_EQ(LayOutHelpPage({"no such line"}).related_topics_line, -1);
}

TEST(HelpHistory, BackGoesToTheTopicsBeforeInTurn) {
  const HelpEntry a{"A", "a.txt"}, b{"B", "b.txt"}, c{"C", "c.txt"};
  HelpHistory history;
  history.Add(a);
  EXPECT_FALSE(history.CanGoBack());
  history.Add(b);
  history.Add(b);  // the same topic again is not a step
  history.Add(c);
  // TakeBack returns the earlier topics newest first and removes them, while the current topic c
  // stays, as Topics() shows.
  EXPECT_EQ(history.TakeBack(), b);
  EXPECT_EQ(history.TakeBack(), a);
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_EQ(history.TakeBack(), std::nullopt);
  EXPECT_EQ(history.Topics(), std::vector<HelpEntry>{c});
}

TEST(HelpFiles, UnreadableFilesGiveTheirMessages) {
  test::TempDir dir;
  const HelpListLoad list = LoadHelpList(dir.folder() + "NoList.LST");
  EXPECT_EQ(list.list, nullptr);
  ASSERT_TRUE(list.failure);
  // A missing list is expected to carry code 2 into the read-failure text.
  EXPECT_EQ(list.failure->text, "Cannot Access Help List.\r\nFile Name: " + dir.folder() +
                                    "NoList.LST\r\n\r\n" + ReadFailureText(FileResult{2, ReadRefusal::None}));
  EXPECT_EQ(list.failure->caption, "File Error");

  // A folder cannot be read as a help file; only the start of the message is checked.
  const HelpFileRead help = ReadHelpFile(dir.folder());
  ASSERT_TRUE(help.failure);
  EXPECT_EQ(help.failure->caption, "Help Not Available");
  // rfind with position 0 returns 0 only when the text starts with the given prefix.
  EXPECT_EQ(help.failure->text.rfind("Cannot Access Help File " + dir.folder() + "\r\n\r\n", 0), 0u);

  const ReminderQuestion reminder = BuildReminder(dir.folder() + "none.txt", "** Exercise Finished? **");
  EXPECT_FALSE(reminder.question);
  ASSERT_TRUE(reminder.failure);
  EXPECT_EQ(reminder.failure->caption, "File Error!");
  EXPECT_EQ(reminder.failure->icon, MsgIcon::Stop);

  // One byte past kMaxHelpListBytes makes the loader refuse the file as too large.
  test::WriteFileBytes(dir.path() / "huge.LST", std::string(kMaxHelpListBytes + 1, '\''));
  const HelpListLoad huge = LoadHelpList(dir.folder() + "huge.LST");
  ASSERT_TRUE(huge.failure);
  EXPECT_NE(huge.failure->text.find("far more than a help topic list has"), std::string::npos);
}

TEST(Reminder, LinesAreCutAndJoinedBeforeTheInstruction) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "r.txt", "Did you save?\r\n" + std::string(300, 'x') + "\r\n");
  const ReminderQuestion r = BuildReminder(dir.folder() + "r.txt", "** Exercise Finished? **");
  ASSERT_TRUE(r.question);
  // Each reminder line is cut to 255 characters and the lines are joined with CR LF. The OK/Cancel
  // instruction follows after a blank line.
  EXPECT_EQ(*r.question, (UserMessage{"Did you save?\r\n" + std::string(255, 'x') +
                                          "\r\n\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
                                      "** Exercise Finished? **", MsgIcon::Stop, MsgButtons::OkCancel}));
  std::string many;
  for (int i = 0; i < 20; ++i) many += std::string(100, 'a') + "\n";
  test::WriteFileBytes(dir.path() / "long.txt", many);
  const ReminderQuestion longer = BuildReminder(dir.folder() + "long.txt", "c");
  ASSERT_TRUE(longer.question);
  // Twenty lines of 100 characters are over the limit, so the joined text keeps 1023 characters.
  // Then come 2 characters of line end and the 51-character instruction.
  EXPECT_EQ(longer.question->text.size(), 1023 + 2 + 51u);
}

}  // namespace
}  // namespace ombra
