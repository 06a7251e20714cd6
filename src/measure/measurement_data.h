#pragma once
// MeasurementData: the main window's "&Measurement Data" commands on the
// seven station lists: "&Save Data" to a data file, "&Load Data..." (merging
// or replacing), "&Clear all Data..." and "&View/Edit..." (the measurement
// report). It remembers the names and folders of the last save and load.

#include <cstdint>
#include <functional>
#include <string>

#include "measure/meas_record.h"
#include "platform/ui.h"

namespace ombra {

class MeasReportWindow;

struct MeasurementDataEnv {
  Ui& ui;
  StationLists& lists;
  std::function<std::string()> work_folder;  // ends in '/'
  std::function<std::uint8_t()> planet_code;
  std::function<bool()> data_saved;          // the main window's DataSaved
  std::function<void(bool)> set_data_saved;
  // "&View/Edit...", "&Save Data", "&Clear all Data..." and the Analysis menu together.
  std::function<void(bool)> enable_data_commands;
  std::function<void()> reset_fits;          // the fitted tracks follow the lists
  // All data erased: the plot window returns to the solar disk, the
  // observation-time control hears that the data changed.
  std::function<void()> data_cleared;
  // A file's records went in: the windows that draw the records redraw them.
  std::function<void()> data_loaded;
};

class MeasurementData {
 public:
  explicit MeasurementData(MeasurementDataEnv env) : env_(std::move(env)) {}

  // The report "&View/Edit..." shows; set once both exist.
  void SetReport(MeasReportWindow* report) { report_ = report; }

  // True when the file was written.
  bool OnSaveData();
  void OnLoadData();
  void OnClearAllData();
  void OnViewEditData();
  // A record went in or the record dialog was cancelled with data present.
  void OnListsChanged();

  // The remembered names and folders (empty until the first save or load).
  const std::string& SaveFolder() const { return save_folder_; }
  const std::string& SaveName() const { return save_name_; }
  const std::string& LoadFolder() const { return load_folder_; }
  const std::string& LoadName() const { return load_name_; }

 private:
  std::string DefaultName() const;
  // An open report is closed and shown again, so it is rebuilt from the lists.
  void ShowReportAfresh();

  MeasurementDataEnv env_;
  MeasReportWindow* report_ = nullptr;
  std::string save_folder_, save_name_, load_folder_, load_name_;
  std::string save_title_ = "Save Solar Rotation Measurement Data";
};

}  // namespace ombra
