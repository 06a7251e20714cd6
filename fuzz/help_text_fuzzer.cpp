// libFuzzer target: the input as a help topic list and as a help text. Every
// entry keeps its bounds, every topic named is looked up in the text, and
// the page built from a topic never holds a line longer than the wrap width
// with its margins.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reports/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ombra::HelpList list = ombra::ParseHelpList(text);
  for (const ombra::HelpEntry& entry : list.Entries) {
    if (entry.Title.size() > ombra::kHelpTitleMax || entry.FileName.size() > ombra::kHelpFileNameMax) abort();
    if (entry.IsBlank() != entry.Title.empty()) abort();
    // Every entry with a title is found by it (or an earlier one of the same title is).
    if (!entry.IsBlank() && list.FindTopic(entry.Title, 0, false) < 0) abort();
  }
  for (const std::string title : {std::string("Measuring"), std::string(), text.substr(0, 16)}) {
    const auto topic = ombra::FindHelpTopic(text, title);
    if (!topic) continue;
    const ombra::HelpPage page = ombra::LayOutHelpPage(*topic);
    for (const std::string& line : page.lines) {
      if (line.size() > ombra::kHelpWrapWidth + 4) abort();
    }
    if (page.related_topics_line >= static_cast<int>(page.lines.size())) abort();
  }
  return 0;
}
