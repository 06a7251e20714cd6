#pragma once
// Text search over the lines of a list, as the report windows, the help
// topic list and the main window's lists search: a pattern may run over the
// break between two lines, since each line is searched together with the
// line after it.

#include <optional>
#include <string>
#include <vector>

namespace ombra {

// At most this many characters of the search text make the pattern.
inline constexpr std::size_t kSearchPatternMax = 81;

// Finds the first occurrence of `search_text` in `lines`, starting at line
// `start_line`.
//   lines           the list's lines (8-bit text)
//   start_line      first line searched (0-based); outside the list finds nothing
//   search_text     the text sought; only its first kSearchPatternMax characters count
//   case_dependent  false: letters compare without regard to case
// Each line is searched with its leading blanks removed, followed by one blank
// and the next line (likewise trimmed), so a pattern that runs over a line
// break is found. Returns the line that holds the first character of the
// match, or nothing (always nothing for an empty pattern).
std::optional<int> FindInLines(const std::vector<std::string>& lines, int start_line, const std::string& search_text,
                               bool case_dependent);

}  // namespace ombra
