/*
 * Hides the base report window's search, reload-saving and edit commands for analysis reports and
 * lets their lines be replaced whole.
 */
#include "analysis/analysis_report_window.h"

#include <QAction>
#include <QMenu>

namespace ombra {

AnalysisReportWindow::AnalysisReportWindow(const ReportEnv& env, QWidget* parent) : ReportWindow(env, parent) {
  // Search goes with the separator below it.
  const QList<QAction*> list_actions = list_menu_->actions();
  const qsizetype search_at = list_actions.indexOf(search_action_);
  search_action_->setVisible(false);
  // The bounds check keeps a Search that is the last action from reading past the list.
  if (search_at + 1 < list_actions.size() && list_actions[search_at + 1]->isSeparator()) {
    list_actions[search_at + 1]->setVisible(false);
  }
  save_for_reload_action_->setVisible(false);
  save_for_reload_separator_->setVisible(false);
  SetEditMenuVisible(false);
}

void AnalysisReportWindow::SetLines(const std::vector<std::string>& lines) {
  // Cleared first, so each call replaces the lines.
  ClearLines();
  for (const std::string& line : lines) AddLine(line);
}

}  // namespace ombra
