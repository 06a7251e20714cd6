/*
 * Asks for the options password, and has a new one typed again, using edits that mask what is
 * typed. AskPassword reuses one PasswordDialog across tries. Each wrong entry before the third
 * ends the modal run with TryAgain, and the loop clears the entry and shows the dialog again.
 * attempts_ keeps counting because the same dialog object lives through every run.
 * PasswordConfirmDialog always closes as accepted on OK and records in Confirmed whether the
 * retyped text matched.
 */
#include "config/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/password.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

constexpr int kMaxTries = 3;
constexpr int kPasswordChars = 16;

// The style that draws a password edit's characters as one chosen mask.
class MaskStyle : public QProxyStyle {
 public:
  explicit MaskStyle(char mask) : mask_(mask) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Only the password-character hint is replaced; every other hint goes to the base style.
    if (hint == SH_LineEdit_PasswordCharacter) return mask_;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

 private:
  char mask_;
};

QPushButton* MakeButton(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

// Label, edit, then OK and Cancel.
void LayOut(QDialog& dialog, const char* label, QLineEdit* edit, QPushButton* ok, QPushButton* cancel) {
  auto* layout = new QVBoxLayout(&dialog);
  // The fixed size constraint keeps the dialog at its laid-out size, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel(label));
  layout->addWidget(edit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  ok->setDefault(true);
  edit->setFocus();
}

}  // namespace

QLineEdit* MakeMaskedEdit(const char* name, char mask, int max_length) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(max_length);
  auto* style = new MaskStyle(mask);
  // Parenting the style to the edit ties its lifetime to the edit, so it is deleted with it.
  style->setParent(edit);
  edit->setStyle(style);
  edit->setMinimumWidth(200);
  return edit;
}

PasswordDialog::PasswordDialog(Ui& ui, const std::string& expected, QWidget* parent)
    : QDialog(parent), ui_(ui), expected_(expected.substr(0, kPasswordChars)) {
  setWindowTitle("Password Required");
  password_edit_ = MakeMaskedEdit("passwordEdit", '*', kPasswordChars);
  ok_button_ = MakeButton("okButton", "&OK");
  cancel_button_ = MakeButton("cancelButton", "&Cancel");
  LayOut(*this, "Enter password:", password_edit_, ok_button_, cancel_button_);
  connect(ok_button_, &QPushButton::clicked, this, &PasswordDialog::OnOk);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordDialog::ClearEntry() { password_edit_->clear(); }

void PasswordDialog::OnOk() {
  ++attempts_;
  if (FromQString(password_edit_->text()) == expected_) {
    accept();
  } else if (attempts_ < kMaxTries) {
    // A result of its own: the modal run ends, but AskPassword shows the dialog again. With three
    // tries, the first two wrong entries land here, and the third gets the refusal message.
    done(TryAgain);
  } else {
    ui_.ShowMessage({"Too Many Invalid Passwords!", "Options Access Denied!", MsgIcon::Stop, MsgButtons::Ok});
    reject();
  }
}

bool AskPassword(Ui& ui, const std::string& expected, QWidget* parent) {
  PasswordDialog dialog(ui, expected, parent);
  int result = PasswordDialog::TryAgain;
  while (result == PasswordDialog::TryAgain) {
    // Each round starts from an empty entry. A reject, whether from Cancel, the close box or the
    // third failure, ends the loop with false.
    dialog.ClearEntry();
    result = ui.RunModal(dialog);
  }
  return result == QDialog::Accepted;
}

PasswordConfirmDialog::PasswordConfirmDialog(const std::string& new_password, QWidget* parent)
    : QDialog(parent), new_password_(new_password) {
  setWindowTitle("Confirm Password Change");
  password_edit_ = MakeMaskedEdit("passwordEdit", '#', kPasswordChars);
  QPushButton* ok = MakeButton("okButton", "&OK");
  QPushButton* cancel = MakeButton("cancelButton", "&Cancel");
  LayOut(*this, "Re-enter new password:", password_edit_, ok, cancel);
  connect(ok, &QPushButton::clicked, this, [this] {
    confirmed_ = FromQString(password_edit_->text()) == new_password_;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace ombra
