#pragma once
// RunSelectionDialog ("Select Dataset"): the list of dataset titles from which
// the user runs one.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace ombra {

class Ui;

class RunSelectionDialog : public QDialog {
  Q_OBJECT

 public:
  RunSelectionDialog(Ui& ui, QWidget* parent);

  // Fills the list, sizes and places the window below `owner_top_left`, and
  // preselects the last choice. Run it modally afterwards.
  void Prepare(const std::vector<std::string>& titles, QPoint owner_top_left);
  void OnRunSelection();
  void OnClose() { reject(); }
  // The index chosen last, -1 before the first choice.
  int ChosenIndex() const { return chosen_index_; }
  QListWidget* DatasetList() const { return dataset_list_; }

 private:
  Ui& ui_;
  QListWidget* dataset_list_;
  int chosen_index_ = -1;
};

}  // namespace ombra
