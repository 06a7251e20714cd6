#pragma once
// The measurement window as the main window sees it: it shows a loaded
// image, follows the animation, and closes when its image goes away.

namespace ombra {

class FitsImage;

class ImageView {
 public:
  virtual ~ImageView() = default;
  // Shows the image (the window opens if hidden).
  virtual void ShowImage(FitsImage& image) = 0;
  // Whether the window is visible and shows this image.
  virtual bool IsShowing(const FitsImage& image) const = 0;
  // True until the first image has been shown.
  virtual bool FirstImagePending() const = 0;
  virtual void CloseView() = 0;
  // The window's animation menu takes the main window's "&Animation" state.
  virtual void SetAnimationEnabled(bool enabled) = 0;
  // While animating, the window's start entry is disabled, its stop entry
  // enabled and its file and window menus disabled; the reverse after.
  virtual void SetAnimating(bool animating) = 0;
};

}  // namespace ombra
