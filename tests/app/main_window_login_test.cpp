// The main window's login: the students' entry with its log and work
// folder, the instructor's way to the options, and the demonstration start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/file_io.h"
#include "main_window_fixture.h"

namespace ombra {
namespace {

using test::FindChild;

// This question is asked after the options are saved from the instructor login. Yes keeps the
// Preferences menu for the session, and test mode skips the question.
const UserMessage kRetain{"Do you want to retain access to the Options dialog\r\n(via \"File\"->\"Preferences\" from "
                          "the Main Menu) for\r\nthe remainder of this session?",
                          "Retain Options Access?", MsgIcon::Question, MsgButtons::YesNo};

// Fills the first student name and, if one is given, the table, then presses OK. Returning
// d.result() hands back whatever the click set.
std::function<int(QDialog&)> LoginAs(const std::string& name1, const std::string& table = "") {
  return [name1, table](QDialog& d) {
    FindChild<QLineEdit>(d, "student1Edit")->setText(QString::fromStdString(name1));
    if (!table.empty()) FindChild<QLineEdit>(d, "labTableEdit")->setText(QString::fromStdString(table));
    FindChild<QPushButton>(d, "okButton")->click();
    return d.result();
  };
}

// Also checks the title, so a different dialog in the queue fails here instead of being fed a
// password.
std::function<int(QDialog&)> Password(const std::string& text) {
  return [text](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Password Required");
    FindChild<QLineEdit>(d, "passwordEdit")->setText(QString::fromStdString(text));
    FindChild<QPushButton>(d, "okButton")->click();
    return d.result();
  };
}

class MainWindowLogin : public MainWindowTest {
 protected:
  // The log is read as raw bytes so that the CRLF line ends can be compared exactly.
  std::string Log() const { return test::ReadFileBytes(user_.path() / "KOVALOG.LOG"); }
  void Close(MainWindow& window) {
    // A real close event goes through the window's close handling, including any questions queued
    // on ui_. The check then requires the window to accept it.
    QCloseEvent event;
    QApplication::sendEvent(&window, &event);
    EXPECT_TRUE(event.isAccepted());
  }
  // The options dialog seam, counting its uses; `accept` is its answer.
  int dialogs_ = 0;
  // Each call counts one use. An accepting dialog also sets the table to T9, so the saved options
  // file can be checked for that change.
  std::function<bool(Options&)> CountingDialog(bool accept) {
    return [this, accept](Options& options) {
      ++dialogs_;
      if (accept) options.LabTableNumber = "T9";
      return accept;
    };
  }
};

TEST_F(MainWindowLogin, StudentsLogInWithTheirFolderAndLog) {
  InstallOptions(/*login_required=*/true);
  auto window = Start();
  // Handlers and messages are used in the order they are queued: the login dialog first, then the
  // confirmation answered Yes.
  ui_.OnDialog(LoginAs("Jane Smith", "7")).ExpectMessage("Login Completed?", MsgAnswer::Yes);
  window->OnLogin();
  EXPECT_EQ(window->DisplayState(), 1);
  EXPECT_TRUE(window->LoggedIn());
  EXPECT_FALSE(window->OptionsAccess());
  // A two-word name gives the initial plus the surname as the id. The work folder is made under
  // Users in the user folder.
  EXPECT_EQ(window->Login().UserId, "JSmith");
  EXPECT_EQ(window->WorkFolder(), user_.folder() + "Users/JSmith/");
  EXPECT_TRUE(FolderExists(window->WorkFolder()));
  EXPECT_FALSE(Enabled(*window, "loginAction"));
  EXPECT_FALSE(ui_.busy());
  // Lines in the entry end in CRLF, and unused name lines are written empty.
  const std::string login =
      "Login: Ombra\r\nDate: 06-08-2004\r\nTime: 10:30:00.00\r\nName1: Jane Smith\r\nName2: \r\nName3: \r\n"
      "Name4: \r\nTable: 7\r\nEndLogin: Ombra\r\n";
  EXPECT_EQ(Log(), login);

  // os_.now counts in days, so 59/(24*60) moves it on 59 minutes. The 10:30 login becomes an 11:29
  // logout with an elapsed time of 0:59:00.00.
  os_.now += 59.0 / (24 * 60);
  ui_.ExpectMessage("** Exercise Finished? **", MsgAnswer::Yes);
  Close(*window);
  EXPECT_EQ(Log(), login +
                       "Logout: Ombra\r\nDate: 06-08-2004\r\nTime: 11:29:00.00\r\nName1: Jane Smith\r\nName2: \r\n"
                       "Name3: \r\nName4: \r\nTable: 7\r\nElapsed Time:  0:59:00.00\r\nEndLogout: Ombra\r\n");
}

TEST_F(MainWindowLogin, LogNamedWithAFolderAndAnUnwritableLog) {
  test::TempDir logs;
  // Writes an options file whose log path points into a separate temporary folder instead of the
  // user folder.
  OptionsFile o(kOptionsFileName, kProgramVersion);
  o.options().ProgramFolder = program_.folder();
  o.SetDefaults([] { return std::string(); });
  o.options().LogFile = logs.folder() + "LAB.LOG";
  ASSERT_TRUE(o.Write(program_.folder()).ok);
  auto window = Start();
  ui_.OnDialog(LoginAs("Christopher")).ExpectMessage("Login Completed?", MsgAnswer::Yes);
  window->OnLogin();
  // A one-word name of eleven letters is cut to its first eight for the id and the folder.
  EXPECT_EQ(window->WorkFolder(), user_.folder() + "Users/Christop/");
  EXPECT_NE(test::ReadFileBytes(logs.path() / "LAB.LOG").find("Name1: Christopher\r\n"), std::string::npos);
  // With a log path set, nothing is written to the default log in the user folder.
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "KOVALOG.LOG"));

