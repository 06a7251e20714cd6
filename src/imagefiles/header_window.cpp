/*
 * Fills one report window from a HeaderView, making it on first use and reusing it after.
 */
#include "imagefiles/header_window.h"

namespace ombra {

void HeaderWindow::ShowHeader(const HeaderView& view) {
  if (!report_) report_ = std::make_unique<ReportWindow>(env_);
  ReportWindow& report = *report_;
  // Cleared first, so a second showing replaces the lines rather than adding to them.
  report.ClearLines();
  for (const std::string& line : view.lines) report.AddLine(line);
  report.SetCaption(view.caption);
  report.SetEditMenuVisible(view.edit_menu_visible);
  report.TextSaveRequest.filter_index = view.save_filter_index;
  report.TextFileName = view.text_file_name;
  report.showNormal();
  report.raise();
}

}  // namespace ombra
