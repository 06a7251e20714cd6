#pragma once
// A main window with a dataset run whose Learmonth station holds small FITS
// images at 05:10, 05:20, ... and a measurement window that records what it
// is asked to show.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <chrono>
#include <functional>

#include "app/image_view.h"
#include "app/run_selection_dialog.h"
#include "app/site_selection_dialog.h"
#include "imagefiles/fits_image.h"
#include "main_window_fixture.h"

namespace ombra::test {

class RecordingView : public ImageView {
 public:
  void ShowImage(FitsImage& image) override {
    shown.push_back(&image);
    showing = &image;
    if (on_show) on_show();
  }
  bool IsShowing(const FitsImage& image) const override { return showing == &image; }
  bool FirstImagePending() const override { return shown.empty(); }
  void CloseView() override {
    showing = nullptr;
    ++closes;
  }
  void SetAnimationEnabled(bool enabled) override { animation_enabled = enabled; }
  void SetAnimating(bool on) override { animating = on; }

  std::vector<FitsImage*> shown;
  const FitsImage* showing = nullptr;
  int closes = 0;
  bool animation_enabled = false;
  bool animating = false;
  std::function<void()> on_show;
};

// Runs the events until `done` holds; false if it never does.
inline bool WaitUntil(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

}  // namespace ombra::test

namespace ombra {

class ImageListTest : public MainWindowTest {
 protected:
  static constexpr int kImages = 5;

  void SetUp() override;
  // The image file of the i-th image (0-based): LEtrv040608t05m0.fts, 10 minutes apart from 05:10.
  static std::string ImageName(int i);
  std::string LeFolder() const { return program_.folder() + "IMAGES/Venus04/LE/"; }
  // Plays the user in the site selection: selects line `row` and loads it.
  static std::function<int(QDialog&)> ChooseSite(int row);
  // Chooses the station on site selection line `row` and loads its directory.
  void LoadDirectory(int row = kSiteSelectionHeaderLines);
  // Selects directory lines `rows` and loads them as the menu does.
  void LoadLines(const std::vector<int>& rows);
  std::vector<std::string> Lines(const char* list) const;
  QListWidget& List(const char* name) const { return *test::FindChild<QListWidget>(*window_, name); }
  bool Enabled(const char* name) const { return MainWindowTest::Enabled(*window_, name); }
  void Trigger(const char* name) const { Action(*window_, name)->trigger(); }

  std::unique_ptr<MainWindow> window_;
  test::RecordingView view_;
};

}  // namespace ombra
