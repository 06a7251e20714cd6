/*
 * Prints a listing by measuring the fixed-pitch font on the printer's own painter and asking
 * LayOutListing for every position in printer pixels. It then draws the heading and title lines on
 * the first page and the list's lines page by page. Layout and drawing use the same font metrics,
 * so the line height used for page breaks is the one drawn.
 */
#include "reports/listing_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/qt_text.h"

namespace ombra {
namespace {

QFont ListingFont() {
  QFont font("Courier", 10);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

bool PrintListing(QPrinter& printer, const PrintHeading& heading, const std::vector<std::string>& titles,
                  const std::vector<std::string>& lines) {
  printer.setDocName(ToQString(PrintJobTitle(heading)));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(ListingFont());
  const QFontMetrics metrics = painter.fontMetrics();
  // h is the height of a text line ("Text"). Positions are tops of text;
  // QPainter writes on the baseline.
  const auto write = [&](int x, int y, const std::string& text) {
    // Adding the ascent turns a top-of-text position into the baseline drawText expects; without
    // it every line would rise by its ascent and the first would be clipped at the page top.
    painter.drawText(x, y + metrics.ascent(), ToQString(text));
  };

  const std::vector<std::string> heading_lines = PrintHeadingLines(heading);
  const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  const ListingLayout layout =
      LayOutListing(metrics.height(), printer.height(), static_cast<int>(heading_lines.size()),
                    static_cast<int>(titles.size()), static_cast<int>(lines.size()), landscape);

  for (std::size_t i = 0; i < heading_lines.size(); ++i) write(layout.heading_x, layout.heading_y[i], heading_lines[i]);
  for (std::size_t i = 0; i < titles.size(); ++i) write(layout.text_x, layout.title_y[i], titles[i]);
  int page = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Layout pages rise one at a time, so each change of page needs exactly one newPage.
    if (layout.lines[i].page != page) {
      printer.newPage();
      page = layout.lines[i].page;
    }
    write(layout.text_x, layout.lines[i].y, lines[i]);
  }
  return painter.end();
}

}  // namespace ombra
