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

ReportWindow::ReportWindow(const ReportEnv& env, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ListBox1(new QListWidget(this)), env_(env) {
  // A report never keeps the program running on its own.
  setAttribute(Qt::WA_QuitOnClose, false);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Reports line up their columns with blanks.
  ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ListBox1->viewport()->installEventFilter(this);
  setCentralWidget(ListBox1);
  BuildMenus();

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

  SaveDialog1.title = "Save Report in Text File";
  SaveDialog1.filter =
      "Text Files (*.TXT) | *.TXT|Image Header Text (*.HDR)|*.HDR|Image Display Info (*.IMG)|*.IMG|"
      "Astrometric Solution Text (*.SLN)|*.SLN|Reference Field Info (*.RFL)|*.RFL|All Files (*.*)|*.*";
  SaveDialog1.default_ext = "*.TXT";
  SaveDialog2.title = "Save for Spreadsheet";
  SaveDialog2.filter = "Comma-Delimited Text  (*.CSV) |*.CSV";
  SaveDialog2.default_ext = "*.CSV";

  ReportWindow::FormCreate();
}

void ReportWindow::BuildMenus() {
  const auto on = [this](QAction* action, void (ReportWindow::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };

  List1 = menuBar()->addMenu("&List");
  Search1 = List1->addAction("&Search...");
  N2 = List1->addSeparator();
  Print1 = List1->addAction("&Print...");
  Print1->setCheckable(true);
  SaveData1 = List1->addMenu("Save &Data");
  SaveDAT1 = SaveData1->addAction("For &Reload (.DAT)...");
  SaveDAT1->setCheckable(true);
  SaveDATSep = SaveData1->addSeparator();
  SaveasText1 = SaveData1->addAction("As &Displayed (.TXT)...");
  CommaDelimit = SaveData1->addAction("For &Spreadsheet (.CSV)...");
  List1->addSeparator();
  Close1 = List1->addAction("&Close");
  SaveDAT1->setVisible(false);
  SaveDATSep->setVisible(false);

  Edit1 = menuBar()->addMenu("&Edit");
  UndoEditDelete1 = Edit1->addAction("&Undo Edit/Delete");
  EditSelectedLine1 = Edit1->addAction("&Edit Selected Line...");
  DeleteSelectedLine1 = Edit1->addAction("&Delete Selected Line");

  PopupMenu1 = new QMenu(this);
  PopEdit1 = PopupMenu1->addAction("&Edit");
  PopDelete1 = PopupMenu1->addAction("&Delete");
  PopUndo1 = PopupMenu1->addAction("&Undo Edit/Delete...");

  on(Search1, &ReportWindow::Search1Click);
  on(Print1, &ReportWindow::Print1Click);
  on(SaveDAT1, &ReportWindow::SaveDAT1Click);
  on(SaveasText1, &ReportWindow::SaveasText1Click);
  on(CommaDelimit, &ReportWindow::CommaDelimitClick);
  on(Close1, &ReportWindow::Close1Click);
  on(UndoEditDelete1, &ReportWindow::UndoEditDelete1Click);
  on(EditSelectedLine1, &ReportWindow::EditSelectedLine1Click);
  on(DeleteSelectedLine1, &ReportWindow::DeleteSelectedLine1Click);
  on(PopEdit1, &ReportWindow::EditSelectedLine1Click);
  on(PopDelete1, &ReportWindow::DeleteSelectedLine1Click);
  on(PopUndo1, &ReportWindow::UndoEditDelete1Click);
}

void ReportWindow::FormCreate() {
  OutputDone = false;
  ReloadSaved = false;
  TextFileName.clear();
  CsvFileName.clear();
  ReportFolder.clear();
  SelectedLine = -1;
  CommaDelimit->setEnabled(false);
  UndoEditDelete1->setEnabled(false);
  PopUndo1->setEnabled(false);
}

void ReportWindow::AddLine(const std::string& line) { ListBox1->addItem(ToQString(line)); }

void ReportWindow::ClearLines() { ListBox1->clear(); }

std::vector<std::string> ReportWindow::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(ListBox1->count()));
  for (int i = 0; i < ListBox1->count(); ++i) lines.push_back(FromQString(ListBox1->item(i)->text()));
  return lines;
}

void ReportWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

std::string ReportWindow::Caption() const { return FromQString(windowTitle()); }

int ReportWindow::ListBoxSelection() const {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

// --- handlers ---

void ReportWindow::Close1Click() { close(); }

void ReportWindow::FormActivate() { env_.search_dialog.ResetSearch(); }

void ReportWindow::Search1Click() {
  SearchTextDialog& dialog = env_.search_dialog;
  dialog.setWindowTitle("Find Text String");
  ui().RunModal(dialog);
  if (dialog.SearchMode == SearchTextDialog::Cancelled) return;
  // From the cursor: the line after the selected one, or the top when none is.
  const int start = dialog.SearchMode == SearchTextDialog::FromTop ? 0 : ListBoxSelection() + 1;
  const std::optional<int> found = FindInLines(Lines(), start, dialog.SearchText, dialog.CaseDependent);
  if (!found) {
    ui().ShowMessage({"\"" + dialog.SearchText + "\" Not Found.", "String Not Found", MsgIcon::Information,
                      MsgButtons::Ok});
    return;
  }
  ListBox1->setCurrentRow(*found);
  ListBox1->scrollToItem(ListBox1->item(*found));
  ListBox1->viewport()->update();
}

void ReportWindow::Print1Click() {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().SetUpPrinter(printer)) return;
  BusyCursor busy(ui());
  setEnabled(false);
  if (PrintReport(printer)) OutputDone = true;
  setEnabled(true);
}

bool ReportWindow::PrintReport(QPrinter& printer) {
  return PrintListing(printer, env_.print_heading(), {Caption()}, Lines());
}

void ReportWindow::FormShow() {
  const QFontMetrics metrics(ListBox1->font());
  int widest = 0;
  for (int i = 0; i < ListBox1->count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(ListBox1->item(i)->text()));
  }
  // Every line is in the one list font.
  const int tallest = ListBox1->count() > 0 ? metrics.height() : 0;
  const ReportClientSize client = FitReportWindow(widest, tallest, ListBox1->count(), ui().Screen().width);
  // The list box fills the client area below the menu bar.
  resize(client.width, client.height + menuBar()->sizeHint().height());
  Print1->setChecked(OutputDone);
}

void ReportWindow::SaveasText1Click() {
  if (ReportFolder.empty()) ReportFolder = env_.work_folder();
  if (TextFileName.empty()) TextFileName = ReportName + ".TXT";
  FileDialogRequest request = SaveDialog1;
  request.folder = ReportFolder;
  request.file_name = TextFileName;
  const SaveOutcome saved =
      SaveWithDialog(ui(), request, {"Report Text Written to ", "Text File Written"}, CrLfText(Lines()));
  if (saved.path) {
    ReportFolder = FolderOf(*saved.path);
    TextFileName = NameOf(*saved.path);
  }
  OutputDone = saved.written;
}

void ReportWindow::CommaDelimitClick() {
  ui().ShowMessage({"Comma-Delimited Output not Available for Displayed Material.", "Not Available",
                    MsgIcon::Information, MsgButtons::Ok});
}

void ReportWindow::FormClose() { hide(); }

void ReportWindow::ListBox1MouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton) RightPressed = true;
  if (button == Qt::LeftButton) LeftPressed = true;
}

void ReportWindow::ListBox1MouseUp(Qt::MouseButton button, QPoint at) {
  SelectedLine = ListBoxSelection();
  if (button == Qt::LeftButton) LeftPressed = false;
  if (button != Qt::RightButton || !RightPressed) return;
  RightPressed = false;
  if (SelectedLine >= 0 && Edit1->menuAction()->isVisible()) PopupMenu1->popup(pos() + at + kPopupOffset);
}

void ReportWindow::ListBox1Click() { SelectedLine = ListBoxSelection(); }

// --- events ---

void ReportWindow::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QMainWindow::showEvent(event);
}

void ReportWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QMainWindow::changeEvent(event);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides (the window is never deleted on close): the report
  // and its lines stay for the next showing.
  FormClose();
  QMainWindow::closeEvent(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      ListBox1MouseDown(static_cast<QMouseEvent*>(event)->button());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      ListBox1MouseUp(mouse->button(), mouse->position().toPoint());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace ombra
