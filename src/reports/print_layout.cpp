/*
 * Computes the heading texts and every printed position of a listing without drawing anything, so
 * the geometry follows from plain numbers.
 */
#include "reports/print_layout.h"

namespace ombra {
namespace {

constexpr int kLandscapeLeftEdgePx = 50;
constexpr int kTextIndentPx = 50;

}  // namespace

std::string PrintJobTitle(const PrintHeading& heading) { return "KOVA Transit Exercise - " + heading.names[0]; }

std::vector<std::string> PrintHeadingLines(const PrintHeading& heading) {
  const std::string table = heading.lab_table_number.empty() ? "(Not Recorded)" : heading.lab_table_number;
  std::vector<std::string> lines = {heading.date_time + "     Laboratory Table Number " + table, heading.names[0]};
  for (std::size_t i = 1; i < heading.names.size(); ++i) {
    if (!heading.names[i].empty()) lines.push_back(heading.names[i]);
  }
  return lines;
}

ListingLayout LayOutListing(int line_height_px, int page_height_px, int heading_line_count, int title_count,
                            int line_count, bool landscape) {
  const int h = line_height_px;
  ListingLayout layout;
  layout.heading_x = landscape ? kLandscapeLeftEdgePx : 0;
  layout.text_x = layout.heading_x + kTextIndentPx;

  int y = 0;
  for (int i = 0; i < heading_line_count; ++i) {
    // Example with h = 40 and three heading lines: y = 0, 80, 120, leaving a blank line after the
    // date line; with no heading lines y stays 0 and the first title lands at 2h.
    y = i == 0 ? 0 : (i + 1) * h;
    layout.heading_y.push_back(y);
  }
  for (int i = 0; i < title_count; ++i) {
    y += 2 * h;
    layout.title_y.push_back(y);
  }
  y += 2 * h;

  int page = 0;
  for (int i = 0; i < line_count; ++i) {
    // A line fits while its bottom reaches at most the page height: with h = 40 and a 1000-pixel
    // page, y = 960 still fits, while y = 1000 goes to the next page at y = 40.
    if (y + h > page_height_px) {
      ++page;
      y = h;
    }
    layout.lines.push_back({page, y});
    y += h;
  }
  layout.page_count = page + 1;
  return layout;
}

}  // namespace ombra
