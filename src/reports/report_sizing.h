#pragma once
// The size a report window takes to show its lines.

namespace ombra {

struct ReportClientSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

// Client area of a report window.
//   widest_line_px   largest text width among the lines, pixels
//   tallest_line_px  largest text height among the lines, pixels
//   line_count       number of lines
//   screen_width_px  width of the screen, pixels
// The width starts at 200 and the line height at 5 pixels. Up to 21 lines the
// window shows every line and half a line more; a longer report shows 22.3
// lines and scrolls. The width leaves 80 pixels beside the widest line but
// stays 10 pixels inside the screen; the list then scrolls sideways.
// Heights are rounded to the nearest pixel, halves to even.
ReportClientSize FitReportWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px);

// Client area of the help topic list and the help window: as a report's,
// but up to 21 lines show every line and 1.3 lines more, and the width
// leaves `width_margin_px` beside the widest line (30 for the list, 20 for
// a topic).
ReportClientSize FitHelpWindow(int widest_line_px, int tallest_line_px, int line_count, int screen_width_px,
                               int width_margin_px);

}  // namespace ombra
