#pragma once
// ImageSizeDialog ("Adjust Image Display Size"): the width at which the
// measurement window shows its image, and the scale between image pixels
// and window pixels that follows from it.

#include <QDialog>
#include <cstdint>

#include "platform/ui.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace ombra {

class ImageSizeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ImageSizeDialog(ScreenSize screen, QWidget* parent = nullptr);

  // Image pixels to window pixels and back.
  long double ToDisplay(long double x) const { return x * DisplayScale; }
  long double ToImage(long double x) const { return x / DisplayScale; }

  std::uint16_t MaxWidth;
  std::uint16_t DisplayWidth;
  std::uint16_t DefaultWidth;
  std::uint16_t DisplayHeight;
  long double AspectRatio = 1.0L;   // image height / width
  long double DisplayScale = 1.0L;  // DisplayWidth / MaxWidth

 protected:
  // Every showing offers the widths up to MaxWidth, starting at DisplayWidth.
  void showEvent(QShowEvent* event) override;

 private:
  void OnOk();

  QScrollBar* width_scroll_bar_;
  QLabel* width_readout_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
  QPushButton* default_button_;
};

}  // namespace ombra
