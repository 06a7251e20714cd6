#pragma once
// SiteSelectionDialog ("Select Site for Data"): the stations of the dataset
// with the number and time span of their images, from which the user picks
// the station whose directory to load. The choice is kept between showings.

#include <QDialog>
#include <functional>

#include "app/site_selection_list.h"
#include "reports/print_layout.h"

class QListWidget;

namespace ombra {

class Ui;

class SiteSelectionDialog : public QDialog {
  Q_OBJECT

 public:
  SiteSelectionDialog(Ui& ui, std::function<PrintHeading()> print_heading, QWidget* parent);

  // Fills the list, sizes the window and centres it on the screen, and
  // preselects the last choice. Run it modally afterwards.
  void Prepare(SiteSelectionList list);
  // The station (1 to 7) of the last choice; 0 before the first.
  int ChosenStation() const;

  void OnLoadSelection();
  void OnPrintList();
  void OnClose() { reject(); }
  QListWidget* SiteList() const { return site_list_; }

 protected:
  // A release on a header line removes the selection.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Ui& ui_;
  std::function<PrintHeading()> print_heading_;
  QListWidget* site_list_;
  SiteSelectionList list_;
  int chosen_index_ = -1;  // among the station lines
};

}  // namespace ombra
