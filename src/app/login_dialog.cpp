/*
 * Builds the login form in code and writes the entries straight into the caller's LoginRec. The
 * constructor blanks the record, so a dialog closed without OK leaves the names and table empty.
 * OnOk copies the fields, asks for confirmation, and then either derives the user id from the
 * first name or, when there is no first name, stores the no-login name and id.
 */
#include "app/login_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/login_log.h"
#include "platform/qt_text.h"

namespace ombra {

LoginDialog::LoginDialog(Ui& ui, LoginRec& login, const std::string& lab_table_number, QWidget* parent)
    : QDialog(parent), ui_(ui), login_(login) {
  setWindowTitle("Student Accounting");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel("Enter Student Name(s)  (Firstname...Lastname)"));
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < student_edits_.size(); ++i) {
    QLineEdit* edit = student_edits_[i] = new QLineEdit;
    edit->setObjectName(QString("student%1Edit").arg(i + 1));
    // The edit enforces the 40-character limit while the user types; OnOk cuts to the same bound
    // again.
    edit->setMaxLength(static_cast<int>(kNameChars));
    edit->setMinimumWidth(260);
    form->addRow(QString("Student #%1:").arg(i + 1), edit);
  }
  lab_table_edit_ = new QLineEdit(ToQString(lab_table_number));
  lab_table_edit_->setObjectName("labTableEdit");
  lab_table_edit_->setMaximumWidth(60);
  form->addRow("Laboratory Table Number:", lab_table_edit_);
  layout->addLayout(form);
  ok_button_ = new QPushButton("&OK");
  ok_button_->setObjectName("okButton");
  ok_button_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  layout->addLayout(buttons);
  connect(ok_button_, &QPushButton::clicked, this, &LoginDialog::OnOk);
  student_edits_[0]->setFocus();
  // Centred on the screen, not on the main window.
  adjustSize();
  const ScreenSize screen = ui_.Screen();
  // adjustSize first gives the final size that the centring uses: a 400x300 dialog on a 1920x1080
  // screen goes to (760, 390).
  move((screen.width - width()) / 2, (screen.height - height()) / 2);

  login_.Name1.clear();
  login_.Name2.clear();
  login_.Name3.clear();
  login_.Name4.clear();
  login_.Table.clear();
}

void LoginDialog::OnOk() {
  std::array<std::string*, 4> names = {&login_.Name1, &login_.Name2, &login_.Name3, &login_.Name4};
  // The fields are stored before any question, so a No or Cancel keeps them in the record while
  // the dialog stays open.
  for (std::size_t i = 0; i < names.size(); ++i) {
    *names[i] = FromQString(student_edits_[i]->text()).substr(0, kNameChars);
  }
  login_.Table = FromQString(lab_table_edit_->text()).substr(0, kTableChars);
  // Only Name1 decides whether anything was entered; names typed only in the other fields still
  // count as no entry, and those names are kept.
  if (!login_.Name1.empty()) {
    if (ui_.ShowMessage({"Have You Finished Logging In?", "Login Completed?", MsgIcon::Question, MsgButtons::YesNo}) ==
        MsgAnswer::Yes) {
      login_.UserId = UserIdFor(login_.Name1);
      accept();
    }
  } else if (ui_.ShowMessage({"You Didn't Enter Anything!", "No Entry!", MsgIcon::Warning, MsgButtons::OkCancel}) ==
             MsgAnswer::Ok) {
    login_.Name1 = kNoLoginName;
    login_.UserId = kNoLoginUserId;
    accept();
  }
}

void RunLoginDialog(Ui& ui, LoginRec* login, const std::string& lab_table_number, QWidget* parent) {
  // Without a record, the dialog writes into this local one, which is dropped on return.
  LoginRec unassigned;
  if (login == nullptr) {
    ui.ShowMessage({"Login Record Not Assigned!", "Cannot Record Login!", MsgIcon::Warning, MsgButtons::Ok});
  }
  // Without a record the table edit opens empty too.
  LoginDialog dialog(ui, login != nullptr ? *login : unassigned, login != nullptr ? lab_table_number : "", parent);
  ui.RunModal(dialog);
}

}  // namespace ombra
