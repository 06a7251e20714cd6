#pragma once
// The report windows of the analysis: their lines are built by the
// analysis, so they neither search nor edit nor save data for reloading.

#include "reports/report_window.h"

namespace ombra {

class AnalysisReportWindow : public ReportWindow {
  Q_OBJECT

 public:
  explicit AnalysisReportWindow(const ReportEnv& env, QWidget* parent = nullptr);

  // Empties the list and adds `lines`.
  void SetLines(const std::vector<std::string>& lines);
};

}  // namespace ombra
