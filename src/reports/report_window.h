#pragma once
// The report window: every report of the program is a list of text lines in
// one of these, with search, print and save as text. Subclasses fill the
// lines, set the caption and ReportName, and show or enable the commands
// they support (spreadsheet export, reload file, delete and undo); the
// behaviour of the commands lives here.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "reports/print_layout.h"

class QAction;
class QListWidget;
class QMenu;
class QPrinter;

namespace ombra {

class SearchTextDialog;

// What a report window needs from the program around it.
struct ReportEnv {
  Ui& ui;
  SearchTextDialog& search_dialog;                 // the program's one search dialog
  std::function<std::string()> work_folder;      // the student's work folder, ending in '/'
  std::function<PrintHeading()> print_heading;   // names, table and the time, for printed pages
};

class ReportWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ReportWindow(const ReportEnv& env, QWidget* parent = nullptr);

  // --- the lines ---
  void AddLine(const std::string& line);
  void ClearLines();
  std::vector<std::string> Lines() const;
  void SetCaption(const std::string& caption);
  std::string Caption() const;

  // --- fields ---
  std::string ReportName;    // base name of the default files: ReportName + ".TXT" / ".CSV"
  std::string TextFileName;  // last or default names, without folder
  std::string CsvFileName;
  std::string ReportFolder;  // folder of the last text or CSV save
  bool OutputDone = false;   // printed or saved in this window
  bool ReloadSaved = false;  // reloadable data saved (subclasses that save them)
  std::int32_t SelectedLine = -1;
  bool RightPressed = false;
  bool LeftPressed = false;
  FileDialogRequest SaveDialog1;  // the text save dialog
  FileDialogRequest SaveDialog2;  // the spreadsheet save dialog of subclasses

  // --- controls ---
  QListWidget* ListBox1;
  QMenu* List1;
  QAction* Search1;
  QAction* N2;
  QAction* Print1;
  QMenu* SaveData1;
  QAction* SaveDAT1;
  QAction* SaveDATSep;
  QAction* SaveasText1;
  QAction* CommaDelimit;
  QAction* Close1;
  QMenu* Edit1;
  QAction* UndoEditDelete1;
  QAction* EditSelectedLine1;
  QAction* DeleteSelectedLine1;
  QMenu* PopupMenu1;
  QAction* PopEdit1;
  QAction* PopDelete1;
  QAction* PopUndo1;

  // --- handlers ---
  void Search1Click();
  virtual void Close1Click();
  virtual void FormActivate();
  virtual void Print1Click();
  virtual void FormShow();
  virtual void SaveasText1Click();
  virtual void CommaDelimitClick();
  virtual void FormClose();
  // Edit, delete, undo and reload have no base behaviour: a subclass that
  // shows the command supplies it (the base does nothing rather than fail).
  virtual void EditSelectedLine1Click() {}
  virtual void DeleteSelectedLine1Click() {}
  virtual void UndoEditDelete1Click() {}
  virtual void ListBox1DblClick() {}
  virtual void ListBox1MouseUp(Qt::MouseButton button, QPoint at);  // `at`: in the list box
  virtual void ListBox1Click();
  virtual void ListBox1MouseDown(Qt::MouseButton button);
  virtual void SaveDAT1Click() {}
  // Prints the heading, the caption and the lines; false when the printer failed.
  virtual bool PrintReport(QPrinter& printer);

 protected:
  // Initial field and menu values. Runs in this constructor; a subclass's
  // constructor runs its own override, which need not repeat this one.
  virtual void FormCreate();

  Ui& ui() { return env_.ui; }
  const ReportEnv& env() const { return env_; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  int ListBoxSelection() const;

  ReportEnv env_;
};

}  // namespace ombra
