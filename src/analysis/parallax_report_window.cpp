/*
 * Names the parallax report window and moves it to the screen's top-right corner whenever it is
 * prepared to show or becomes active.
 */
#include "analysis/parallax_report_window.h"

#include <QEvent>

namespace ombra {

ParallaxReportWindow::ParallaxReportWindow(const ReportEnv& env, QWidget* parent) : AnalysisReportWindow(env, parent) {
  setObjectName("parallaxReportWindow");
  SetCaption("Transit Measurements Analysis Report");
  ReportName = "MeasRpt";
  TextFileName = "MeasRpt.TXT";
}

// Uses the frame width so the border, too, ends at the screen's right edge.
void ParallaxReportWindow::MoveToTopRight() { move(ui().Screen().width - frameGeometry().width(), 0); }

void ParallaxReportWindow::PrepareToShow() {
  ReportWindow::PrepareToShow();
  MoveToTopRight();
}

void ParallaxReportWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MoveToTopRight();
  ReportWindow::changeEvent(event);
}

}  // namespace ombra
