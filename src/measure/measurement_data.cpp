/*
 * Carries out the main window's save, load, clear and view commands on the station lists, reaching
 * the user only through env_.ui and the rest of the program only through the env_ callbacks. Save
 * and load each remember the folder and name they last used, and each falls back on the other's
 * before the work folder and the default name. Loading and clearing end by reshowing an open
 * report so that it lists the records now present, while OnListsChanged passes single-record
 * changes to the report. OnSaveData returns whether a file was written, so clearing can refuse to
 * erase data that did not reach a file.
 */
#include "measure/measurement_data.h"

#include "foundation/file_io.h"
#include "measure/meas_data_file.h"
#include "measure/meas_report.h"
#include "measure/meas_report_window.h"
#include "reports/save_pattern.h"

namespace ombra {
namespace {

UserMessage Info(std::string text, const char* caption) {
  return {std::move(text), caption, MsgIcon::Information, MsgButtons::Ok};
}

// The first non-empty text.
const std::string& FirstOf(const std::string& a, const std::string& b, const std::string& c) {
  // Empty strings are skipped in order, so a save before any save of its own offers the last
  // load's folder, and with neither it offers the work folder.
  return !a.empty() ? a : !b.empty() ? b : c;
}

}  // namespace

std::string MeasurementData::DefaultName() const {
  // The planet's name leads a fixed suffix, so each planet's data gets its own default file name.
  return PlanetName(env_.planet_code()) + "_TRNSIT_DATA.DAT";
}

bool MeasurementData::OnSaveData() {
  FileDialogRequest request;
  request.title = save_title_;
  request.folder = FirstOf(save_folder_, load_folder_, env_.work_folder());
  request.file_name = FirstOf(save_name_, load_name_, DefaultName());
  request.filter = "Solar Rotation Data Files|*.DAT";
  request.default_ext = "*.DAT";
  const SaveOutcome saved = SaveWithDialog(env_.ui, request, {"Measurement Data Written to ", "Data File Written"},
                                           EncodeMeasData(env_.lists));
  // The chosen path is kept apart from whether writing succeeded, so the next dialog reopens on
  // the student's last choice either way.
  if (saved.path) {
    save_folder_ = FolderOf(*saved.path);
    save_name_ = NameOf(*saved.path);
  }
  // Only a written file marks the data saved; OnClearAllData relies on the returned value before
  // erasing.
  if (saved.written) env_.set_data_saved(true);
  return saved.written;
}

void MeasurementData::OnLoadData() {
  const std::string planet = PlanetName(env_.planet_code());
  FileDialogRequest request;
  request.title = "Load Solar Rotation Measurement Data";
  request.folder = FirstOf(load_folder_, save_folder_, env_.work_folder());
  request.file_name = FirstOf(load_name_, save_name_, DefaultName());
  request.filter = planet + " Transit Data Files (" + planet + "*.DAT)|" + planet +
                   "*.DAT|All Transit Data Files (*.DAT)|*.DAT";
  request.default_ext = "*.DAT";
  // Set before the dialog opens, so even a cancelled load changes the title of later save dialogs.
  save_title_ = "Save Measurement Data?";

  std::string path;
  // Repeats until an existing file is chosen or the dialog is cancelled; a missing file reopens
  // the dialog on that file's folder and name.
  for (;;) {
    const std::optional<std::string> chosen = env_.ui.GetOpenFileName(request);
    if (!chosen) return;
    path = UpperCaseFileName(*chosen);
    if (FileExists(path)) break;
    env_.ui.ShowMessage({"Unable to Load " + NameOf(path) + "!", "File Not Found!", MsgIcon::Stop, MsgButtons::Ok});
    request.folder = FolderOf(path);
    request.file_name = NameOf(path);
  }
  const std::string name = NameOf(path);

  bool replace = true;
  std::string done = "Measurement Data loaded from " + name + ".";
  // With empty lists nothing is asked and the file simply replaces them; otherwise Yes merges, No
  // replaces (asking again only when the data is unsaved), and Cancel stops.
  if (env_.lists.HasData()) {
    const MsgAnswer merge = env_.ui.ShowMessage({"Do you want to merge the file data with your current data?",
                                                 "Merge with current data?", MsgIcon::Question,
                                                 MsgButtons::YesNoCancel});
    if (merge == MsgAnswer::Cancel) return;
    if (merge == MsgAnswer::Yes) {
      replace = false;
      done = "Measurement Data from " + name + "\r\n merged with current data.";
    } else if (!env_.data_saved()) {
      if (env_.ui.ShowMessage({"Unsaved data will be lost!", "Are You Sure?", MsgIcon::Stop, MsgButtons::OkCancel}) !=
          MsgAnswer::Ok) {
        return;
      }
      done += "\r\n\r\nExisting data overwritten!";
    }
  }
  // Remembered before the file is read, so a load that fails still sets where the next dialog
  // opens.
  load_name_ = name;
  load_folder_ = FolderOf(path);

  // The file is read before anything is erased: a file of which nothing
  // could be read changes nothing.
  const MeasDataLoad load = LoadMeasDataFile(path);
  // A damaged file from which some records were read still goes in; its failure message then takes
  // the place of the success message.
  if (load.failure && load.data.RecordCount() == 0) {
    env_.ui.ShowMessage(*load.failure);
    return;
  }
  if (replace) env_.lists.EraseAll();
  InsertMeasData(load.data, env_.lists);
  // A damaged file's records are not the whole file: they are not saved anywhere as they now stand.
  env_.set_data_saved(replace && !load.failure);
  env_.ui.ShowMessage(load.failure ? *load.failure : Info(done, "Data File Loaded"));
  env_.enable_data_commands(true);
  ShowReportAfresh();
  env_.reset_fits();
  if (env_.data_loaded) env_.data_loaded();
}

// Answering No erases without saving; Yes saves first and stops if the save was cancelled or
// failed.
void MeasurementData::OnClearAllData() {
  if (!env_.data_saved()) {
    const MsgAnswer answer =
        env_.ui.ShowMessage({"You have not saved your measurement data!\r\n\r\nDo you want to save it now?",
                             "Data Will Be Lost!", MsgIcon::Question, MsgButtons::YesNoCancel});
    if (answer == MsgAnswer::Cancel) return;
    // Erased only once it is safe in a file.
    if (answer == MsgAnswer::Yes && !OnSaveData()) return;
  }
  env_.lists.EraseAll();
  env_.reset_fits();
  env_.enable_data_commands(false);
  if (env_.data_cleared) env_.data_cleared();
  // Empty lists count as saved, so the next load or clear does not warn about losing them.
  env_.set_data_saved(true);
  ShowReportAfresh();
  env_.ui.ShowMessage(Info("Measurement data cleared.", "Data Cleared"));
}

void MeasurementData::ShowReportAfresh() {
  // An open report must not go on listing records that are no longer there.
  if (report_ != nullptr && report_->isVisible()) {
    report_->hide();
    report_->show();
  }
}

void MeasurementData::OnViewEditData() {
  if (report_ == nullptr) return;
  // Raise and activate bring an already open report to the front after the show.
  if (report_->isVisible()) {
    // Shown again by the program: rebuilt from the lists.
    report_->hide();
  }
  report_->show();
  report_->raise();
  report_->activateWindow();
}

void MeasurementData::OnListsChanged() {
  env_.enable_data_commands(true);
  env_.set_data_saved(false);
  // The report must follow the lists record by record, or a deletion there would take the wrong
  // record.
  if (report_ != nullptr) report_->ListsChanged();
}

}  // namespace ombra
