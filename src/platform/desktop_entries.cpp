/*
 * Parses freedesktop key-file text without touching the disk. A text is first cut to one group's
 * non-comment lines, then a key's first setting is looked up, and list values are split on ';'
 * with empty items dropped. DefaultApplications and ParseDesktopEntry chain these steps over a
 * whole text.
 */
#include "platform/desktop_entries.h"

#include <algorithm>

#include "foundation/text_format.h"

namespace ombra {
namespace {

// The lines of one [group] of a key file, without comments.
std::vector<std::string> GroupLines(const std::string& text, const std::string& group) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : SplitLines(text)) {
    // Every header line switches state, so a repeated group of the same name is read again, and
    // lines before the first header are dropped.
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + group + "]";
    } else if (inside && !line.empty() && line[0] != '#') {
      lines.push_back(line);
    }
  }
  return lines;
}

// The value of `key` in a group's lines (blanks around '=' allowed).
std::optional<std::string> Value(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    // Only the first '=' splits the line, so a value may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // The first matching line wins; a repeated key later in the group is ignored.
    if (name != key) continue;
    const std::size_t value = line.find_first_not_of(' ', equals + 1);
    // An empty value gives an empty string, which differs from the nullopt of a missing key.
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return std::nullopt;
}

std::vector<std::string> SemicolonList(const std::string& value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The <= bound lets the item after the last ';' through; empty items are skipped, so "a;;b;"
  // gives a and b.
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(';', start), value.size());
    if (end > start) items.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The first word of a command line; a word in double quotes may hold
// blanks, and a backslash inside quotes escapes the next character.
std::string FirstWord(const std::string& command) {
  std::string word;
  std::size_t i = command.find_first_not_of(' ');
  if (i == std::string::npos) return word;
  if (command[i] == '"') {
    for (++i; i < command.size() && command[i] != '"'; ++i) {
      // A backslash in the last position is kept as it is; an unclosed quote takes the rest of the
      // line.
      if (command[i] == '\\' && i + 1 < command.size()) ++i;
      word.push_back(command[i]);
    }
    return word;
  }
  const std::size_t end = command.find(' ', i);
  // Unquoted, the word ends at the first blank: "prog %f" gives "prog".
  return command.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

}  // namespace

std::optional<std::string> SpreadsheetMimeType(const std::string& extension) {
  // Case-folded so ".CSV" matches too.
  const std::string lower = LowerCase(extension);
  if (lower == ".csv") return "text/csv";
  if (lower == ".xls") return "application/vnd.ms-excel";
  if (lower == ".txt") return "text/plain";
  return std::nullopt;
}

std::vector<std::string> DefaultApplications(const std::string& mimeapps_text, const std::string& mime) {
  const std::optional<std::string> value = Value(GroupLines(mimeapps_text, "Default Applications"), mime);
  return value ? SemicolonList(*value) : std::vector<std::string>{};
}

std::optional<DesktopEntry> ParseDesktopEntry(const std::string& text) {
  const std::vector<std::string> lines = GroupLines(text, "Desktop Entry");
  // A missing Hidden key compares unequal, so only an exact "true" drops the entry.
  if (Value(lines, "Hidden") == "true") return std::nullopt;  // a deleted entry
  const std::optional<std::string> exec = Value(lines, "Exec");
  if (!exec) return std::nullopt;
  DesktopEntry entry;
  entry.program = FirstWord(*exec);
  // A blank Exec or an empty quoted word gives no program and is treated like a missing Exec.
  if (entry.program.empty()) return std::nullopt;
  entry.mime_types = SemicolonList(Value(lines, "MimeType").value_or(""));
  return entry;
}

}  // namespace ombra
