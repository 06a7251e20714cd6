/*
 * Shows one help topic at a time as lines in a fixed-pitch list, with the window sized to the
 * widest line. OpenTopic runs Load, which reads the file, finds and lays out the topic, and only
 * then replaces the lines, so any failure leaves the previous topic on screen. The history, the
 * Back action and the shared topic list drive navigation. A double-click below "RELATED TOPICS"
 * looks the line up in the list, Back replays the history, and Show Help Topics runs the shared
 * dialog again. Search and print work on the lines as displayed.
 */
#include "reports/help_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "foundation/file_io.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/help_topic_dialog.h"
#include "reports/listing_printer.h"
#include "reports/report_search.h"
#include "reports/report_sizing.h"
#include "reports/list_chrome.h"
#include "reports/search_text_dialog.h"

namespace ombra {
namespace {

constexpr int kWidthMarginPx = 20;
// A topic whose lines are all narrower than this has no text worth showing.
constexpr int kEmptyTopicWidthPx = 200;
// The first width is five inches at the screen's resolution; the height is left as it is until a
// topic is loaded.
constexpr int kInitialWidthInches = 5;

std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

HelpWindow::HelpWindow(HelpWindowEnv env, QWidget* parent)
    : QMainWindow(parent, Qt::Window), env_(std::move(env)), topic_lines_(new QListWidget(this)) {
  // Qt does not count this window when deciding whether the last window has closed, so an open
  // help window does not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  topic_lines_->setObjectName("topicLines");
  // The texts line up examples and lists with blanks.
  topic_lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setCentralWidget(topic_lines_);
  BuildMenus();
  resize(kInitialWidthInches * env_.ui.PixelsPerInch(), height());
  connect(topic_lines_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnLineDoubleClick(topic_lines_->row(item)); });
}

void HelpWindow::BuildMenus() {
  // Adds a menu item wired to a HelpWindow handler and names it, so it can be found by object
  // name.
  const auto entry = [this](QMenu* menu, const char* name, const char* text, void (HelpWindow::*handler)()) {
    QAction* action = menu->addAction(text, this, handler);
    action->setObjectName(name);
    return action;
  };
  topic_menu_ = menuBar()->addMenu("&Topic");
  topic_menu_->setObjectName("topicMenu");
  search_text_action_ = entry(topic_menu_, "searchTextAction", "&Search Text...", &HelpWindow::OnSearchText);
  print_topic_action_ = entry(topic_menu_, "printTopicAction", "&Print Topic...", &HelpWindow::OnPrintTopic);
  topic_menu_->addSeparator();
  show_topics_action_ = entry(topic_menu_, "showTopicsAction", "Show Help &Topics...", &HelpWindow::OnShowTopics);
  topic_menu_->addSeparator();
  close_topic_window_action_ =
      entry(topic_menu_, "closeTopicWindowAction", "&Close Topic Window", &HelpWindow::OnCloseTopicWindow);
  back_action_ = menuBar()->addAction("&Back", this, &HelpWindow::OnBack);
  back_action_->setObjectName("backAction");
  // Back needs a topic before the one shown, and Show Help Topics needs a list, so both start
  // disabled.
  back_action_->setEnabled(false);
  show_topics_action_->setEnabled(false);
}

void HelpWindow::SetList(std::shared_ptr<HelpList> list) {
  list_ = std::move(list);
  show_topics_action_->setEnabled(list_ != nullptr);
}

void HelpWindow::ClearHistory() {
  history_.Clear();
  back_action_->setEnabled(false);
}

std::vector<std::string> HelpWindow::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < topic_lines_->count(); ++i) lines.push_back(FromQString(topic_lines_->item(i)->text()));
  return lines;
}

void HelpWindow::OpenTopic(const HelpEntry& topic, const std::string& folder, bool add_to_history) {
  if (!Load(topic, folder)) return;
  // The history changes only after Load succeeded, so a topic that could not be shown never
  // becomes a Back target.
  if (add_to_history) history_.Add(topic);
  back_action_->setEnabled(history_.CanGoBack());
  show();
  raise();
  activateWindow();
}

