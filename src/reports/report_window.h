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
  // The Edit menu and the line pop-up serve only reports whose lines can be edited.
  void SetEditMenuVisible(bool visible);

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
  FileDialogRequest TextSaveRequest;         // "As Displayed (.TXT)..."
  FileDialogRequest SpreadsheetSaveRequest;  // "For Spreadsheet (.CSV)..." of subclasses

  // --- commands ---
  void OnSearch();
  virtual void OnPrint();
  virtual void OnSaveAsText();
  virtual void OnSaveAsSpreadsheet();
  virtual void OnClose();
  // Reload, undo, edit and delete have no base behaviour: a subclass that
  // shows the command supplies it (the base does nothing rather than fail).
  virtual void OnSaveForReload() {}
  virtual void OnUndoEditDelete() {}
  virtual void OnEditSelectedLine() {}
  virtual void OnDeleteSelectedLine() {}

  // --- the mouse on the lines ---
  virtual void OnListMousePress(Qt::MouseButton button);
  virtual void OnListMouseRelease(Qt::MouseButton button, QPoint at);  // `at`: in the list
  virtual void OnListSelectionChange();
  virtual void OnLineDoubleClick() {}

  // Prints the heading, the caption and the lines; false when the printer failed.
  virtual bool PrintReport(QPrinter& printer);

 protected:
  // Runs on every showing by the program, not when the window system
  // restores the window: fits the window to its lines and ticks Print when
  // the report was output. A subclass that fills its lines on showing fills
  // them, then calls this.
  virtual void PrepareToShow();

  Ui& ui() { return env_.ui; }
  const ReportEnv& env() const { return env_; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The widgets, for subclasses to show, enable and check what they support.
  QListWidget* lines_list_;
  QMenu* list_menu_;
  QAction* search_action_;
  QAction* print_action_;
  QMenu* save_data_menu_;
  QAction* save_for_reload_action_;
  QAction* save_for_reload_separator_;
  QAction* save_as_text_action_;
  QAction* save_as_spreadsheet_action_;
  QAction* close_action_;
  QMenu* edit_menu_;
  QAction* undo_edit_delete_action_;
  QAction* edit_selected_line_action_;
  QAction* delete_selected_line_action_;
  QMenu* line_popup_;
  QAction* popup_edit_action_;
  QAction* popup_delete_action_;
  QAction* popup_undo_action_;

 private:
  void BuildMenus();
  // Print is checked once the report was output, For Reload once its data were saved.
  void ShowOutputMarks();
  int SelectedRow() const;

  ReportEnv env_;
};

}  // namespace ombra
