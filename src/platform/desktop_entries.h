#pragma once
// The desktop's file associations as freedesktop.org files write them: the
// default application of a MIME type in mimeapps.list files, and the
// MIME types and command of a desktop entry (*.desktop).

#include <optional>
#include <string>
#include <vector>

namespace ombra {

// Far above any real mimeapps.list or desktop entry.
inline constexpr std::size_t kMaxDesktopFileBytes = std::size_t{1} << 20;

// The MIME type of a file extension (".csv", any case) among those a
// spreadsheet opens; nothing for others.
std::optional<std::string> SpreadsheetMimeType(const std::string& extension);

// The desktop entry names (in order) that the [Default Applications]
// section of a mimeapps.list text gives for `mime`.
std::vector<std::string> DefaultApplications(const std::string& mimeapps_text, const std::string& mime);

struct DesktopEntry {
  std::vector<std::string> mime_types;  // MimeType= of [Desktop Entry]
  std::string program;                  // the first word of Exec=, unquoted
};
// The [Desktop Entry] group of a desktop entry text; nothing without an
// Exec= program or when the entry is deleted (Hidden=true).
std::optional<DesktopEntry> ParseDesktopEntry(const std::string& text);

}  // namespace ombra
