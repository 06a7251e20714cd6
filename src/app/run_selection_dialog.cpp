/*
 * Builds the dataset list window from the shared selection frame, adds Run Selection and Close to
 * its menu, and remembers the row last run. Prepare is called before each modal run.
 * OnRunSelection, reached from the menu or a double click, accepts only when a row is selected and
 * stores that row.
 */
#include "app/run_selection_dialog.h"

#include <QListWidget>
#include <QMenu>

#include "app/selection_list_frame.h"
#include "platform/qt_text.h"
#include "platform/ui.h"

namespace ombra {

RunSelectionDialog::RunSelectionDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  const SelectionListFrame frame = BuildSelectionListFrame(*this, "Select Dataset", "datasetList");
  frame.list_menu->addAction("&Run Selection", this, &RunSelectionDialog::OnRunSelection)
      ->setObjectName("runSelectionAction");
  frame.list_menu->addAction("&Close", this, &RunSelectionDialog::OnClose)->setObjectName("closeAction");
  dataset_list_ = frame.list;
  connect(dataset_list_, &QListWidget::itemDoubleClicked, this, &RunSelectionDialog::OnRunSelection);
}

void RunSelectionDialog::Prepare(const std::vector<std::string>& titles, QPoint owner_top_left) {
  move(owner_top_left + QPoint(10, 30));
  // The result starts as Rejected, so closing the window without a choice reports that nothing was
  // run.
  setResult(QDialog::Rejected);
  FillSelectionList(*dataset_list_, titles, ui_.Screen().width);
  // A remembered index past the end of a shorter new list leaves no current row.
  dataset_list_->setCurrentRow(chosen_index_ < dataset_list_->count() ? chosen_index_ : -1);
  if (chosen_index_ < 0) dataset_list_->clearSelection();
  adjustSize();
}

void RunSelectionDialog::OnRunSelection() {
  const int row = dataset_list_->currentRow();
  if (row < 0 || dataset_list_->selectedItems().isEmpty()) {
    ui_.ShowMessage({"Please select dataset to run.", "No Item Selected!", MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  chosen_index_ = row;
  accept();
}

}  // namespace ombra
