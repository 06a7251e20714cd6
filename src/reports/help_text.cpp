/*
 * Turns the installation's help files into data and keeps widgets out of it. ParseHelpList builds
 * the topic list, and FindHelpTopic with LayOutHelpPage cut one topic out of a help text and pad
 * it for display. The load, read and reminder functions read a whole file under a size cap and
 * turn a failure into a UserMessage for the caller to show. HelpHistory holds the help window's
 * trail for Back.
 */
#include "reports/help_text.h"

#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr std::size_t kReminderLineMax = 255;
constexpr std::size_t kReminderTextMax = 1023;

// Only spaces are removed, not tabs: "  Zoom " gives "Zoom", and an all-blank text gives "".
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Cut(std::string text, std::size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

// Keeps a separator from opening the list or following another one; "end" directly followed by
// "begin" gives a single blank.
void AddBlankUnlessAfterOne(std::vector<HelpEntry>& entries) {
  if (!entries.empty() && !entries.back().IsBlank()) entries.push_back({});
}

}  // namespace

// Any index outside the list, including the -1 from FindTopic, gives null, so
// GetEntry(FindTopic(...)) needs no extra check.
const HelpEntry* HelpList::GetEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[static_cast<std::size_t>(index)];
}

int HelpList::FindTopic(const std::string& text, int start, bool case_dependent) const {
  // Both sides are trimmed, so the indented title "    Zoom" matches "zoom " when case is ignored.
  const auto key = [case_dependent](const std::string& s) { return case_dependent ? Trimmed(s) : LowerCase(Trimmed(s)); };
  const std::string sought = key(text);
  if (sought.empty()) return -1;
  // A negative start searches from the first entry.
  for (int i = std::max(start, 0); i < static_cast<int>(Entries.size()); ++i) {
    if (key(Entries[static_cast<std::size_t>(i)].Title) == sought) return i;
  }
  return -1;
}

void HelpHistory::Add(const HelpEntry& topic) {
  // Only titles are compared, so opening the topic already shown (a double-click on its own name)
  // adds nothing.
  if (topics_.empty() || topics_.back().Title != topic.Title) topics_.push_back(topic);
}

std::optional<HelpEntry> HelpHistory::TakeBack() {
  if (!CanGoBack()) return std::nullopt;
  // The last entry is the topic on screen, and it is kept. For example, [A, B, C] with C shown
  // returns B and leaves [A, C], so the next Back gives A.
  const auto before_last = topics_.end() - 2;
  HelpEntry topic = *before_last;
  topics_.erase(before_last);
  return topic;
}

HelpList ParseHelpList(const std::string& text) {
  HelpList list;
  std::string indent;
  for (const std::string& full_line : SplitLines(text)) {
    // The 80-character cut is made before the fields are taken, so a field running past column 80
    // is shortened or lost.
    std::string line = Cut(full_line, kHelpListLineMax);
    const std::string title = Cut(NextQuotedField(line, ' '), kHelpTitleMax);
    const std::string file_name = Cut(NextQuotedField(line, ' '), kHelpFileNameMax);
    if (Trimmed(title).empty() || Trimmed(file_name).empty()) continue;  // blank or incomplete: names no topic
    // Only the keyword test ignores case ("BEGIN", "End"). Ordinary file names keep their case for
    // FindFileIgnoringCase.
    const std::string keyword = LowerCase(file_name);
    if (keyword == "begin") {
      AddBlankUnlessAfterOne(list.Entries);
      // A heading is shown between dashes at the current depth: title "Tools" under one heading
      // becomes "  -Tools-". Its file name is stored as "begin", so IsHeading recognises it.
      list.Entries.push_back({Cut(indent + "-" + title + "-", kHelpTitleMax), "begin"});
      indent += "  ";
    } else if (keyword == "end") {
      // An "end" without a matching "begin" leaves the indent at zero instead of shrinking below
      // it.
      indent.resize(indent.size() >= 2 ? indent.size() - 2 : 0);
      AddBlankUnlessAfterOne(list.Entries);
    } else {
      list.Entries.push_back({Cut(indent + title, kHelpTitleMax), file_name});
    }
  }
  return list;
}

