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

  // Every way of leaving without OK (Cancel, Esc, the close box) restores
  // the record as it was when the dialog was made, and redraws.
  void reject() override;

  // Whether the "Original Display" and "Default Settings" indicators are lit.
  bool OriginalDisplayLit() const { return original_display_lit_; }
  bool DefaultSettingsLit() const { return default_settings_lit_; }

 protected:
  // Every showing starts from the record as it is now.
  void showEvent(QShowEvent* event) override;

 private:
  void OnBarChange(const QScrollBar* bar, QLabel* readout);
  void OnApplyChanges();
  void OnOriginalDisplay();
  void OnDefaultSettings();
  void OnOk();

  void ApplyToRecord();
  void SetBars(const DisplayParams& params);
  void SetIndicators(bool original_display, bool default_settings);
  void UpdateApplyButton();
  void Redraw();

  DisplayParams& record_;
  DisplayParams& working_defaults_;
  DisplayParams backup_;
  bool live_;
  std::function<void()> redraw_;
  bool remembered_invert_ = false;
  bool original_display_lit_ = false;
  bool default_settings_lit_ = false;

  QScrollBar* brightness_scroll_bar_;
  QScrollBar* contrast_scroll_bar_;
  QLabel* brightness_readout_;
  QLabel* contrast_readout_;
  QCheckBox* invert_check_box_;
  QCheckBox* use_as_defaults_check_box_;
  QPushButton* apply_button_;
  QPushButton* original_display_button_;
  QLabel* original_display_indicator_;
  QPushButton* default_settings_button_;
  QLabel* default_settings_indicator_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

}  // namespace ombra
