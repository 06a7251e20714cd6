/*
 * Lists the station file's sites for the site dialog and saves the list back. Load resolves the
 * path to read, keeps the parsed StationList and fills one line per record, so row numbers index
 * records directly. SaveStations writes to the path chosen for saving and then records that path
 * in StationPath.
 */
#include "config/site_list_window.h"

#include <QListWidget>

namespace ombra {

SiteListWindow::SiteListWindow(const ReportEnv& env, StationPlace place, QWidget* parent)
    : ReportWindow(env, parent), place_(std::move(place)) {
  SetCaption("Select a Site");
  ReportName = "TranSites";
  SetEditMenuVisible(true);
}

bool SiteListWindow::Load() {
  StationPath = StationFileToRead(place_.station_file, place_.user_folder, place_.program_folder);
  StationFileRead read = ReadStationFile(StationPath);
  if (read.message) ui().ShowMessage(*read.message);
  if (!read.usable) return false;
  stations_ = std::move(read.list);
  FillLines();
  return true;
}

void SiteListWindow::FillLines() {
  ClearLines();
  for (const SiteRecord& site : stations_.records()) AddLine(site.ObsName);
}

bool SiteListWindow::SaveStations() {
  const std::string path = StationFileToSave(StationPath, place_.station_file, place_.user_folder,
                                             place_.program_folder);
  if (const std::optional<UserMessage> failed = WriteStationFile(path, stations_)) {
    ui().ShowMessage(*failed);
    return false;
  }
  StationPath = path;
  return true;
}

void SiteListWindow::OnEditSelectedLine() {
  const int row = lines_list_->currentRow();
  // A current row can exist with nothing selected, so both are checked before the row is used as a
  // record index.
  if (row < 0 || !lines_list_->currentItem()->isSelected()) {
    ui().ShowMessage({"Select a Record to Access!", "No Selection!", MsgIcon::Warning, MsgButtons::Ok});
    return;
  }
  if (OnSiteChosen) OnSiteChosen(stations_.records()[static_cast<std::size_t>(row)]);
  // The window closes after one pick, which ends the run the site dialog started.
  close();
}

void SiteListWindow::OnDeleteSelectedLine() {
  const int row = lines_list_->currentRow();
  if (row < 0 || !lines_list_->currentItem()->isSelected()) {
    ui().ShowMessage({"Select a Record to Delete!", "No Selection!", MsgIcon::Warning, MsgButtons::Ok});
    return;
  }
  const auto index = static_cast<std::size_t>(row);
  const SiteRecord site = stations_.records()[index];
  if (ui().ShowMessage({"Delete Record for Site \"" + site.ObsName + "\"?", "Are You Sure?", MsgIcon::Question,
                        MsgButtons::YesNo}) != MsgAnswer::Yes) {
    return;
  }
  // The copy taken before Remove lets a failed save restore the list. The lines are refilled only
  // after a successful write, so rows keep matching records.
  const StationList kept = stations_;
  stations_.Remove(index);
  if (!SaveStations()) {
    stations_ = kept;  // not saved: the record stays, in the list as in the file
    return;
  }
  FillLines();
}

}  // namespace ombra
