#pragma once
// A plain window that shows a loaded image's display bitmap scaled to fit:
// the image view the program uses until the measurement window takes its place.

#include <QLabel>

#include "app/image_view.h"

namespace ombra {

class ImagePreviewWindow : public QLabel, public ImageView {
  Q_OBJECT

 public:
  explicit ImagePreviewWindow(QWidget* parent = nullptr);

  void ShowImage(FitsImage& image) override;
  bool IsShowing(const FitsImage& image) const override { return isVisible() && shown_ == &image; }
  bool FirstImagePending() const override { return !any_shown_; }
  void CloseView() override;
  void SetAnimationEnabled(bool) override {}
  void SetAnimating(bool) override {}

 private:
  const FitsImage* shown_ = nullptr;
  bool any_shown_ = false;
};

}  // namespace ombra
