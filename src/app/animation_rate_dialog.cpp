/*
 * Builds the rate dialog and turns its OK into a checked interval. The typed text goes through
 * ParseAnimationRate. A refusal is shown through the Ui and the dialog stays open; otherwise the
 * interval is stored and the dialog accepted. Cancel only rejects, so Interval() keeps what
 * SetInterval last set.
 */
#include "app/animation_rate_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/animation_rate.h"
#include "platform/qt_text.h"
#include "platform/ui.h"

namespace ombra {

AnimationRateDialog::AnimationRateDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), interval_ms_(kDefaultAnimationIntervalMs) {
  setWindowTitle("Set Animation Rate");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Milliseconds between images:"));
  rate_edit_ = new QLineEdit;
  rate_edit_->setObjectName("rateEdit");
  rate_edit_->setMaximumWidth(80);
  row->addWidget(rate_edit_);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton("&OK");
  ok->setObjectName("okButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // A fixed size constraint holds the dialog at its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok, &QPushButton::clicked, this, &AnimationRateDialog::OnOk);
  connect(cancel, &QPushButton::clicked, this, &AnimationRateDialog::reject);
}

// Stores the value as well as showing it, so Interval() returns it even when the user cancels.
void AnimationRateDialog::SetInterval(int interval_ms) {
  interval_ms_ = interval_ms;
  rate_edit_->setText(QString::number(interval_ms));
}

void AnimationRateDialog::OnOk() {
  const AnimationRateEntry entry = ParseAnimationRate(FromQString(rate_edit_->text()));
  if (entry.refusal) {
    ui_.ShowMessage(*entry.refusal);
    return;
  }
  // Relies on ParseAnimationRate giving an interval whenever it gives no refusal.
  interval_ms_ = *entry.interval_ms;
  accept();
}

}  // namespace ombra
