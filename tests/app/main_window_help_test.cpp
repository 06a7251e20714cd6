// The main window's Help menu, the reminder at quitting and the spreadsheet
// command, on the installation's own help files.

#include <QDialog>
#include <QListWidget>

#include "main_window_fixture.h"
#include "reports/help_desk.h"
#include "reports/help_window.h"

namespace ombra {
namespace {

class MainWindowHelpTest : public MainWindowTest {
 protected:
  // Copies the eight help files from the source tree's data folder into the program folder.
  // std::filesystem::copy_file fails when the target already exists, so a test may call this at
  // most once.
  void InstallHelp() {
    for (const char* file : {"TranMnHlp.LST", "TranMain.txt", "TranPhys.txt", "TranMeas.txt", "TranCntr.txt",
                             "TranAnl.txt", "TranOnHlp.txt", "TranRmndr.txt"}) {
      std::filesystem::copy_file(std::filesystem::path(OMBRA_TEST_SOURCE_DIR) / "../data" / file,
                                 program_.path() / file);
    }
  }
  // A login start whose run selection is closed: the exercise runs (state 2).
  std::unique_ptr<MainWindow> StartRunning() {
    InstallOptions(/*login_required=*/true);
    auto window = Start();
    // Rejecting sets the result to Rejected, and that result is what the handler hands back, so
    // each dialog closes as if cancelled.
    const auto close = [](QDialog& dialog) {
      dialog.reject();
      return dialog.result();
    };
    ui_.OnDialog(close);  // the login dialog
    window->OnLogin();
    ui_.OnDialog(close);  // the run selection
    window->OnSelectDataset();
    EXPECT_EQ(window->DisplayState(), 2);
    return window;
  }
  static std::string Caption(MainWindow& window) { return window.Help().Window().windowTitle().toStdString(); }
};

TEST_F(MainWindowHelpTest, HelpMenuOpensTopicsAndWholeFiles) {
  InstallHelp();
  InstallOptions(false);
  auto window = Start();
  ui_.OnDialog([](QDialog& dialog) {
    dialog.show();
    auto* topics = test::FindChild<QListWidget>(dialog, "topicList");
    // MatchExactly compares the whole text, so the two leading spaces are part of the entry as it
    // is listed.
    const QList<QListWidgetItem*> found = topics->findItems("  Parallax", Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1);
    topics->setCurrentItem(found.value(0));
    test::FindChild<QAction>(dialog, "readTopicAction")->trigger();
    return dialog.result();
  });
  // The handler queued above runs when this action opens the topics dialog. Reading the chosen
  // topic opens the help window with that topic in its caption.
  Action(*window, "helpTopicsAction")->trigger();
  EXPECT_TRUE(window->Help().Window().isVisible());
  EXPECT_EQ(Caption(*window), "Help - Parallax");

  // The file is set on the working options directly, so no options dialog is needed before
  // OnOnHelp opens that file whole.
  window->WorkingOptions().OnHelpFile = "TranOnHlp.txt";
  window->OnOnHelp();
  EXPECT_EQ(Caption(*window), "Help - On Help");
  // Opening a whole file adds nothing to the topic history.
  EXPECT_TRUE(window->Help().Window().History().Topics().empty());
  EXPECT_TRUE(window->ShowHelpTopic("Format the Spreadsheet"));
  EXPECT_EQ(Caption(*window), "Help - Format the Spreadsheet");
}

TEST_F(MainWindowHelpTest, MissingMainListIsSaidWhenHelpIsAskedFor) {
  InstallOptions(false);
  auto window = Start();  // no message at start-up
  // Without InstallHelp the main list is absent, and each request reports the error anew rather
  // than only the first.
  ui_.ExpectMessage("File Error");
  Action(*window, "helpTopicsAction")->trigger();
  ui_.ExpectMessage("File Error");
  // The topic lookup reports the missing list as well and answers false.
  EXPECT_FALSE(window->ShowHelpTopic("Format the Spreadsheet"));
}

TEST_F(MainWindowHelpTest, QuittingARunningExerciseShowsTheReminder) {
  InstallHelp();
  auto window = StartRunning();
  // The reminder is built from the same file and title that the window uses, so the expected
  // question matches the one CanClose shows.
  const ReminderQuestion reminder =
      BuildReminder(program_.folder() + "TranRmndr.txt", "** Exercise Finished? **");
  ASSERT_TRUE(reminder.question);
  EXPECT_NE(reminder.question->text.find("Save Data"), std::string::npos);
  // Cancel records no confirmation, so the next CanClose asks again, and Ok then lets the window
  // close.
  ui_.ExpectMessage(*reminder.question, MsgAnswer::Cancel);
  EXPECT_FALSE(window->CanClose());
  ui_.ExpectMessage(*reminder.question, MsgAnswer::Ok);
  EXPECT_TRUE(window->CanClose());
}

TEST_F(MainWindowHelpTest, UnreadableReminderFallsBackToThePlainQuestion) {
  auto window = StartRunning();
  // The messages are expected in this order: the file error first, then the plain quit question,
  // whose Yes allows the close.
  ui_.ExpectMessage("File Error!").ExpectMessage("** Exercise Finished? **", MsgAnswer::Yes);
  EXPECT_TRUE(window->CanClose());
}

TEST_F(MainWindowHelpTest, WrittenSpreadsheetFileEnablesTheCommand) {
  InstallOptions(false);
  auto window = Start();
  // The command stays disabled until a spreadsheet file has been named.
  EXPECT_FALSE(Enabled(*window, "spreadsheetAction"));
  window->SetSpreadsheetFile(user_.folder(), "Ephem_BL_Data.CSV");
  EXPECT_TRUE(Enabled(*window, "spreadsheetAction"));
  os_.associated_program = "gnumeric";
  window->RunSpreadsheet(false);
  // os_.started records each start as the program, the file, "@" and the folder it runs in.
  EXPECT_EQ(os_.started, std::vector<std::string>{"gnumeric Ephem_BL_Data.CSV @ " + user_.folder()});
}

}  // namespace
}  // namespace ombra
