/*
 * Searches the lines two at a time, folding ASCII letters when case does not matter, and reports
 * which of the two lines the match starts in.
 */
#include "reports/report_search.h"

#include <algorithm>

namespace ombra {
namespace {

// Letters folded to lower case (ASCII) unless the search is case dependent.
std::string Folded(std::string text, bool case_dependent) {
  if (!case_dependent) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
  }
  return text;
}

std::string WithoutLeadingBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

std::optional<int> FindInLines(const std::vector<std::string>& lines, int start_line, const std::string& search_text,
                               bool case_dependent) {
  const std::string pattern = Folded(search_text.substr(0, kSearchPatternMax), case_dependent);
  // A start past the last line leaves the loop unrun, so it finds nothing as well.
  if (pattern.empty() || start_line < 0) return std::nullopt;
  const int last = static_cast<int>(lines.size()) - 1;
  for (int i = start_line; i <= last; ++i) {
    std::string window = Folded(WithoutLeadingBlanks(lines[i]), case_dependent);
    const std::size_t first_part = window.size();
    if (i < last) window += " " + Folded(WithoutLeadingBlanks(lines[i + 1]), case_dependent);
    const std::size_t at = window.find(pattern);
    // Example: lines "  ABC" and "DEF" give the window "ABC DEF"; "C D" starts at 2, inside the
    // first part of length 3, so it is line i, while " DEF" starts at 3, on the joining blank, and
    // counts as line i + 1.
    if (at != std::string::npos) return at < first_part ? i : i + 1;
    // The window starting at the next-to-last line already covered the last line.
    if (i + 1 == last) break;
  }
  return std::nullopt;
}

}  // namespace ombra
