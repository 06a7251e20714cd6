#pragma once
// AnimationRateDialog ("Set Animation Rate"): the milliseconds between two
// images of the animation. OK keeps the dialog open until the text is a
// whole number from 1 to 1000.

#include <QDialog>

class QLineEdit;

namespace ombra {

class Ui;

class AnimationRateDialog : public QDialog {
  Q_OBJECT

 public:
  AnimationRateDialog(Ui& ui, QWidget* parent);

  // The interval shown when the dialog opens; after OK, the one entered.
  void SetInterval(int interval_ms);
  int Interval() const { return interval_ms_; }

  void OnOk();

 private:
  Ui& ui_;
  QLineEdit* rate_edit_;
  int interval_ms_ = 0;
};

}  // namespace ombra
