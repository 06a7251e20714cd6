/*
 * Shows a report as a single-selection list of text lines in a main window and runs its List and
 * Edit menu commands and its line pop-up. Every menu action goes through one connection that calls
 * the possibly overridden handler and then refreshes the Print and For Reload check marks from
 * OutputDone and ReloadSaved. Mouse presses and releases on the list reach the window through an
 * event filter and drive the pop-up; a show started by the program sizes the window to its lines.
 * Search, print and save read the lines from the list widget each time and pass them to
 * FindInLines, PrintListing and SaveWithDialog.
 */
#include "reports/report_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QShowEvent>

#include "foundation/file_io.h"
#include "platform/qt_text.h"
#include "reports/search_text_dialog.h"
#include "reports/listing_printer.h"
#include "reports/report_search.h"
#include "reports/report_sizing.h"
#include "reports/save_pattern.h"

namespace ombra {
namespace {

// The pop-up opens this far right of and below the release point, measured
// from the window's corner, so it clears the title and menu bars.
const QPoint kPopupOffset(20, 70);

}  // namespace

// env_ is a copy, but its ui and search_dialog stay references, so both must outlive the window.
ReportWindow::ReportWindow(const ReportEnv& env, QWidget* parent)
    : QMainWindow(parent, Qt::Window), lines_list_(new QListWidget(this)), env_(env) {
  // A report never keeps the program running on its own.
  setAttribute(Qt::WA_QuitOnClose, false);
  lines_list_->setObjectName("linesList");
  lines_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  lines_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Reports line up their columns with blanks.
  lines_list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Mouse events land on the viewport, not on the list widget itself, so the filter is installed
  // there.
  lines_list_->viewport()->installEventFilter(this);
  setCentralWidget(lines_list_);
  BuildMenus();

  connect(lines_list_, &QListWidget::itemSelectionChanged, this, [this] { OnListSelectionChange(); });
  connect(lines_list_, &QListWidget::itemDoubleClicked, this, [this] { OnLineDoubleClick(); });

  // OnSaveAsText copies TextSaveRequest and adds the folder and file name, so a subclass may
  // change these requests before a save.
  TextSaveRequest.title = "Save Report in Text File";
  TextSaveRequest.filter =
      "Text Files (*.TXT) | *.TXT|Image Header Text (*.HDR)|*.HDR|Image Display Info (*.IMG)|*.IMG|"
      "Astrometric Solution Text (*.SLN)|*.SLN|Reference Field Info (*.RFL)|*.RFL|All Files (*.*)|*.*";
  TextSaveRequest.default_ext = "*.TXT";
  SpreadsheetSaveRequest.title = "Save for Spreadsheet";
  SpreadsheetSaveRequest.filter = "Comma-Delimited Text  (*.CSV) |*.CSV";
  SpreadsheetSaveRequest.default_ext = "*.CSV";
}

void ReportWindow::BuildMenus() {
  const auto named = [](QMenu* menu, const char* name) {
    menu->setObjectName(name);
    return menu;
  };
  // Calling the handler through a member pointer dispatches virtually, so a subclass override of a
  // command runs from the menu; ShowOutputMarks runs after every command, including those that
  // output nothing.
  const auto entry = [this](QMenu* parent, const char* name, const char* text, void (ReportWindow::*handler)()) {
    QAction* action = parent->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, handler] {
      (this->*handler)();
      ShowOutputMarks();  // Qt flipped the check marks on the click; they show what was output
    });
    return action;
  };

  list_menu_ = named(menuBar()->addMenu("&List"), "listMenu");
  search_action_ = entry(list_menu_, "searchAction", "&Search...", &ReportWindow::OnSearch);
  list_menu_->addSeparator();
  print_action_ = entry(list_menu_, "printAction", "&Print...", &ReportWindow::OnPrint);
  // Print and For Reload are checkable only to show a mark; ShowOutputMarks overwrites whatever
  // the click set.
  print_action_->setCheckable(true);
  save_data_menu_ = named(list_menu_->addMenu("Save &Data"), "saveDataMenu");
  save_for_reload_action_ =
      entry(save_data_menu_, "saveForReloadAction", "For &Reload (.DAT)...", &ReportWindow::OnSaveForReload);
  save_for_reload_action_->setCheckable(true);
  save_for_reload_separator_ = save_data_menu_->addSeparator();
  save_for_reload_separator_->setObjectName("saveForReloadSeparator");
  save_as_text_action_ =
      entry(save_data_menu_, "saveAsTextAction", "As &Displayed (.TXT)...", &ReportWindow::OnSaveAsText);
  save_as_spreadsheet_action_ = entry(save_data_menu_, "saveAsSpreadsheetAction", "For &Spreadsheet (.CSV)...",
                                      &ReportWindow::OnSaveAsSpreadsheet);
  list_menu_->addSeparator();
  close_action_ = entry(list_menu_, "closeAction", "&Close", &ReportWindow::OnClose);
  // Reloadable data and spreadsheet output belong to the subclasses that have them.
  save_for_reload_action_->setVisible(false);
  save_for_reload_separator_->setVisible(false);
  save_as_spreadsheet_action_->setEnabled(false);

  edit_menu_ = named(menuBar()->addMenu("&Edit"), "editMenu");
  undo_edit_delete_action_ =
      entry(edit_menu_, "undoEditDeleteAction", "&Undo Edit/Delete", &ReportWindow::OnUndoEditDelete);
  edit_selected_line_action_ =
      entry(edit_menu_, "editSelectedLineAction", "&Edit Selected Line...", &ReportWindow::OnEditSelectedLine);
  delete_selected_line_action_ =
      entry(edit_menu_, "deleteSelectedLineAction", "&Delete Selected Line", &ReportWindow::OnDeleteSelectedLine);

  line_popup_ = named(new QMenu(this), "linePopup");
  popup_edit_action_ = entry(line_popup_, "popupEditAction", "&Edit", &ReportWindow::OnEditSelectedLine);
  popup_delete_action_ = entry(line_popup_, "popupDeleteAction", "&Delete", &ReportWindow::OnDeleteSelectedLine);
  popup_undo_action_ =
      entry(line_popup_, "popupUndoAction", "&Undo Edit/Delete...", &ReportWindow::OnUndoEditDelete);
  // Nothing to undo yet.
  undo_edit_delete_action_->setEnabled(false);
  popup_undo_action_->setEnabled(false);
}

