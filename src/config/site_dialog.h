#pragma once
// SiteDialog ("Observatory (Site) Information"): a site record's name,
// code, telescope, longitude, latitude, altitude and time zone, checked on
// OK. Its "&File..." menu finds a site in the station file or saves the
// current one into it.

#include <QDialog>
#include <functional>

#include "config/site_list_window.h"
#include "platform/ui.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace ombra {

// What the site dialog needs for the station file's list window.
struct SiteListEnv {
  ReportEnv report;
  StationPlace place;
  // Shows the list window until it is closed (the list is modal).
  std::function<void(SiteListWindow&)> run_list;
};

class SiteDialog : public QDialog {
  Q_OBJECT

 public:
  SiteDialog(Ui& ui, SiteRecord& site, SiteListEnv env, QWidget* parent = nullptr);

  void OnOk();
  void OnFindSite();
  void OnSaveSiteData();

  // The fields as typed, and set from a record.
  SiteEntry Entry() const;
  void SetEntry(const SiteEntry& entry);

 private:
  // The OK step: checks and stores the fields into the record; false after
  // its message (with a beep) when a field is refused.
  bool StoreFields();

  Ui& ui_;
  SiteRecord& site_;
  SiteListEnv env_;

  QLineEdit* name_edit_;
  QLineEdit* code_edit_;
  QLineEdit* telescope_edit_;
  QLineEdit* scope_id_edit_;
  QLineEdit* longitude_degrees_edit_;
  QLineEdit* longitude_minutes_edit_;
  QLineEdit* longitude_seconds_edit_;
  QRadioButton* west_button_;
  QRadioButton* east_button_;
  QLineEdit* latitude_degrees_edit_;
  QLineEdit* latitude_minutes_edit_;
  QLineEdit* latitude_seconds_edit_;
  QRadioButton* north_button_;
  QRadioButton* south_button_;
  QLineEdit* altitude_edit_;
  QLineEdit* time_zone_edit_;
  QPushButton* file_button_;
  QMenu* file_menu_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

// The list window shown modally: the caller waits until it is closed.
void RunWindowModally(QWidget& window);

}  // namespace ombra
