#pragma once
// ProgressDialog: the figures of a long run (images selected and loaded,
// percent, elapsed time and estimate, the current file) with a bar gauge,
// and a Cancel button that asks before stopping. It lives for the whole
// program and is shown only while a run goes on; each step lets pending
// events through, so Cancel and other commands work during the run.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace ombra {

class BarGauge;
class Os;
class Ui;

class ProgressDialog : public QDialog {
  Q_OBJECT

 public:
  ProgressDialog(Ui& ui, Os& os, QWidget* parent);

  // Shows the dialog centred on its parent with `total` to do; Cancel asks
  // `cancel_question`.
  void Start(const std::string& caption, const std::string& cancel_question, int total);
  // `done` of the total are done; `file_text` is being handled now.
  void Step(const std::string& file_text, int done);
  // The run ended: OK closes the dialog.
  void Finish();
  // False once the user cancelled.
  bool Running() const { return running_; }

  void OnCancel();
  // Closing the window while running is Cancel.
  void reject() override;

 private:
  Ui& ui_;
  Os& os_;
  std::string cancel_question_;
  double start_time_ = 0;
  int total_ = 0;
  bool running_ = false;

  QLabel* selected_value_;
  QLabel* loaded_value_;
  QLabel* percent_value_;
  QLabel* elapsed_value_;
  QLabel* estimate_value_;
  QLabel* file_value_;
  BarGauge* gauge_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

}  // namespace ombra
