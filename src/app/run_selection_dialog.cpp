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
  list_menu->addAction("&Run Selection", this, &RunSelectionDialog::RunSelection1Click)->setObjectName("RunSelection1");
  list_menu->addAction("&Close", this, &RunSelectionDialog::Close1Click)->setObjectName("Close1");
  layout->setMenuBar(menu_bar);
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setBold(true);
  list_->setFont(font);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(list_, &QListWidget::itemDoubleClicked, this, &RunSelectionDialog::RunSelection1Click);
  layout->addWidget(list_);
}

void RunSelectionDialog::Prepare(const std::vector<std::string>& titles, QPoint owner_top_left) {
  move(owner_top_left + QPoint(10, 30));
  setResult(QDialog::Rejected);
  list_->clear();
  const QFontMetrics metrics(list_->font());
  int widest = 0;
  for (const std::string& title : titles) {
    const QString text = ToQString(title);
    list_->addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const RunSelectionSize size = RunSelectionClientSize(widest, metrics.height(), static_cast<int>(titles.size()),
                                                       ui_.Screen().width);
  list_->setFixedSize(size.client_width, size.client_height);
  list_->horizontalScrollBar()->setRange(0, size.scroll_range);
  list_->setCurrentRow(chosen_index_ < list_->count() ? chosen_index_ : -1);
  if (chosen_index_ < 0) list_->clearSelection();
  adjustSize();
}

void RunSelectionDialog::RunSelection1Click() {
  const int row = list_->currentRow();
  if (row < 0 || list_->selectedItems().isEmpty()) {
    ui_.ShowMessage({"Please select dataset to run.", "No Item Selected!", MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  chosen_index_ = row;
  accept();
}

}  // namespace ombra
