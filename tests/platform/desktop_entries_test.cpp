/*
 * Checks two desktop-configuration parsers. DefaultApplications picks the applications listed for
 * a MIME type from mimeapps text. ParseDesktopEntry reads an entry's program and MIME types, or
 * gives no entry.
 */
#include "platform/desktop_entries.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(DesktopEntries, DefaultApplicationsComeFromTheirSectionOnly) {
  // The csv line has blanks around '=', a trailing ';' and a CR LF end, and all three must be
  // stripped; the Added Associations line must be ignored.
  const std::string mimeapps =
      "[Added Associations]\n"
      "text/csv=added.desktop;\n"
      "[Default Applications]\n"
      "# a comment\n"
      "text/plain=vim.desktop\n"
      "text/csv = libreoffice-calc.desktop;gnumeric.desktop;\r\n";
  EXPECT_EQ(DefaultApplications(mimeapps, "text/csv"),
            (std::vector<std::string>{"libreoffice-calc.desktop", "gnumeric.desktop"}));
  EXPECT_EQ(DefaultApplications(mimeapps, "text/plain"), std::vector<std::string>{"vim.desktop"});
  EXPECT_TRUE(DefaultApplications(mimeapps, "application/pdf").empty());
  // A line that comes before any section header counts for nothing.
  EXPECT_TRUE(DefaultApplications("text/csv=x.desktop\n", "text/csv").empty());
}

TEST(DesktopEntries, EntryGivesItsProgramAndTypes) {
  struct Case {
    std::string text;
    std::optional<std::string> program;
  } cases[] = {
      {"[Desktop Entry]\nName=Gnumeric\nExec=gnumeric %U\nMimeType=text/csv;text/x-csv;\n", "gnumeric"},
      {"[Desktop Entry]\nExec=\"/opt/My Office/calc\" --csv %f\n", "/opt/My Office/calc"},
      {"[Desktop Entry]\nExec=calc\n[Desktop Action new]\nExec=other\n", "calc"},
      {"[Desktop Action new]\nExec=other\n", std::nullopt},
      {"[Desktop Entry]\nHidden=true\nExec=calc\n", std::nullopt},
      {"[Desktop Entry]\nExec=   \n", std::nullopt},
  };
  // The program is the Exec command's first word, and a quoted path keeps its blanks. Only the
  // [Desktop Entry] section counts. A hidden entry or a blank Exec gives no entry.
  for (const Case& c : cases) {
    const std::optional<DesktopEntry> entry = ParseDesktopEntry(c.text);
    EXPECT_EQ(entry ? std::optional<std::string>(entry->program) : std::nullopt, c.program) << c.text;
  }
  EXPECT_EQ(ParseDesktopEntry(cases[0].text)->mime_types, (std::vector<std::string>{"text/csv", "text/x-csv"}));
  // Extensions match without regard to case.
  EXPECT_EQ(SpreadsheetMimeType(".CSV"), "text/csv");
  EXPECT_EQ(SpreadsheetMimeType(".dat"), std::nullopt);
}

}  // namespace
}  // namespace ombra
