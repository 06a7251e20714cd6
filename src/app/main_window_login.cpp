// The main window's login: the students' names, the instructor's way to the
// options behind the password, and the login log.

#include "app/login_dialog.h"
#include "app/main_window.h"
#include "config/password_dialog.h"
#include "foundation/text_format.h"
#include "platform/os.h"
#include "platform/ui.h"

namespace ombra {
namespace {

constexpr const char* kInstructorName = "instructor";

UserMessage RetainAccessQuestion() {
  return {"Do you want to retain access to the Options dialog\r\n(via \"File\"->\"Preferences\" from the Main Menu) "
          "for\r\nthe remainder of this session?",
          "Retain Options Access?", MsgIcon::Question, MsgButtons::YesNo};
}

}  // namespace

void MainWindow::OnLogin() {
  RunLoginDialog(ui_, &login_, working_.LabTableNumber, this);
  // Closed by its close box before any id was made: the work folder still needs a name.
  if (login_.UserId.empty()) login_.UserId = kNoLoginUserId;
  if (LowerCase(login_.Name1) == kInstructorName &&
      AskPassword(ui_, DecodePassword(working_.PasswordCode, working_.PasswordLength), this)) {
    if (options_dialog_ && options_dialog_(options_->options())) {
      working_ = options_->options();
      OptionsChanged();
    }
    SetUpHelpMenu();
    if (!working_.TestMode) {
      options_access_ = ui_.ShowMessage(RetainAccessQuestion()) == MsgAnswer::Yes;
      if (options_access_) ShowPreferences(true);
    }
  }
  BusyCursor busy(ui_);
  display_state_ = 1;
  logged_in_ = true;
  StartExercise();
  face_->update();
}

void MainWindow::StartLoginLog() {
  login_log_ = std::make_unique<LoginLog>(kApplicationTitle, LogFilePath(working_.LogFile, working_.UserFolder),
                                          &login_, os_.Now());
  login_log_->WriteLogin();
}

void MainWindow::EndLoginLog() {
  if (login_log_) login_log_->WriteLogout(os_.Now());
  login_log_.reset();
}

}  // namespace ombra