HelpListLoad LoadHelpList(const std::string& path) {
  const FileContents read = ReadWholeFile(path, kMaxHelpListBytes);
  if (!read.result.ok()) {
    return {nullptr,
            UserMessage{"Cannot Access Help List.\r\nFile Name: " + path + "\r\n\r\n" +
                            ReadFailureText(read.result, kMaxHelpListBytes, "a help topic list"),
                        "File Error", MsgIcon::Warning, MsgButtons::Ok}};
  }
  // The list is shared, so the dialog, the window and the caller all see the same SelectedIndex.
  return {std::make_shared<HelpList>(ParseHelpList(read.bytes)), std::nullopt};
}

std::optional<std::vector<std::string>> FindHelpTopic(const std::string& text, const std::string& title) {
  const std::vector<std::string> lines = SplitLines(text);
  std::size_t first = 0;
  // Only a text whose first line starts with '*' holds several topics; any other text is one topic
  // as a whole.
  if (!lines.empty() && !lines[0].empty() && lines[0][0] == '*') {
    const std::string sought = LowerCase(title);
    std::size_t heading = 0;
    while (heading < lines.size()) {
      const std::string lower = LowerCase(lines[heading]);
      // The title is matched as a substring on any line holding a '*', and the first such line
      // wins. "Zoom" therefore also matches "*Zoom In*", and the first line itself may match.
      if (lower.find('*') != std::string::npos && lower.find(sought) != std::string::npos) break;
      ++heading;
    }
    if (heading == lines.size()) return std::nullopt;
    first = heading + 1;
  }
  std::vector<std::string> topic;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A line that both starts and ends with '*' ends the topic; a lone "*" does too.
    if (!line.empty() && line.front() == '*' && line.back() == '*') break;  // the next topic's heading
    topic.push_back(line);
  }
  return topic;
}

HelpPage LayOutHelpPage(const std::vector<std::string>& topic_lines) {
  HelpPage page;
  // The blank first line shifts every text line down by one row, so row numbers here equal rows in
  // the window's list.
  page.lines.push_back(" ");
  for (const std::string& line : topic_lines) {
    if (page.related_topics_line < 0 && UpperCase(line).find("RELATED TOPICS") != std::string::npos) {
      // Recorded before the line is added, so it is that line's row, or the row of its first
      // wrapped piece.
      page.related_topics_line = static_cast<int>(page.lines.size());
    }
    // A line of exactly 72 characters is kept whole; only longer ones go through LineWrapper.
    if (line.size() <= kHelpWrapWidth) {
      page.lines.push_back("  " + line + "  ");
      continue;
    }
    LineWrapper wrapper(line, static_cast<std::uint16_t>(kHelpWrapWidth));
    while (!wrapper.Done()) page.lines.push_back("  " + wrapper.NextWrappedLine() + "  ");
  }
  page.lines.push_back(" ");
  return page;
}

HelpFileRead ReadHelpFile(const std::string& path) {
  FileContents read = ReadWholeFile(path, kMaxHelpTextBytes);
  if (!read.result.ok()) {
    return {std::nullopt, UserMessage{"Cannot Access Help File " + path + "\r\n\r\n" +
                                          ReadFailureText(read.result, kMaxHelpTextBytes, "a help text"),
                                      "Help Not Available", MsgIcon::Warning, MsgButtons::Ok}};
  }
  return {std::move(read.bytes), std::nullopt};
}

UserMessage HelpTopicMissingMessage(const std::string& title, const std::string& caption) {
  return {"Help Topic: " + title + "\r\n\r\nHelp on this topic is not available at this time.", caption,
          MsgIcon::Information, MsgButtons::Ok};
}

ReminderQuestion BuildReminder(const std::string& path, const std::string& caption) {
  const FileContents read = ReadWholeFile(path, kMaxReminderBytes);
  if (!read.result.ok()) {
    return {std::nullopt, UserMessage{"Cannot Access Reminder File!\r\nFile Name: " + path + "\r\n\r\n" +
                                          ReadFailureText(read.result, kMaxReminderBytes, "a reminder"),
                                      "File Error!", MsgIcon::Stop, MsgButtons::Ok}};
  }
  std::string text;
  // Each line is cut to 255 characters and ended with CR LF. The whole text is then cut to 1023
  // characters, which can split a line, and the OK/Cancel question follows on a new line.
  for (const std::string& line : SplitLines(read.bytes)) text += Cut(line, kReminderLineMax) + "\r\n";
  text = Cut(text, kReminderTextMax);
  text += "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.";
  return {UserMessage{text, caption, MsgIcon::Stop, MsgButtons::OkCancel}, std::nullopt};
}

}  // namespace ombra
