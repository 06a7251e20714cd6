#pragma once
// LoginDialog ("Student Accounting"): up to four student names and the
// laboratory table, stored into the login record with the user id made
// from the first name. Made for one login and dropped after it.

#include <QDialog>
#include <array>
#include <string>

#include "app/login_rec.h"
#include "platform/ui.h"

class QLineEdit;
class QPushButton;

namespace ombra {

class LoginDialog : public QDialog {
  Q_OBJECT

 public:
  // Empties the names and table of `login`; the table edit shows `lab_table_number`.
  LoginDialog(Ui& ui, LoginRec& login, const std::string& lab_table_number, QWidget* parent = nullptr);

 private:
  void OnOk();

  Ui& ui_;
  LoginRec& login_;
  std::array<QLineEdit*, 4> student_edits_;
  QLineEdit* lab_table_edit_;
  QPushButton* ok_button_;
};

// Runs the login dialog on `login`. Without a record the user is told, and
// the dialog opens empty with nothing to store into.
void RunLoginDialog(Ui& ui, LoginRec* login, const std::string& lab_table_number, QWidget* parent);

}  // namespace ombra
