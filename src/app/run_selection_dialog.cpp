#include "app/run_selection_dialog.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/exercise.h"
#include "platform/qt_text.h"
#include "platform/ui.h"

namespace ombra {

RunSelectionDialog::RunSelectionDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setWindowTitle("Select Dataset");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* menu_bar = new QMenuBar(this);
  QMenu* list_menu = menu_bar->addMenu("&List");
  list_menu->addAction("&Run Selection", this, &RunSelectionDialog::OnRunSelection)->setObjectName("runSelectionAction");
  list_menu->addAction("&Close", this, &RunSelectionDialog::OnClose)->setObjectName("closeAction");
  layout->setMenuBar(menu_bar);
  dataset_list_ = new QListWidget(this);
  dataset_list_->setObjectName("datasetList");
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setBold(true);
  dataset_list_->setFont(font);
  dataset_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(dataset_list_, &QListWidget::itemDoubleClicked, this, &RunSelectionDialog::OnRunSelection);
  layout->addWidget(dataset_list_);
}

void RunSelectionDialog::Prepare(const std::vector<std::string>& titles, QPoint owner_top_left) {
  move(owner_top_left + QPoint(10, 30));
  setResult(QDialog::Rejected);
  dataset_list_->clear();
  const QFontMetrics metrics(dataset_list_->font());
  int widest = 0;
  for (const std::string& title : titles) {
    const QString text = ToQString(title);
    dataset_list_->addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const RunSelectionSize size = RunSelectionClientSize(widest, metrics.height(), static_cast<int>(titles.size()),
                                                       ui_.Screen().width);
  dataset_list_->setFixedSize(size.client_width, size.client_height);
  dataset_list_->horizontalScrollBar()->setRange(0, size.scroll_range);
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
