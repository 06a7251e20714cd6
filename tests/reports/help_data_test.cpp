// The installation's help: every topic list parses, every topic it names is
// found in its text file under its own heading and has text, and every
// related topic a topic names can be opened from the same list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/text_format.h"
#include "reports/help_text.h"

namespace ombra {
namespace {

const std::string kInstallation = WithTrailingSlash(OMBRA_BUILD_DATA_DIR);

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ReadInstalled(const std::string& name) {
  const FileContents read = ReadWholeFile(kInstallation + name);
  EXPECT_TRUE(read.result.ok()) << name;
  // The system's text files: CR LF line ends only.
  for (std::size_t i = 0; i < read.bytes.size(); ++i) {
    if (read.bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && read.bytes[i - 1] == '\r') << name << " byte " << i;
    }
  }
  return read.bytes;
}

class HelpData : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpData, EveryTopicAndRelatedTopicIsThere) {
  const std::string list_name = GetParam();
  const HelpListLoad load = LoadHelpList(kInstallation + list_name);
  ASSERT_TRUE(load.list) << load.failure->text;
  const HelpList& list = *load.list;
  int topics = 0;
  for (const HelpEntry& entry : list.Entries) {
    if (!entry.IsTopic()) continue;
    ++topics;
    const std::string title = Trimmed(entry.Title);
    const std::string text = ReadInstalled(entry.FileName);
    // The first heading that holds the title is the topic's own.
    for (const std::string& line : SplitLines(text)) {
      if (line.find('*') != std::string::npos && LowerCase(line).find(LowerCase(title)) != std::string::npos) {
        EXPECT_EQ(line, "*" + title + "*") << list_name;
        break;
      }
    }
    const auto topic = FindHelpTopic(text, title);
    ASSERT_TRUE(topic) << title << " in " << entry.FileName;
    const HelpPage page = LayOutHelpPage(*topic);
    EXPECT_GT(page.lines.size(), 4u) << title;
    ASSERT_GE(page.related_topics_line, 0) << title;
    for (std::size_t i = static_cast<std::size_t>(page.related_topics_line) + 1; i < page.lines.size(); ++i) {
      if (Trimmed(page.lines[i]).empty()) continue;
      const HelpEntry* related = list.GetEntry(list.FindTopic(page.lines[i], 0, false));
      EXPECT_TRUE(related != nullptr && related->IsTopic())
          << list_name << ": " << title << " names " << page.lines[i];
    }
  }
  EXPECT_GE(topics, 5);
}

INSTANTIATE_TEST_SUITE_P(Lists, HelpData,
                         ::testing::Values("TranMnHlp.LST", "TranMeasHlp.LST", "TranCntrHlp.LST", "TranAnlHlp.LST"));

TEST(HelpData, SpreadsheetTopicOnHelpAndReminder) {
  const HelpListLoad main_list = LoadHelpList(kInstallation + "TranMnHlp.LST");
  ASSERT_TRUE(main_list.list);
  EXPECT_GE(main_list.list->FindTopic("Format the Spreadsheet", 0, false), 0);
  // On Help is one topic: the whole file.
  const auto on_help = FindHelpTopic(ReadInstalled("TranOnHlp.txt"), "On Help");
  ASSERT_TRUE(on_help);
  EXPECT_GT(on_help->size(), 5u);
  ReadInstalled("TranRmndr.txt");
  const ReminderQuestion reminder = BuildReminder(kInstallation + "TranRmndr.txt", "** Exercise Finished? **");
  ASSERT_TRUE(reminder.question);
  EXPECT_LT(reminder.question->text.size(), 1023u);  // nothing of the reminder is cut
}

}  // namespace
}  // namespace ombra
