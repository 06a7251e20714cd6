#pragma once
// The image window as the program joins it to the main window: it shows
// the loaded images, follows the animation commands, hands located spots
// to the record dialog and draws the recorded ones. Made once at start-up,
// after the measurement data.

#include <memory>

namespace ombra {

class ImageWindow;
class MainWindow;
class MainWindowData;
class Ui;

class MainWindowMeasuring {
 public:
  MainWindowMeasuring(MainWindow& window, MainWindowData& data, Ui& ui);
  ~MainWindowMeasuring();
  MainWindowMeasuring(const MainWindowMeasuring&) = delete;
  MainWindowMeasuring& operator=(const MainWindowMeasuring&) = delete;

  ImageWindow& Window() { return *image_window_; }

 private:
  std::unique_ptr<ImageWindow> image_window_;
};

}  // namespace ombra
