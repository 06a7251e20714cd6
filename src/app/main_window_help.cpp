// The main window's Help menu, the quit reminder and the spreadsheet launch.

#include <QAction>

#include "app/list_print_heading.h"
#include "app/main_window.h"
#include "platform/os.h"
#include "platform/program_launcher.h"
#include "platform/ui.h"
#include "reports/help_desk.h"
#include "reports/help_window.h"
#include "reports/search_text_dialog.h"

namespace ombra {
void MainWindow::ConnectHelpAndSpreadsheet() {
  // The help desk's folder and print heading read working_ and login_ at call time, so option
  // changes reach it without rebuilding.
  help_ = std::make_unique<HelpDesk>(
      ui_, *search_dialog_, [this] { return working_.ProgramFolder; },
      [this] { return ListPrintHeading(login_, working_.LabTableNumber, os_.Now()); }, this);
  launcher_ = std::make_unique<ProgramLauncher>(os_);
  connect(menu_.on_help, &QAction::triggered, this, &MainWindow::OnOnHelp);
  connect(menu_.help_topics, &QAction::triggered, this, &MainWindow::OnHelpTopics);
  connect(menu_.user_help, &QAction::triggered, this, &MainWindow::OnUserHelp);
  connect(menu_.spreadsheet, &QAction::triggered, this, &MainWindow::OnSpreadsheet);
}

std::shared_ptr<HelpList> MainWindow::MainHelpList() {
  // With no list named in the options, Help Topics does nothing and files are shown without a
  // list.
  if (working_.MainHelpList.empty()) return nullptr;
  // Read again when the options name another list.
  if (!main_help_list_ || main_help_list_file_ != working_.MainHelpList) {
    main_help_list_file_ = working_.MainHelpList;
    main_help_list_ = help_->LoadList(main_help_list_file_);
  }
  return main_help_list_;
}

// The title is looked up in the main list, which may be null when none is configured.
bool MainWindow::ShowHelpTopic(const std::string& title) { return help_->ShowTopicTitled(MainHelpList(), title); }

void MainWindow::OnHelpTopics() {
  if (std::shared_ptr<HelpList> list = MainHelpList()) help_->ChooseTopic(list);
}

void MainWindow::OnOnHelp() { ShowHelpFile("On Help", working_.OnHelpFile); }

void MainWindow::OnUserHelp() { ShowHelpFile("User Help", working_.UserHelpFile); }

void MainWindow::ShowHelpFile(const std::string& title, const std::string& file_name) {
  // "Show Help Topics..." offers the main list once it has been read.
  if (main_help_list_) help_->Window().SetList(main_help_list_);
  help_->ShowFile(title, file_name);
}

bool MainWindow::ConfirmQuit() {
  // In display state 2 with a reminder file set, the reminder replaces the plain question, and
  // only an Ok answer confirms. If the reminder cannot be built, its failure message is shown and
  // the plain Yes/No question follows. Every other state asks that question directly.
  if (display_state_ == 2 && !working_.ReminderFile.empty()) {
    const ReminderQuestion reminder =
        BuildReminder(working_.ProgramFolder + working_.ReminderFile, "** Exercise Finished? **");
    if (reminder.question) return ui_.ShowMessage(*reminder.question) == MsgAnswer::Ok;
    ui_.ShowMessage(*reminder.failure);
  }
  return ui_.ShowMessage({"Are You Sure You Want to Quit This Exercise?", "** Exercise Finished? **", MsgIcon::Stop,
                          MsgButtons::YesNo}) == MsgAnswer::Yes;
}

void MainWindow::SetSpreadsheetFile(const std::string& folder, const std::string& name) {
  // Remembering a file also enables the entry, so Spreadsheet becomes usable once a file has been
  // written.
  spreadsheet_file_ = {folder, name};
  menu_.spreadsheet->setEnabled(true);
}

void MainWindow::RunSpreadsheet(bool ask) {
  // `ask` is passed through, and the report window calls this with false.
  ombra::RunSpreadsheet(ui_, os_, *launcher_, working_.SpreadsheetProgram, spreadsheet_file_, ask);
}

}  // namespace ombra
