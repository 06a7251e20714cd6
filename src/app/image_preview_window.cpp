/*
 * Shows an image's display bitmap in a fixed 512-pixel square top-level label. ShowImage remembers
 * the image and sets a flag that nothing here clears, so FirstImagePending stays false afterwards.
 * CloseView forgets the image and hides the window.
 */
#include "app/image_preview_window.h"

#include <QPixmap>

#include "imagefiles/fits_image.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

constexpr int kSide = 512;

}  // namespace

ImagePreviewWindow::ImagePreviewWindow(QWidget* parent) : QLabel(parent) {
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  setObjectName("imagePreviewWindow");
  setFixedSize(kSide, kSide);
  setAlignment(Qt::AlignCenter);
}

void ImagePreviewWindow::ShowImage(FitsImage& image) {
  shown_ = &image;
  any_shown_ = true;
  setWindowTitle(ToQString(image.ImageName));
  const QPixmap bitmap(PathToQString(image.BitmapFile.TempFileName()));
  // Scaled to the fixed label size with the aspect kept: a 1024x512 bitmap becomes 512x256,
  // centred by the alignment set in the constructor.
  setPixmap(bitmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // Beside the main window, so that neither covers the other.
  if (!isVisible() && parentWidget() != nullptr) move(parentWidget()->frameGeometry().topRight() + QPoint(10, 0));
  show();
}

void ImagePreviewWindow::CloseView() {
  shown_ = nullptr;
  hide();
}

}  // namespace ombra