void ReportWindow::AddLine(const std::string& line) { lines_list_->addItem(ToQString(line)); }

void ReportWindow::ClearLines() { lines_list_->clear(); }

// Reads the texts back from the widget, so any change a subclass makes to the items shows in
// search, print and save.
std::vector<std::string> ReportWindow::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(lines_list_->count()));
  for (int i = 0; i < lines_list_->count(); ++i) lines.push_back(FromQString(lines_list_->item(i)->text()));
  return lines;
}

void ReportWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

std::string ReportWindow::Caption() const { return FromQString(windowTitle()); }

void ReportWindow::SetEditMenuVisible(bool visible) { edit_menu_->menuAction()->setVisible(visible); }

// SingleSelection keeps at most one item selected, so the first selected item is the only one; -1
// means none.
int ReportWindow::SelectedRow() const {
  const QList<QListWidgetItem*> selected = lines_list_->selectedItems();
  return selected.isEmpty() ? -1 : lines_list_->row(selected.first());
}

// --- commands ---

void ReportWindow::OnClose() { close(); }

void ReportWindow::OnSearch() {
  SearchTextDialog& dialog = env_.search_dialog;
  dialog.setWindowTitle("Find Text String");
  ui().RunModal(dialog);
  if (dialog.SearchMode == SearchTextDialog::Cancelled) return;
  // From the cursor: the line after the selected one, or the top when none is.
  const int start = dialog.SearchMode == SearchTextDialog::FromTop ? 0 : SelectedRow() + 1;
  const std::optional<int> found = FindInLines(Lines(), start, dialog.SearchText, dialog.CaseDependent);
  if (!found) {
    ui().ShowMessage({"\"" + dialog.SearchText + "\" Not Found.", "String Not Found", MsgIcon::Information,
                      MsgButtons::Ok});
    return;
  }
  // Making the found row current moves the cursor there, so a next search from the cursor starts
  // on the line after it.
  lines_list_->setCurrentRow(*found);
  lines_list_->scrollToItem(lines_list_->item(*found));
  lines_list_->viewport()->update();
}

// A false SetUpPrinter ends the command without printing. The window is disabled while printing so
// no other command runs in between; OutputDone only turns true on success and is not cleared here.
void ReportWindow::OnPrint() {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().SetUpPrinter(printer)) return;
  BusyCursor busy(ui());
  setEnabled(false);
  if (PrintReport(printer)) OutputDone = true;
  setEnabled(true);
}

