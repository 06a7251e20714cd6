// The login dialog through its controls and a scripted user.

#include "app/login_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/scripted_ui.h"
#include "support/find_child.h"

namespace ombra {
namespace {

using test::FindChild;

// These are the messages the dialog asks the scripted user, matched on text, caption, icon and
// buttons. The question is asked when names were typed. The warning, with OK or Cancel, is asked
// when nothing was typed.
const UserMessage kFinished{"Have You Finished Logging In?", "Login Completed?", MsgIcon::Question, MsgButtons::YesNo};
const UserMessage kNothing{"You Didn't Enter Anything!", "No Entry!", MsgIcon::Warning, MsgButtons::OkCancel};

class LoginDialogTest : public ::testing::Test {
 protected:
  // The record is filled with earlier values, so the tests can see which fields the dialog empties
  // on opening and which stay until the user confirms.
  LoginDialogTest() {
    login_.Name1 = "Earlier";
    login_.Name3 = "Earlier";
    login_.Table = "3";
    login_.UserId = "EARLIER";
  }
  // The student edits are found by the object names "student1Edit" to "student4Edit".
  void Type(LoginDialog& dialog, int student, const QString& text) {
    FindChild<QLineEdit>(dialog, QString("student%1Edit").arg(student).toLatin1().constData())->setText(text);
  }
  static void Ok(LoginDialog& dialog) { FindChild<QPushButton>(dialog, "okButton")->click(); }

  ScriptedUi ui_;
  LoginRec login_;
};

// Opening the dialog empties Name1, Name3 and Table of the record. The table edit shows the text
// passed in. Each student edit takes at most 40 characters.
TEST_F(LoginDialogTest, ControlsAndAnEmptiedRecord) {
  LoginDialog dialog(ui_, login_, "12");
  EXPECT_EQ(dialog.windowTitle(), "Student Accounting");
  EXPECT_EQ(login_.Name1, "");
  EXPECT_EQ(login_.Name3, "");
  EXPECT_EQ(login_.Table, "");
  EXPECT_EQ(FindChild<QLineEdit>(dialog, "labTableEdit")->text(), "12");
  std::vector<QString> labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.push_back(label->text());
  for (const char* label : {"Enter Student Name(s)  (Firstname...Lastname)", "Student #1:", "Student #2:", "Student #3:",
                            "Student #4:", "Laboratory Table Number:"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
  }
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(FindChild<QLineEdit>(dialog, QString("student%1Edit").arg(i).toLatin1().constData())->maxLength(), 40);
  }
  EXPECT_EQ(FindChild<QPushButton>(dialog, "okButton")->text(), "&OK");
}

// Answering No keeps the dialog open and the record untouched, so UserId is still "EARLIER". After
// Yes, the names are stored and the table is cut to its first four characters, "A123". The user id
// is the first initial plus the last word of Name1, "MDyke".
TEST_F(LoginDialogTest, NamesStoredAfterTheQuestion) {
  LoginDialog dialog(ui_, login_, "");
  Type(dialog, 1, "Mary Ann Van Dyke");
  Type(dialog, 2, "Raj Patel");
  FindChild<QLineEdit>(dialog, "labTableEdit")->setText("A12345");
  ui_.ExpectMessage(kFinished, MsgAnswer::No);
  Ok(dialog);
  EXPECT_NE(dialog.result(), QDialog::Accepted);  // stays open
  EXPECT_EQ(login_.UserId, "EARLIER");
  ui_.ExpectMessage(kFinished, MsgAnswer::Yes);
  Ok(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(login_.Name1, "Mary Ann Van Dyke");
  EXPECT_EQ(login_.Name2, "Raj Patel");
  EXPECT_EQ(login_.Table, "A123");
  EXPECT_EQ(login_.UserId, "MDyke");
}

// With no names typed, Cancel keeps the dialog open. OK accepts it with a placeholder Name1 and
// user id "NOLOG", and the table passed in, "7", is kept.
TEST_F(LoginDialogTest, NoNameIsRecordedAsAnImproperLogin) {
  LoginDialog dialog(ui_, login_, "7");
  ui_.ExpectMessage(kNothing, MsgAnswer::Cancel);
  Ok(dialog);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ui_.ExpectMessage(kNothing, MsgAnswer::Ok);
  Ok(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(login_.Name1, "*** Student Did Not Log In Properly ***");
  EXPECT_EQ(login_.UserId, "NOLOG");
  EXPECT_EQ(login_.Table, "7");
}

// With no record, the user is warned and the dialog still opens. Its table edit is empty although
// "7" was passed. Rejecting it must not touch the null record.
TEST_F(LoginDialogTest, WithoutARecordTheUserIsTold) {
  ui_.ExpectMessage({"Login Record Not Assigned!", "Cannot Record Login!", MsgIcon::Warning, MsgButtons::Ok},
                    MsgAnswer::Ok);
  ui_.OnDialog([](QDialog& d) {
    EXPECT_TRUE(FindChild<QLineEdit>(d, "labTableEdit")->text().isEmpty());
    return int{QDialog::Rejected};
  });
  RunLoginDialog(ui_, nullptr, "7", nullptr);
}

}  // namespace
}  // namespace ombra
