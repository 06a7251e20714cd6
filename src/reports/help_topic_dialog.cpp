/*
 * Builds the "Select Help Topic" dialog: a Topics menu over a list widget, filled from the shared
 * HelpList each time code shows the dialog. Reading a topic, from the menu or by a double-click,
 * accepts only for an ordinary topic and stores its row in the list's SelectedIndex, which callers
 * read after RunModal. Closing rejects but still stores the selected row, so the next opening
 * starts there. Finding reuses the shared SearchTextDialog, whose search state Prepare resets.
 */
#include "reports/help_topic_dialog.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/report_sizing.h"
#include "reports/search_text_dialog.h"

namespace ombra {
namespace {

// Pixels added to the widest title when sizing the dialog.
constexpr int kWidthMarginPx = 30;

}  // namespace

HelpTopicDialog::HelpTopicDialog(Ui& ui, SearchTextDialog& search_dialog, QWidget* parent)
    : QDialog(parent), ui_(ui), search_dialog_(search_dialog) {
  setWindowTitle("Select Help Topic");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu_bar = new QMenuBar(this);
  topics_menu_ = menu_bar->addMenu("&Topics");
  topics_menu_->setObjectName("topicsMenu");
  find_topic_action_ = topics_menu_->addAction("Find &Topic...", this, &HelpTopicDialog::OnFindTopic);
  find_topic_action_->setObjectName("findTopicAction");
  read_topic_action_ = topics_menu_->addAction("&Read/Print Topic...", this, &HelpTopicDialog::OnReadTopic);
  read_topic_action_->setObjectName("readTopicAction");
  close_topics_action_ = topics_menu_->addAction("&Close Help Topics", this, &HelpTopicDialog::OnCloseTopics);
  close_topics_action_->setObjectName("closeTopicsAction");
  layout->setMenuBar(menu_bar);
  topic_list_ = new QListWidget(this);
  topic_list_->setObjectName("topicList");
  layout->addWidget(topic_list_);
  connect(topic_list_, &QListWidget::itemDoubleClicked, this, &HelpTopicDialog::OnReadTopic);
}

void HelpTopicDialog::showEvent(QShowEvent* event) {
  // Shows from the window system, such as a restore, are spontaneous. Only a show made by code
  // refills the list, so re-exposing the dialog keeps its scroll position and selection.
  if (!event->spontaneous()) Prepare();
  QDialog::showEvent(event);
}

void HelpTopicDialog::Prepare() {
  topic_list_->clear();
  // With no list the message is shown and the widget stays empty; the dialog still opens.
  if (!list_) {
    ui_.ShowMessage({"No Help List to Display!", "Ombra", MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  const QFontMetrics metrics(topic_list_->font());
  int widest = 0;
  for (const HelpEntry& entry : list_->Entries) {
    const QString line = ToQString(entry.Title);
    topic_list_->addItem(line);
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  const int count = topic_list_->count();
  // A zero line height for an empty list lets FitHelpWindow size the dialog without lines.
  const ReportClientSize client =
      FitHelpWindow(widest, count > 0 ? metrics.height() : 0, count, ui_.Screen().width, kWidthMarginPx);
  // FitHelpWindow sizes the lines only, so the menu bar's height is added.
  resize(client.width, client.height + layout()->menuBar()->sizeHint().height());
  // SelectedIndex may not fit this list: with 12 rows and SelectedIndex 40, row 11 is shown.
  if (count > 0) ShowAtTop(std::clamp(list_->SelectedIndex, 0, count - 1));
  search_dialog_.ResetSearch();
}

int HelpTopicDialog::SelectedRow() const {
  const QList<QListWidgetItem*> selected = topic_list_->selectedItems();
  // -1 when nothing is selected; GetEntry(-1) is null, so OnReadTopic then does nothing.
  return selected.isEmpty() ? -1 : topic_list_->row(selected.first());
}

void HelpTopicDialog::ShowAtTop(int row) {
  topic_list_->setCurrentRow(row);
  topic_list_->scrollToItem(topic_list_->item(row), QAbstractItemView::PositionAtTop);
}

void HelpTopicDialog::OnReadTopic() {
  const int row = SelectedRow();
  const HelpEntry* entry = list_ ? list_->GetEntry(row) : nullptr;
  if (entry == nullptr) return;
  if (entry->IsBlank()) {
    ui_.Beep();
  } else if (entry->IsHeading()) {
    const std::size_t first = entry->Title.find_first_not_of(' ');
    // The heading's indentation is dropped from the message: "  -Tools-" is quoted as "-Tools-".
    ui_.ShowMessage({"Select a Topic Under \"" + entry->Title.substr(first == std::string::npos ? 0 : first) + "\"",
                     "Topic Heading", MsgIcon::Information, MsgButtons::Ok});
  } else {
    list_->SelectedIndex = row;
    accept();
  }
}

void HelpTopicDialog::OnFindTopic() {
  if (!list_) return;
  search_dialog_.setWindowTitle("Find Help Topic");
  ui_.RunModal(search_dialog_);
  if (search_dialog_.SearchMode == SearchTextDialog::Cancelled) return;
  // "Next" starts after the selected row. With nothing selected, -1 + 1 starts at row 0.
  const int start = search_dialog_.SearchMode == SearchTextDialog::FromTop ? 0 : SelectedRow() + 1;
  const int found = list_->FindTopic(search_dialog_.SearchText, start, search_dialog_.CaseDependent);
  if (found < 0) {
    ui_.ShowMessage({"\"" + search_dialog_.SearchText + "\" Not Found.", "String Not Found", MsgIcon::Information,
                     MsgButtons::Ok});
    return;
  }
  ShowAtTop(found);
}

void HelpTopicDialog::OnCloseTopics() {
  // Even when cancelled, the selected row is kept so the dialog reopens on it.
  if (list_ && SelectedRow() >= 0) list_->SelectedIndex = SelectedRow();
  reject();
}

}  // namespace ombra