bool ReportWindow::PrintReport(QPrinter& printer) {
  // The caption is the one title line under the heading.
  return PrintListing(printer, env_.print_heading(), {Caption()}, Lines());
}

// Example: 10 lines at most 300 pixels wide in a font 16 pixels high, on a 1024-pixel screen, give
// a 380 × 184 client area, and the window adds the menu bar's height.
void ReportWindow::PrepareToShow() {
  const QFontMetrics metrics(lines_list_->font());
  int widest = 0;
  for (int i = 0; i < lines_list_->count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(lines_list_->item(i)->text()));
  }
  // Every line is in the one list font.
  const int tallest = lines_list_->count() > 0 ? metrics.height() : 0;
  const ReportClientSize client = FitReportWindow(widest, tallest, lines_list_->count(), ui().Screen().width);
  // The list fills the client area below the menu bar.
  resize(client.width, client.height + menuBar()->sizeHint().height());
  // A subclass may have set OutputDone or ReloadSaved since the last showing.
  ShowOutputMarks();
}

void ReportWindow::ShowOutputMarks() {
  print_action_->setChecked(OutputDone);
  save_for_reload_action_->setChecked(ReloadSaved);
}

// The first save proposes the work folder and ReportName + ".TXT"; later ones propose the last
// chosen folder and name.
void ReportWindow::OnSaveAsText() {
  if (ReportFolder.empty()) ReportFolder = env_.work_folder();
  if (TextFileName.empty()) TextFileName = ReportName + ".TXT";
  FileDialogRequest request = TextSaveRequest;
  request.folder = ReportFolder;
  request.file_name = TextFileName;
  const SaveOutcome saved =
      SaveWithDialog(ui(), request, {"Report Text Written to ", "Text File Written"}, CrLfText(Lines()));
  // The folder and name are kept even after a failed write, since SaveWithDialog returns the path
  // then too.
  if (saved.path) {
    ReportFolder = FolderOf(*saved.path);
    TextFileName = NameOf(*saved.path);
  }
  // OutputDone takes this save's result, so a cancelled or failed save clears a mark left by an
  // earlier print or save.
  OutputDone = saved.written;
}

void ReportWindow::OnSaveAsSpreadsheet() {
  // The base report has no comma-delimited form; a subclass with one overrides this and enables
  // the action.
  ui().ShowMessage({"Comma-Delimited Output not Available for Displayed Material.", "Not Available",
                    MsgIcon::Information, MsgButtons::Ok});
}

// --- the mouse on the lines ---

void ReportWindow::OnListMousePress(Qt::MouseButton button) {
  // The flags let a release count only when its press began on the list.
  if (button == Qt::RightButton) RightPressed = true;
  if (button == Qt::LeftButton) LeftPressed = true;
}

void ReportWindow::OnListMouseRelease(Qt::MouseButton button, QPoint at) {
  // SelectedLine is refreshed on every release, whatever the button.
  SelectedLine = SelectedRow();
  if (button == Qt::LeftButton) LeftPressed = false;
  if (button != Qt::RightButton || !RightPressed) return;
  RightPressed = false;
  // The pop-up needs a right press and release both on the list, a selected line and a visible
  // Edit menu; pos() is the window's position and `at` is in list coordinates, which kPopupOffset
  // bridges.
  if (SelectedLine >= 0 && edit_menu_->menuAction()->isVisible()) line_popup_->popup(pos() + at + kPopupOffset);
}

void ReportWindow::OnListSelectionChange() { SelectedLine = SelectedRow(); }

// --- events ---

void ReportWindow::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, such as a restore, and keeps the size the
  // user left.
  if (!event->spontaneous()) PrepareToShow();
  QMainWindow::showEvent(event);
}

void ReportWindow::changeEvent(QEvent* event) {
  // Each report searches afresh: the search dialog is shared by every list.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) env_.search_dialog.ResetSearch();
  QMainWindow::changeEvent(event);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides (the window is never deleted on close): the report
  // and its lines stay for the next showing.
  hide();
  QMainWindow::closeEvent(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lines_list_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      OnListMousePress(static_cast<QMouseEvent*>(event)->button());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      OnListMouseRelease(mouse->button(), mouse->position().toPoint());
    }
  }
  // The clicks are only noted here; the base handler decides whether they go on to the list.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace ombra
