#pragma once
// "Select Observation Time": a scroll bar of minutes over the eight hours
// from the earliest measurement, with the date and a clock. Moving it
// reads every fitted track off at the new moment (the plot's markers
// follow); OK keeps the moment and shows the parallax report.

#include <QDialog>
#include <functional>
#include <memory>

#include "analysis/parallax.h"
#include "analysis/parallax_report_window.h"
#include "app/exercise.h"
#include "platform/ui.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace ombra {

class ClockDisplay;

// What the window needs from the plot window.
struct ObservationTimeHooks {
  std::function<double()> earliest_time;  // serial date-time of the earliest measurement
  std::function<void()> repaint_plot;     // the observation markers follow the moment
};

class ObservationTimeWindow : public QDialog {
  Q_OBJECT

 public:
  // exercise: the dataset in use; fits: the station fits, read off here;
  // analysis: the observation record (set on OK) and the pairs.
  ObservationTimeWindow(Ui& ui, const ReportEnv& report_env, const ExerciseState& exercise, StationFitTable& fits,
                        ParallaxAnalysis& analysis, ObservationTimeHooks hooks, QWidget* parent = nullptr);
  ~ObservationTimeWindow() override;

  // The measurement data were cleared: the next showing starts again at
  // the earliest measurement.
  void DataCleared() { needs_init_ = true; }
  // Reads every fitted track off at the chosen moment (also after each fit run).
  void EvaluateAtObservation();
  // Builds the parallax report at the chosen moment and shows it.
  void BuildParallaxReport();
  ParallaxReportWindow& ParallaxReport() { return *report_; }
  const DateRec& Moment() const { return moment_; }

  void OnScrollChange();
  void OnOk();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateTimeDisplay();

  Ui& ui_;
  const ExerciseState& exercise_;
  StationFitTable& fits_;
  ParallaxAnalysis& analysis_;
  ObservationTimeHooks hooks_;

  DateRec moment_;  // the chosen moment, UT
  double base_serial_ = 0;  // the moment at scroll position 0
  bool needs_init_ = true;

  QLabel* ut_label_;
  ClockDisplay* ut_clock_;
  QLabel* date_panel_;
  QScrollBar* time_scroll_bar_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
  std::unique_ptr<ParallaxReportWindow> report_;  // a window of its own, kept for the run
};

}  // namespace ombra
