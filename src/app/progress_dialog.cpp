/*
 * Shows the progress of a long run in a fixed-size dialog that stays on top. Start stores the
 * total and the start time from Os and resets every figure. Each Step derives the figures from
 * done, total and elapsed seconds, then lets pending events through so Cancel can be pressed
 * during the run. Finish swaps Cancel for OK. running_ is the shared flag: OnCancel clears it
 * after a Yes answer, and the caller reads it through Running() to stop.
 */
#include "app/progress_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/load_progress_text.h"
#include "platform/os.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "widgets/bar_gauge.h"

namespace ombra {
namespace {

// Differences of Os::Now readings are multiplied by this to give seconds, so Now counts in days.
constexpr double kSecondsPerDay = 86400.0;

QLabel* AddRow(QGridLayout* grid, int row, const char* caption, const char* name) {
  grid->addWidget(new QLabel(caption), row, 0);
  auto* value = new QLabel;
  value->setObjectName(name);
  value->setMinimumWidth(160);
  grid->addWidget(value, row, 1);
  return value;
}

}  // namespace

ProgressDialog::ProgressDialog(Ui& ui, Os& os, QWidget* parent) : QDialog(parent), ui_(ui), os_(os) {
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  selected_value_ = new QLabel;
  selected_value_->setObjectName("selectedValue");
  grid->addWidget(selected_value_, 0, 0, Qt::AlignRight);
  grid->addWidget(new QLabel(" Images Selected"), 0, 1);
  loaded_value_ = AddRow(grid, 1, "Images Loaded", "loadedValue");
  percent_value_ = AddRow(grid, 2, "Percent Complete:", "percentValue");
  elapsed_value_ = AddRow(grid, 3, "Elapsed Time:", "elapsedValue");
  estimate_value_ = AddRow(grid, 4, "Est. Time to Complete:", "estimateValue");
  file_value_ = AddRow(grid, 5, "Currrent Image File:", "fileValue");
  gauge_ = new BarGauge;
  gauge_->setObjectName("gauge");
  grid->addWidget(gauge_, 6, 0, 1, 2);
  ok_button_ = new QPushButton("OK");
  ok_button_->setObjectName("okButton");
  cancel_button_ = new QPushButton("Cancel");
  cancel_button_->setObjectName("cancelButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  grid->addLayout(buttons, 7, 0, 1, 2);
  // SetFixedSize makes the dialog take its layout's size hint, so adjustSize in Start fits the new
  // text.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok_button_, &QPushButton::clicked, this, &ProgressDialog::hide);
  connect(cancel_button_, &QPushButton::clicked, this, &ProgressDialog::OnCancel);
}

void ProgressDialog::Start(const std::string& caption, const std::string& cancel_question, int total) {
  setWindowTitle(ToQString(caption));
  cancel_question_ = cancel_question;
  total_ = total;
  start_time_ = os_.Now();
  gauge_->SetPercent(0);
  selected_value_->setText(QString::number(total));
  loaded_value_->setText("0");
  percent_value_->setText("0.000");
  for (QLabel* empty : {elapsed_value_, estimate_value_, file_value_}) empty->clear();
  ok_button_->hide();
  cancel_button_->show();
  running_ = true;
  adjustSize();
  // Moving to the parent's centre minus the dialog's own centre places the dialog in the middle of
  // the parent.
  if (parentWidget() != nullptr) move(parentWidget()->geometry().center() - rect().center());
  show();
}

void ProgressDialog::Step(const std::string& file_text, int done) {
  const LoadProgressText figures = FormatLoadProgress(done, total_, (os_.Now() - start_time_) * kSecondsPerDay);
  loaded_value_->setText(QString::number(done));
  percent_value_->setText(ToQString(figures.percent));
  gauge_->SetPercent(figures.gauge_percent);
  elapsed_value_->setText(ToQString(figures.elapsed));
  // While done is 0 the estimate stays blank, as Start cleared it.
  if (done > 0) estimate_value_->setText(ToQString(figures.estimate));
  file_value_->setText(ToQString(file_text));
  // repaint draws the new figures at once, and processEvents lets clicks reach Cancel. Without
  // them the dialog would not update or respond until the run returns to the event loop.
  repaint();
  QCoreApplication::processEvents();
}

void ProgressDialog::Finish() {
  ok_button_->show();
  cancel_button_->hide();
}

void ProgressDialog::OnCancel() {
  // Once the run has finished or been cancelled, a further Cancel does nothing.
  if (!running_) return;
  if (ui_.ShowMessage({cancel_question_, "Cancel Current Processing?", MsgIcon::Question, MsgButtons::YesNo}) !=
      MsgAnswer::Yes) {
    return;
  }
  running_ = false;
  Finish();
  hide();
}

void ProgressDialog::reject() {
  if (running_) {
    OnCancel();
  } else {
    hide();
  }
}

}  // namespace ombra
