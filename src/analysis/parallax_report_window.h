#pragma once
// "Transit Measurements Analysis Report": the fitted positions at the
// observation moment and the parallax shift of every station pair. It keeps
// to the top right corner of the screen.

#include "analysis/analysis_report_window.h"

namespace ombra {

class ParallaxReportWindow : public AnalysisReportWindow {
  Q_OBJECT

 public:
  explicit ParallaxReportWindow(const ReportEnv& env, QWidget* parent = nullptr);

 protected:
  void PrepareToShow() override;
  void changeEvent(QEvent* event) override;

 private:
  void MoveToTopRight();
};

}  // namespace ombra
