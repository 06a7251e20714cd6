#pragma once
// SiteListWindow ("Select a Site"): the station file's sites by name, one
// line each, to pick one for the site dialog, or to delete one. Made for one
// use by the site dialog, shown or not.

#include <functional>
#include <string>

#include "config/station_file.h"
#include "reports/report_window.h"

namespace ombra {

// Where the station file is looked for and saved.
struct StationPlace {
  std::string station_file;  // the StationFile option
  std::string user_folder;
  std::string program_folder;
};

class SiteListWindow : public ReportWindow {
  Q_OBJECT

 public:
  SiteListWindow(const ReportEnv& env, StationPlace place, QWidget* parent = nullptr);

  // Reads the station file and shows its names. False, after the message,
  // when it cannot be read; a damaged file is reported and its whole
  // records are shown.
  bool Load();
  // Saves every record in list order (into the user folder when the file
  // came from the installation); false after the message when that fails.
  bool SaveStations();

  std::string StationPath;  // the station file in use
  StationList& Stations() { return stations_; }
  // Puts the chosen site into the site dialog's fields.
  std::function<void(const SiteRecord&)> OnSiteChosen;

  void OnEditSelectedLine() override;
  void OnDeleteSelectedLine() override;
  void OnLineDoubleClick() override { OnEditSelectedLine(); }
  // Names of the records, in list order.
  void FillLines();

 private:
  StationPlace place_;
  StationList stations_;
};

}  // namespace ombra
