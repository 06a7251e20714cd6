#pragma once
// The measurement records as the program joins them to the main window: the
// record dialog with the seven station lists, the measurement report and the
// "&Measurement Data" commands ("&View/Edit...", "&Save Data",
// "&Load Data...", "&Clear all Data..."), with the menu states and DataSaved
// they change. Made once at start-up, after the main window.

#include <functional>
#include <optional>
#include <string>

#include "measure/meas_record.h"
#include "measure/measurement_data.h"
#include "reports/report_window.h"

namespace ombra {

class MainWindow;
class MeasReportWindow;
class Os;
class RecordDialog;
class SearchTextDialog;
class Ui;

class MainWindowData {
 public:
  MainWindowData(MainWindow& window, Ui& ui, Os& os, SearchTextDialog& search_dialog);
  ~MainWindowData();
  MainWindowData(const MainWindowData&) = delete;
  MainWindowData& operator=(const MainWindowData&) = delete;

  RecordDialog& Dialog() { return *record_dialog_; }
  MeasReportWindow& Report() { return *report_; }
  MeasurementData& Commands() { return commands_; }
  StationLists& Lists() { return lists_; }
  // Work folder, search dialog and print heading for every report window.
  const ReportEnv& Reports() const { return report_env_; }

  // What the other windows supply, when they exist; each may stay empty.
  std::function<std::optional<double>()> shown_image_time;  // the image window's image
  std::function<int()> image_window_width;
  std::function<void()> repaint_records;   // image window markers, a visible plot window (record, load)
  std::function<void()> data_cleared;      // plot window and observation-time control

 private:
  void EnableDataCommands(bool enabled);

  MainWindow& window_;
  ReportEnv report_env_;
  StationLists lists_;
  MeasurementData commands_;
  RecordDialog* record_dialog_ = nullptr;
  MeasReportWindow* report_ = nullptr;
};

}  // namespace ombra
