#pragma once
// The options access password: PasswordDialog ("Password Required") asks for
// it, three tries per access; PasswordConfirmDialog ("Confirm Password
// Change") makes the instructor type a new password a second time.

#include <QDialog>
#include <string>

#include "platform/ui.h"

class QLineEdit;
class QPushButton;

namespace ombra {

class PasswordDialog : public QDialog {
  Q_OBJECT

 public:
  // The result of a wrong password before the third: ask again.
  static constexpr int TryAgain = 2;

  PasswordDialog(Ui& ui, const std::string& expected, QWidget* parent = nullptr);
  // Empties the entry for the next try.
  void ClearEntry();

 private:
  void OnOk();

  Ui& ui_;
  std::string expected_;
  int attempts_ = 0;
  QLineEdit* password_edit_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

// Asks for the password until it is given (true), the third wrong one was
// refused or the user cancelled (false).
bool AskPassword(Ui& ui, const std::string& expected, QWidget* parent);

class PasswordConfirmDialog : public QDialog {
  Q_OBJECT

 public:
  PasswordConfirmDialog(const std::string& new_password, QWidget* parent = nullptr);
  // The second typing matched the new password exactly.
  bool Confirmed() const { return confirmed_; }

 private:
  std::string new_password_;
  bool confirmed_ = false;
  QLineEdit* password_edit_;
};

// An edit that shows `mask` for every character typed.
QLineEdit* MakeMaskedEdit(const char* name, char mask, int max_length);

}  // namespace ombra
