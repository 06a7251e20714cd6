#pragma once
// Help as the installation supplies it: topic lists (*.LST) name the topics
// and the text files that hold them; a text file holds one topic, or several
// each under a heading line between stars ("*Measuring*"). Also the reminder
// shown when a student quits. Text is 8-bit, lines end in CR LF or LF.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/user_message.h"

namespace ombra {

inline constexpr std::size_t kHelpListLineMax = 80;
inline constexpr std::size_t kHelpTitleMax = 65;
inline constexpr std::size_t kHelpFileNameMax = 71;
// Far above any real list or help text.
inline constexpr std::size_t kMaxHelpListBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxHelpTextBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxReminderBytes = std::size_t{64} << 10;
// Help text lines longer than this are word-wrapped.
inline constexpr std::size_t kHelpWrapWidth = 72;

// One line of a topic list: an ordinary topic, a heading ("begin") or a
// blank separator (no file name).
struct HelpEntry {
  std::string Title;     // as shown, with its indentation and heading marks
  std::string FileName;  // text file without folder; "begin" for a heading; empty for a blank

  bool IsBlank() const { return FileName.empty(); }
  bool IsHeading() const { return FileName == "begin"; }
  bool IsTopic() const { return !IsBlank() && !IsHeading(); }
  bool operator==(const HelpEntry&) const = default;
};

struct HelpList {
  std::vector<HelpEntry> Entries;
  int SelectedIndex = 0;  // the entry last chosen; the topic dialog opens on it

  // The entry at `index`, or nothing outside the list.
  const HelpEntry* GetEntry(int index) const;
  // The first entry at or after `start` whose title, blanks around removed,
  // equals `text` likewise trimmed (letters compared without regard to case
  // unless `case_dependent`); -1 when none does or the text is empty.
  int FindTopic(const std::string& text, int start, bool case_dependent) const;
};

// The topics the help window showed, oldest first.
class HelpHistory {
 public:
  // Appends the topic unless the last one has the same title.
  void Add(const HelpEntry& topic);
  // "Back" needs a topic before the one shown.
  bool CanGoBack() const { return topics_.size() >= 2; }
  // The topic before the last one, taken out of the history; nothing
  // without two topics.
  std::optional<HelpEntry> TakeBack();
  void Clear() { topics_.clear(); }
  const std::vector<HelpEntry>& Topics() const { return topics_; }

 private:
  std::vector<HelpEntry> topics_;
};

// Parses a topic list text. Each line holds two fields, each between a pair
// of one delimiter character (its first non-blank character): the title and
// the file name, or the keyword "begin" (a heading: the titles under it are
// indented by two blanks) or "end" (closes the heading). Lines are cut at 80
// characters, titles at 65 and file names at 71; a line without both fields
// names no topic and is left out.
HelpList ParseHelpList(const std::string& text);

// Reads the topic list file at `path`; a file that cannot be read gives the
// message to show instead of a list.
struct HelpListLoad {
  std::shared_ptr<HelpList> list;
  std::optional<UserMessage> failure;
};
HelpListLoad LoadHelpList(const std::string& path);

// The lines of the topic `title` in a help text: when the text does not
// start with a "*" heading line the whole text is the topic; otherwise the
// lines after the first line that contains "*" and the title (case
// ignored), up to the next line that starts and ends with "*". Nothing when
// no heading names the title.
std::optional<std::vector<std::string>> FindHelpTopic(const std::string& text, const std::string& title);

// A topic's lines as the help window shows them: a line of one blank, then
// each line with two blanks on either side (lines longer than 72 characters
// word-wrapped first), then a line of one blank.
struct HelpPage {
  std::vector<std::string> lines;
  int related_topics_line = -1;  // the first line holding "RELATED TOPICS", any case
};
HelpPage LayOutHelpPage(const std::vector<std::string>& topic_lines);

// Reading a help text file for the window: the text, or the message
// "Cannot Access Help File ..." (caption "Help Not Available").
struct HelpFileRead {
  std::optional<std::string> text;
  std::optional<UserMessage> failure;
};
HelpFileRead ReadHelpFile(const std::string& path);
// "Help Topic: <title>\r\n\r\nHelp on this topic is not available at this time."
UserMessage HelpTopicMissingMessage(const std::string& title, const std::string& caption);

// The quit question made of the reminder file, OK/Cancel; or, when the file
// cannot be read, the message saying so (then the caller asks its own question).
struct ReminderQuestion {
  std::optional<UserMessage> question;
  std::optional<UserMessage> failure;
};
ReminderQuestion BuildReminder(const std::string& path, const std::string& caption);

}  // namespace ombra