bool HelpWindow::Load(const HelpEntry& topic, const std::string& folder) {
  // A blank line or a heading has no text file to read, and an empty folder means the caller set
  // no folder.
  if (folder.empty() || !topic.IsTopic()) {
    env_.ui.ShowMessage({"Help Window Parameters Not Set!", "Ombra", MsgIcon::Stop, MsgButtons::Ok});
    return false;
  }
  // Titles under headings carry two blanks per level. "    Zoom" becomes "Zoom" both for the
  // heading search in the file and for the caption.
  const std::string title = WithoutLeadingBlanks(topic.Title);
  // Files copied from a case-insensitive medium are found whatever their case.
  const std::string path = FindFileIgnoringCase(folder, topic.FileName).value_or(folder + topic.FileName);
  const HelpFileRead read = ReadHelpFile(path);
  if (!read.text) {
    env_.ui.ShowMessage(*read.failure);
    return false;
  }
  const std::optional<std::vector<std::string>> topic_lines = FindHelpTopic(*read.text, title);
  if (!topic_lines) {
    env_.ui.ShowMessage(HelpTopicMissingMessage(title, "Topic Not Found"));
    return false;
  }
  const HelpPage page = LayOutHelpPage(*topic_lines);
  const QFontMetrics metrics(topic_lines_->font());
  int widest = 0;
  for (const std::string& line : page.lines) widest = std::max(widest, metrics.horizontalAdvance(ToQString(line)));
  // The padding counts toward the width, so a topic of only a few short lines can still fall under
  // 200 pixels and be refused.
  if (widest <= kEmptyTopicWidthPx) {
    env_.ui.ShowMessage(HelpTopicMissingMessage(title, "No Text for Topic"));
    return false;
  }
  setWindowTitle(ToQString("Help - " + title));
  topic_lines_->clear();
  for (const std::string& line : page.lines) topic_lines_->addItem(ToQString(line));
  topic_lines_->scrollToTop();  // a new topic reads from its start
  // Kept as a row of the widget, because page.lines and the widget rows match one to one.
  related_topics_line_ = page.related_topics_line;
  const int count = static_cast<int>(page.lines.size());
  const ReportClientSize client =
      FitHelpWindow(widest, metrics.height(), count, env_.ui.Screen().width, kWidthMarginPx);
  // The frame and scroll bar are added so no line needs a horizontal scroll bar, and the width is
  // capped 10 pixels inside the screen.
  resize(std::min(client.width + ListChrome(*topic_lines_), env_.ui.Screen().width - kScreenMarginPx),
         client.height + menuBar()->sizeHint().height());
  return true;
}

void HelpWindow::OnLineDoubleClick(int row) {
  // Only lines below the "RELATED TOPICS" line are followed. With no such line the value is -1, so
  // every row is looked up.
  if (!list_ || row <= related_topics_line_) return;
  // The two padding blanks on each side of the shown line are removed by FindTopic's trimming, and
  // case is ignored.
  const int found = list_->FindTopic(FromQString(topic_lines_->item(row)->text()), 0, false);
  const HelpEntry* topic = list_->GetEntry(found);
  // Only a topic opens: a blank line or a heading's title names none.
  if (topic == nullptr || !topic->IsTopic()) return;
  // Recording the row makes Show Help Topics open on the topic just followed.
  list_->SelectedIndex = found;
  OpenTopic(*topic, env_.program_folder(), true);
}

void HelpWindow::OnBack() {
  const std::optional<HelpEntry> previous = history_.TakeBack();
  if (previous) OpenTopic(*previous, env_.program_folder(), false);
  // Re-evaluated after TakeBack, since the history has shrunk by one.
  back_action_->setEnabled(history_.CanGoBack());
}

void HelpWindow::OnShowTopics() {
  if (!list_) return;
  env_.topic_dialog.SetList(list_);
  if (env_.ui.RunModal(env_.topic_dialog) != QDialog::Accepted) return;
  // The dialog stored the chosen row in the shared list's SelectedIndex before accepting.
  if (const HelpEntry* topic = list_->GetEntry(list_->SelectedIndex)) OpenTopic(*topic, env_.program_folder(), true);
}

void HelpWindow::OnSearchText() {
  SearchTextDialog& dialog = env_.search_dialog;
  dialog.setWindowTitle("Find Help Item");
  env_.ui.RunModal(dialog);
  if (dialog.SearchMode == SearchTextDialog::Cancelled) return;
  const QList<QListWidgetItem*> selected = topic_lines_->selectedItems();
  const int start = dialog.SearchMode == SearchTextDialog::FromTop
                        ? 0
                        : (selected.isEmpty() ? 0 : topic_lines_->row(selected.first()) + 1);
  // Searches the padded lines as displayed, so the text of a wrapped line is split across rows.
  const std::optional<int> found = FindInLines(Lines(), start, dialog.SearchText, dialog.CaseDependent);
  if (!found) {
    env_.ui.ShowMessage(
        {"\"" + dialog.SearchText + "\" Not Found.", "String Not Found", MsgIcon::Information, MsgButtons::Ok});
    return;
  }
  topic_lines_->setCurrentRow(*found);
  topic_lines_->scrollToItem(topic_lines_->item(*found));
}

void HelpWindow::OnPrintTopic() {
  QPrinter printer(QPrinter::HighResolution);
  if (!env_.ui.SetUpPrinter(printer)) return;
  BusyCursor busy(env_.ui);
  // Disabling the window during printing keeps its menus from being used mid-job. The busy cursor
  // lasts until the function returns.
  setEnabled(false);
  const PrintHeading heading = env_.print_heading();
  // A long topic goes on as many pages as it needs.
  PrintListing(printer, heading, {PrintJobTitle(heading), FromQString(windowTitle())}, Lines());
  setEnabled(true);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  // Only the history is forgotten; the list is kept, so Show Help Topics still works when the
  // window is next opened.
  ClearHistory();
  QMainWindow::closeEvent(event);
}

}  // namespace ombra
