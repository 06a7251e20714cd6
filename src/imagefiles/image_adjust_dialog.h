#pragma once
// ImageAdjustDialog ("Adjust Image Display Parameters"): brightness, contrast and
// inversion of a display parameter record, with the original and default
// settings. "Live" when the record belongs to the image shown now: every
// change is applied at once and the image redrawn through `redraw`.

#include <QDialog>
#include <functional>

#include "imagefiles/display_params.h"
#include "platform/ui.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace ombra {

class ImageAdjustDialog : public QDialog {
  Q_OBJECT

 public:
  // record: the parameters to adjust; working_defaults: the display defaults
  // of the main window's working copy of the options; screen: for placement.
  ImageAdjustDialog(DisplayParams& record, DisplayParams& working_defaults, bool live, ScreenSize screen,
               std::function<void()> redraw, QWidget* parent = nullptr);

  void FormActivate();
  void BriteScrollChange();
  void CntrstScrollChange();
  void InvrtChkClick();
  void ApplyBtnClick();
  void OrigBtn1Click();
  void DfltBtn1Click();
  void OkBtn1Click();
  void CnclBtn1Click();

  QScrollBar* BriteScroll;
  QScrollBar* CntrstScroll;
  QLabel* BriteRO;
  QLabel* CntrstRO;
  QCheckBox* InvrtChk;
  QCheckBox* SaveChk;
  QPushButton* ApplyBtn;
  QPushButton* OrigBtn1;
  QLabel* OrigLED;
  QPushButton* DfltBtn1;
  QLabel* DfltLED;
  QPushButton* OkBtn1;
  QPushButton* CnclBtn1;

  bool OrigLit() const { return orig_lit_; }
  bool DfltLit() const { return dflt_lit_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyToRecord();
  void SetBars(const DisplayParams& params);
  void SetLeds(bool original, bool defaults);
  void UpdateApplyButton();
  void Redraw();

  DisplayParams& record_;
  DisplayParams& working_defaults_;
  DisplayParams backup_;
  bool live_;
  std::function<void()> redraw_;
  bool remembered_invert_ = false;
  bool orig_lit_ = false;
  bool dflt_lit_ = false;
};

}  // namespace ombra
