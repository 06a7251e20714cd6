#pragma once
// The fit report window: the parameters of the current fits as a report,
// printed or saved as text like every report; no search and no editing.

#include <string>
#include <vector>

#include "reports/report_window.h"

namespace ombra {

class FitReportWindow : public ReportWindow {
  Q_OBJECT

 public:
  explicit FitReportWindow(const ReportEnv& env, QWidget* parent = nullptr);

  // Replaces the lines, presets the text file's name and shows the window.
  void ShowReport(const std::string& file_name, const std::vector<std::string>& lines);
};

}  // namespace ombra
