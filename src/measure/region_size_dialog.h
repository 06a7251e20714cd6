#pragma once
// RegionSizeDialog ("Set Magnification"): the side of the square the
// magnification window enlarges, as a size in pixels tied to a scroll bar
// that enlarges the magnification to the right.

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace ombra {

class Ui;

class RegionSizeDialog : public QDialog {
  Q_OBJECT

 public:
  // `default_size`: the option's region size, for "&Default" (read when
  // pressed); `repaint`: redraws the magnification window.
  RegionSizeDialog(int region_size, std::function<int()> default_size, std::function<void()> repaint,
                   QWidget* parent = nullptr);

  int RegionSize() const { return region_size_; }
  void SetRegionSize(int size) { region_size_ = size; }

  void reject() override;

  // The options' default size: the same dialog captioned "Set Default Mag
  // Rgn Size", without "&Default" and the magnification controls, preset to
  // `size`; the chosen size on OK. Afterwards caption and controls are back.
  std::optional<int> ChooseDefaultSize(Ui& ui, int size);

 protected:
  // Every showing remembers the size for Cancel and presets the controls.
  void showEvent(QShowEvent* event) override;

 private:
  void OnScroll(int position);
  void OnSpin(int size);
  void OnOk();
  void OnDefault();
  void SetControls(int size);

  int region_size_;
  int remembered_size_ = 0;
  std::function<int()> default_size_;
  std::function<void()> repaint_;

  QSpinBox* box_width_edit_;
  QLabel* magnification_label_;
  QScrollBar* box_width_scroll_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
  QPushButton* default_button_;
};

}  // namespace ombra
