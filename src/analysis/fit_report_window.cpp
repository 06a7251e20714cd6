/*
 * A report window for the fit parameters with search and the edit menu hidden; ShowReport replaces
 * the lines, presets the text file name and brings the window up restored.
 */
#include "analysis/fit_report_window.h"

#include <QAction>
#include <QMenu>

namespace ombra {

FitReportWindow::FitReportWindow(const ReportEnv& env, QWidget* parent) : ReportWindow(env, parent) {
  search_action_->setVisible(false);
  // The separator that follows Search.
  const QList<QAction*> list_entries = list_menu_->actions();
  const qsizetype search_at = list_entries.indexOf(search_action_);
  // The separator is hidden only when it directly follows Search, so no other entry is touched.
  if (search_at + 1 < list_entries.size() && list_entries[search_at + 1]->isSeparator())
    list_entries[search_at + 1]->setVisible(false);
  SetEditMenuVisible(false);
  SetCaption("Curve Fit to Transit Data");
  ReportName = "FitParms";
}

void FitReportWindow::ShowReport(const std::string& file_name, const std::vector<std::string>& lines) {
  ClearLines();
  for (const std::string& line : lines) AddLine(line);
  TextFileName = file_name;
  if (isVisible()) PrepareToShow();  // a shown window fits the new lines too
  // showNormal also restores a minimised window.
  showNormal();
  raise();
}

}  // namespace ombra
