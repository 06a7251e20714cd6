/*
 * A report window for the measurement lists. It shows the report, deletes single records with one
 * level of undo, saves the data for reload and writes the CSV file. BuildReport rebuilds both the
 * lines and the block map, and every change goes through it, so KindOfLine reads line numbers that
 * match the screen. ReloadSaved mirrors the data's saved flag while the window is open and is
 * handed back on close; MarkUnsaved clears both.
 */
#include "measure/meas_report_window.h"

#include <QAction>
#include <QListWidget>

#include "foundation/file_io.h"
#include "reports/save_pattern.h"

namespace ombra {
namespace {

UserMessage InfoMessage(const char* text, const char* caption) {
  return {text, caption, MsgIcon::Information, MsgButtons::Ok};
}

UserMessage RunSpreadsheetQuestion() {
  return {"Do you want to run the Spreadsheet program now?\r\n"
          "(If not, you can run it later from \"Analysis\" on the Main Menu.)",
          "Run Spreadsheet Now?", MsgIcon::Question, MsgButtons::YesNo};
}

}  // namespace

MeasReportWindow::MeasReportWindow(const ReportEnv& env, MeasReportEnv data, QWidget* parent)
    : ReportWindow(env, parent), data_(std::move(data)) {
  setObjectName("measReportWindow");
  SetCaption(PlanetName(data_.planet_code()) + " Transit Measurements");
  save_for_reload_action_->setVisible(true);
  save_for_reload_separator_->setVisible(true);
  save_as_spreadsheet_action_->setEnabled(true);
  // Records are deleted, never edited.
  edit_selected_line_action_->setEnabled(false);
  popup_edit_action_->setEnabled(false);
  SpreadsheetSaveRequest.title = "Save Report in .CSV File for Spreadsheet?";
  ReportName = "TRANSIT_MEAS";
}

void MeasReportWindow::BuildReport() {
  const std::uint8_t planet = data_.planet_code();
  SetCaption(PlanetName(planet) + " Transit Measurements");
  report_ = BuildMeasReport(data_.lists, planet);
  ReportName = PlanetName(planet) + "_MEAS";
  ClearLines();
  for (const std::string& line : report_.lines) AddLine(line);
}

void MeasReportWindow::ListsChanged() {
  if (!isVisible()) return;  // built on its next showing
  // The row selected before the rebuild is selected again, if it still exists.
  const std::int32_t selected = lines_list_->currentRow();
  BuildReport();
  MarkUnsaved();
  SelectLine(selected);
}

void MeasReportWindow::PrepareToShow() {
  BuildReport();
  // The window starts from the data's saved flag, read after the report is built.
  ReloadSaved = data_.data_saved();
  ReportWindow::PrepareToShow();
}

void MeasReportWindow::OnClose() {
  // On close, the window's flag is handed back to the data.
  data_.set_data_saved(ReloadSaved);
  ReportWindow::OnClose();
}

void MeasReportWindow::OnSaveForReload() {
  data_.save_data();
  // ReloadSaved takes whatever flag save_data left in the data.
  ReloadSaved = data_.data_saved();
}

void MeasReportWindow::MarkUnsaved() {
  ReloadSaved = false;
  data_.set_data_saved(false);
  save_for_reload_action_->setChecked(false);
}

void MeasReportWindow::SetUndoEnabled(bool enabled) {
  undo_edit_delete_action_->setEnabled(enabled);
  popup_undo_action_->setEnabled(enabled);
}

void MeasReportWindow::SelectLine(std::int32_t line) {
  if (line < 0 || line >= lines_list_->count()) return;
  lines_list_->setCurrentRow(line);
  lines_list_->scrollToItem(lines_list_->item(line));
  SelectedLine = line;
}

void MeasReportWindow::OnDeleteSelectedLine() {
  // A current row that is not selected counts as -1, which KindOfLine calls Outside.
  const std::int32_t line = lines_list_->currentItem() != nullptr && lines_list_->currentItem()->isSelected()
                                ? lines_list_->currentRow()
                                : -1;
  ReportRecordAt at;
  switch (KindOfLine(report_, line, &at)) {
    case ReportLineKind::Outside:
      ui().ShowMessage(InfoMessage("Select a data record to delete!", "No Record Selected!"));
      return;
    case ReportLineKind::Header:
      ui().ShowMessage(InfoMessage("Header information cannot be deleted!", "Select a Data Record!"));
      return;
    case ReportLineKind::Record: break;
  }
  MeasList& list = data_.lists.Station(at.station);
  // GetAt also moves the list's cursor to this record, which is the one DeleteCurrent removes
  // below.
  const MeasRecord* record = list.GetAt(at.index);
  if (record == nullptr) return;  // the lists changed under a report not rebuilt yet
  undo_station_ = at.station;
  undo_index_ = at.index;
  undo_line_ = line;
  // The record, its index and its line are kept for a single undo; a later delete replaces them.
  undo_record_ = *record;
  list.DeleteCurrent();
  undo_is_delete_ = true;
  MarkUnsaved();
  SetUndoEnabled(true);
  BuildReport();
  // Selects the line above; for a block's first record, that is the column-title line.
  SelectLine(line - 1);
}

void MeasReportWindow::OnUndoEditDelete() {
  // Uses the station saved by the last delete; undo is enabled only after one.
  MeasList& list = data_.lists.Station(undo_station_);
  if (undo_is_delete_) {
    // From the record before its old place, so among equal times it returns there.
    if (undo_index_ > 0) list.GetAt(undo_index_ - 1);
    else list.Reset();
    list.Insert(undo_record_);
  } else if (MeasRecord* record = list.GetAt(undo_index_)) {
    *record = undo_record_;
  }
  undo_is_delete_ = false;
  MarkUnsaved();
  SetUndoEnabled(false);
  BuildReport();
  SelectLine(undo_line_);
}

void MeasReportWindow::OnSaveAsSpreadsheet() {
  // Defaults are set once: the work folder, and ReportName plus .CSV, such as Venus_MEAS.CSV.
  if (ReportFolder.empty()) ReportFolder = env().work_folder();
  if (CsvFileName.empty()) CsvFileName = ReportName + ".CSV";
  FileDialogRequest request = SpreadsheetSaveRequest;
  request.folder = ReportFolder;
  request.file_name = CsvFileName;
  const std::vector<std::string> lines =
      MeasCsvLines(data_.lists, data_.planet_code(), data_.login(), data_.now());
  const SaveOutcome saved =
      SaveWithDialog(ui(), request, {"Spreadsheet File (.CSV) Written to ", "CSV File Written"}, CrLfText(lines));
  OutputDone = saved.written;
  if (!saved.path) return;  // cancelled: nothing written, nothing to run
  // The chosen folder and name become the next defaults, even when the write failed.
  ReportFolder = FolderOf(*saved.path);
  CsvFileName = NameOf(*saved.path);
  if (saved.written && data_.spreadsheet_file_written) data_.spreadsheet_file_written(ReportFolder, CsvFileName);
  // Asked only after a successful write with the spreadsheet enabled; the program runs only on Yes
  // and only when a run hook exists.
  if (saved.written && data_.spreadsheet_enabled && data_.spreadsheet_enabled() &&
      ui().ShowMessage(RunSpreadsheetQuestion()) == MsgAnswer::Yes && data_.run_spreadsheet) {
    data_.run_spreadsheet();
  }
}

}  // namespace ombra