  // A log that cannot be written is passed over without a word.
  std::filesystem::remove_all(logs.path());
  ui_.ExpectMessage("** Exercise Finished? **", MsgAnswer::Yes);
  // The close must still be accepted even though the log write fails.
  Close(*window);
}

TEST_F(MainWindowLogin, InstructorReachesTheOptionsBehindThePassword) {
  InstallOptions(true);
  auto window = Start();
  window->SetOptionsDialog(CountingDialog(true));
  // Wrong twice, right at the third try; the options are accepted and saved to the user folder.
  ui_.OnDialog(LoginAs("INSTRUCTOR")).ExpectMessage("Login Completed?", MsgAnswer::Yes);
  // The first try differs from the accepted one only in letter case, so this flow needs a
  // case-sensitive check. The empty try also counts as a wrong one.
  ui_.OnDialog(Password("wren")).OnDialog(Password("")).OnDialog(Password("WREN"));
  ui_.ExpectMessage("Save Option Changes?", MsgAnswer::Yes);
  ui_.ExpectMessage(kRetain, MsgAnswer::Yes);
  window->OnLogin();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(window->WorkingOptions().LabTableNumber, "T9");
  EXPECT_TRUE(window->OptionsAccess());
  EXPECT_TRUE(Visible(*window, "preferencesMenu"));
  EXPECT_TRUE(Enabled(*window, "optionsAndParametersAction"));
  // The id keeps the first eight letters of the name as entered.
  EXPECT_EQ(window->Login().UserId, "INSTRUCT");
  OptionsFile saved(kOptionsFileName, kProgramVersion);
  // Answering Yes to the save question wrote TRANSOPTS.INI into the user folder.
  ASSERT_TRUE(saved.Read(user_.folder() + "TRANSOPTS.INI").ok);
  EXPECT_EQ(saved.options().LabTableNumber, "T9");

  // From the menu: the dialog again, then a further login entry.
  ui_.ExpectMessage("Save Option Changes?", MsgAnswer::No);
  // The menu command opens the options dialog again without asking for the password. The count
  // below expects a second login entry in the log afterwards.
  window->OnOptionsAndParameters();
  EXPECT_EQ(dialogs_, 2);
  std::size_t entries = 0;
  const std::string log = Log();
  // Each search restarts one character past the last hit, so every occurrence is counted. The
  // first login and the entry after the menu command give two.
  for (std::size_t at = log.find("EndLogin: Ombra"); at != std::string::npos; at = log.find("EndLogin: Ombra", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 2u);
}

TEST_F(MainWindowLogin, PasswordRefusedOrCancelledStillLogsIn) {
  struct Case {
    std::vector<std::string> tries;  // empty: Cancel at once
    bool refused;
  };
  // Three wrong tries end in the refusal message, while cancelling at once ends silently. In both
  // cases the login itself stands.
  for (const Case& c : {Case{{"a", "b", "c"}, true}, Case{{}, false}}) {
    // Each case starts its own window. dialogs_ is not reset between cases, but neither case opens
    // the options dialog, so it stays 0.
    InstallOptions(true);
    auto window = Start();
    window->SetOptionsDialog(CountingDialog(true));
    ui_.OnDialog(LoginAs("instructor")).ExpectMessage("Login Completed?", MsgAnswer::Yes);
    for (const std::string& t : c.tries) ui_.OnDialog(Password(t));
    if (c.tries.empty()) {
      ui_.OnDialog([](QDialog& d) {
        FindChild<QPushButton>(d, "cancelButton")->click();
        return d.result();
      });
    }
    if (c.refused) ui_.ExpectMessage("Options Access Denied!");
    window->OnLogin();
    // The password step never lets the options dialog open in either case.
    EXPECT_EQ(dialogs_, 0);
    EXPECT_TRUE(window->LoggedIn());
    EXPECT_FALSE(window->OptionsAccess());
    EXPECT_FALSE(Visible(*window, "preferencesMenu"));
  }
}

TEST_F(MainWindowLogin, TestModeSkipsTheRetainQuestion) {
  InstallOptions(true, /*test_mode=*/true);
  auto window = Start();
  // The options dialog declines here, yet access is still granted because of test mode.
  window->SetOptionsDialog(CountingDialog(false));
  ui_.OnDialog(LoginAs("Instructor")).ExpectMessage("Login Completed?", MsgAnswer::Yes);
  ui_.OnDialog(Password("WREN"));
  window->OnLogin();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(window->OptionsAccess());  // test mode opens the preferences at the start
  EXPECT_TRUE(Visible(*window, "preferencesMenu"));
}

TEST_F(MainWindowLogin, DemonstrationLogsTransitModule) {
  InstallOptions(false);
  auto window = Start();
  // A demonstration start writes a log entry at once, under a fixed name.
  EXPECT_NE(Log().find("Name1: Transit Module\r\n"), std::string::npos);
  Close(*window);  // asks nothing
  // Closing appends the logout entry to the same log.
  EXPECT_NE(Log().find("Logout: Ombra\r\n"), std::string::npos);
}

TEST_F(MainWindowLogin, ClosingTheLoginDialogStillGivesAWorkFolder) {
  InstallOptions(true);
  auto window = Start();
  ui_.OnDialog([](QDialog& d) {
    d.reject();
    return d.result();
  });
  window->OnLogin();
  // With the login dialog rejected, a work folder is still set, under the NOLOG id.
  EXPECT_EQ(window->WorkFolder(), user_.folder() + "Users/NOLOG/");
}

}  // namespace
}  // namespace ombra
