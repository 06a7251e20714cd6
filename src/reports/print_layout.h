#pragma once
// Where the parts of a printed listing go. Every printed list of the program
// (reports, image lists, help topics) starts with the same heading: the date,
// time and laboratory table, then the students' names; then one or more title
// lines two lines apart, then the lines of the list, one per line height,
// onto as many pages as they need. Positions are in printer pixels.

#include <array>
#include <string>
#include <vector>

namespace ombra {

// What the heading of a printed page shows.
struct PrintHeading {
  std::string date_time;             // now, in the program's short date and long time format: "2004/06/08 14:05:09"
  std::array<std::string, 4> names;  // Name1 ... Name4 of the login record
  std::string lab_table_number;      // the LabTableNumber option; empty when not recorded
};

// The print job's title: "KOVA Transit Exercise - " + Name1.
std::string PrintJobTitle(const PrintHeading& heading);

// The heading's lines, top down: date and time with the laboratory table
// ("(Not Recorded)" when empty), then Name1 and every further non-empty name.
std::vector<std::string> PrintHeadingLines(const PrintHeading& heading);

struct PrintPosition {
  int page = 0;  // 0: the first page
  int y = 0;     // top of the text, printer pixels from the top of the page
};

struct ListingLayout {
  int heading_x = 0;                 // left edge L: 0 in portrait, 50 in landscape
  int text_x = 0;                    // titles and lines: L + 50
  std::vector<int> heading_y;        // one per heading line, on the first page
  std::vector<int> title_y;          // one per title line, on the first page
  std::vector<PrintPosition> lines;  // one per line of the list
  int page_count = 1;
};

// Lays out a listing.
//   line_height_px      h: the printed height of "Text"
//   page_height_px      printable height of a page
//   heading_line_count  lines of PrintHeadingLines (date line and names, at least 2)
//   title_count         title lines (the window caption, and for some lists a title)
//   line_count          lines of the list
//   landscape           the page's orientation
// The date line stands at 0, the names at 2h, 3h, ...; with c the y of the
// last name, the titles go to c + 2h, c + 4h, ... and the list starts two
// line heights below the last title. Before each line of the list, a line
// that would pass the page's bottom starts a new page at y = h; the heading is
// not repeated and pages are not numbered.
ListingLayout LayOutListing(int line_height_px, int page_height_px, int heading_line_count, int title_count,
                            int line_count, bool landscape);

}  // namespace ombra
