/*
 * Shows a dataset's station lines so the user can pick one, and offers a print command. Prepare
 * copies a SiteSelectionList, makes its header rows unselectable and restores the last choice.
 * chosen_index_ counts station lines only, so list rows are offset by kSiteSelectionHeaderLines
 * throughout. OnLoadSelection accepts only a station row, and ChosenStation maps the index back to
 * a station number through list_.stations. An event filter on the list's viewport clears the
 * selection when a header row is clicked.
 */
#include "app/site_selection_dialog.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>

#include "app/selection_list_frame.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/listing_printer.h"

namespace ombra {
namespace {

// The site list is wider than the dataset list by this much.
constexpr int kExtraWidth = 75;

}  // namespace

SiteSelectionDialog::SiteSelectionDialog(Ui& ui, std::function<PrintHeading()> print_heading, QWidget* parent)
    : QDialog(parent), ui_(ui), print_heading_(std::move(print_heading)) {
  const SelectionListFrame frame = BuildSelectionListFrame(*this, "Select Site for Data", "siteList");
  QMenu* list_menu = frame.list_menu;
  list_menu->addAction("&Load Selection", this, &SiteSelectionDialog::OnLoadSelection)
      ->setObjectName("loadSelectionAction");
  list_menu->addAction("&Print List", this, &SiteSelectionDialog::OnPrintList)->setObjectName("printListAction");
  list_menu->addAction("&Close", this, &SiteSelectionDialog::OnClose)->setObjectName("closeAction");
  site_list_ = frame.list;
  // The filter is installed on the viewport because mouse events arrive there, not at the list
  // widget itself.
  site_list_->viewport()->installEventFilter(this);
  connect(site_list_, &QListWidget::itemDoubleClicked, this, &SiteSelectionDialog::OnLoadSelection);
}

void SiteSelectionDialog::Prepare(SiteSelectionList list) {
  list_ = std::move(list);
  setResult(QDialog::Rejected);
  FillSelectionList(*site_list_, list_.lines, ui_.Screen().width, kExtraWidth);
  // Header lines are not stations: they cannot be chosen.
  for (int row = 0; row < std::min(kSiteSelectionHeaderLines, site_list_->count()); ++row) {
    // Setting only ItemIsEnabled drops ItemIsSelectable, so header rows cannot be selected with
    // the mouse or the keyboard.
    site_list_->item(row)->setFlags(Qt::ItemIsEnabled);
  }
  // The remembered index is checked against the new list, which may hold fewer stations.
  const bool remembered = chosen_index_ >= 0 && chosen_index_ < static_cast<int>(list_.stations.size());
  if (remembered) {
    site_list_->setCurrentRow(kSiteSelectionHeaderLines + chosen_index_);
  } else {
    // Nothing chosen yet: the keyboard starts on the first station, with nothing selected.
    site_list_->clearSelection();
    // NoUpdate moves the current row without selecting it, so Load Selection still refuses until
    // the user picks a line.
    site_list_->setCurrentRow(kSiteSelectionHeaderLines, QItemSelectionModel::NoUpdate);
  }
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

int SiteSelectionDialog::ChosenStation() const {
  // Returns 0 when nothing has been chosen or the index lies outside the current list.
  if (chosen_index_ < 0 || chosen_index_ >= static_cast<int>(list_.stations.size())) return 0;
  return list_.stations[static_cast<std::size_t>(chosen_index_)];
}

void SiteSelectionDialog::OnLoadSelection() {
  const int row = site_list_->currentRow();
  // Both checks are needed, because a current row can exist with nothing selected, as Prepare
  // leaves it.
  if (row < kSiteSelectionHeaderLines || site_list_->selectedItems().isEmpty()) {
    ui_.ShowMessage({"Please select data to load.", "No Station Selected!", MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  chosen_index_ = row - kSiteSelectionHeaderLines;
  accept();
}

void SiteSelectionDialog::OnPrintList() {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui_.SetUpPrinter(printer)) return;
  BusyCursor busy(ui_);
  setEnabled(false);
  PrintListing(printer, print_heading_(), {windowTitle().toStdString()}, list_.lines);
  setEnabled(true);
}

bool SiteSelectionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == site_list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex at = site_list_->indexAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && at.isValid() && at.row() < kSiteSelectionHeaderLines) {
      site_list_->clearSelection();
      site_list_->setCurrentRow(-1);
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ombra
