#pragma once
// MeasReportWindow: the report of every recorded measurement, station by
// station. The student deletes a wrong record (and undoes the last deletion)
// and saves the records as text, as a CSV file for a spreadsheet, or as a
// data file to load again.

#include <cstdint>
#include <functional>
#include <string>

#include "app/login_rec.h"
#include "measure/meas_report.h"
#include "reports/report_window.h"

namespace ombra {

// What the report needs from the program around it, besides ReportEnv.
struct MeasReportEnv {
  StationLists& lists;
  std::function<std::uint8_t()> planet_code;
  std::function<bool()> data_saved;           // the main window's DataSaved
  std::function<void(bool)> set_data_saved;
  std::function<bool()> save_data;            // the main window's "&Save Data"; true when written
  std::function<LoginRec()> login;
  std::function<double()> now;                // local date and time, a serial value
  // A CSV file was written: the main window remembers it as the
  // spreadsheet's file and enables "&Spreadsheet...".
  std::function<void(const std::string& folder, const std::string& name)> spreadsheet_file_written;
  std::function<bool()> spreadsheet_enabled;  // "&Spreadsheet..." is enabled
  std::function<void()> run_spreadsheet;      // starts the spreadsheet program with that file
};

class MeasReportWindow : public ReportWindow {
  Q_OBJECT

 public:
  MeasReportWindow(const ReportEnv& env, MeasReportEnv data, QWidget* parent = nullptr);

  const MeasReport& Report() const { return report_; }
  // Rebuilds the lines from the lists.
  void BuildReport();
  // A record went in while the report is open: its lines must follow the
  // lists, or a deletion would take the wrong record.
  void ListsChanged();

  void OnClose() override;
  void OnSaveForReload() override;
  void OnSaveAsSpreadsheet() override;
  void OnDeleteSelectedLine() override;
  void OnUndoEditDelete() override;

 protected:
  void PrepareToShow() override;

 private:
  void SelectLine(std::int32_t line);
  void SetUndoEnabled(bool enabled);
  void MarkUnsaved();

  MeasReportEnv data_;
  MeasReport report_;
  // The last deletion, for undo.
  MeasRecord undo_record_;
  int undo_station_ = 0;
  std::int32_t undo_index_ = 0;
  std::int32_t undo_line_ = 0;
  bool undo_is_delete_ = false;
};

}  // namespace ombra
