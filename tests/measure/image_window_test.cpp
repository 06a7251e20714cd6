// The image window driven as a student drives it: showing images, measure
// mode, the read-out under a held-down mouse, locating the spot with and
// without centroiding, fine positioning, the magnification and region-size
// windows, and closing. The record dialog is a fake sink.

#include "measure/image_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <memory>
#include <string>
#include <vector>

#include "config/options.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/image_size_dialog.h"
#include "measure/magnifier_window.h"
#include "measure/read_out_window.h"
#include "measure/record_sink.h"
#include "measure/region_size_dialog.h"
#include "platform/scripted_ui.h"
#include "reports/help_text.h"
#include "support/find_child.h"
#include "support/test_files.h"
#include "sun_image.h"

namespace ombra {
namespace {

using test::SunFits;

// Each override records its call. loaded keeps every record in order, and the counters count
// calls. record_enabled and lists are what the window reads back.
class FakeRecordSink : public RecordSink {
 public:
  void LoadRecord(const MeasRecord& record) override { loaded.push_back(record); }
  void EmptyFields() override { ++emptied; }
  bool RecordEnabled() const override { return record_enabled; }
  void ShowIfHidden() override { ++shown; }
  void Cancel() override { ++cancelled; }
  const StationLists& Lists() const override { return lists; }

  std::vector<MeasRecord> loaded;
  int emptied = 0;
  int shown = 0;
  int cancelled = 0;
  // Returned by RecordEnabled. A false value makes a recorded spot's marker draw green instead of
  // magenta.
  bool record_enabled = true;
  // When an image is shown, the window looks up the current station's list here for spots already
  // recorded at that image's time.
  StationLists lists;
};

class ImageWindowTest : public ::testing::Test {
 protected:
  // Options and hooks are filled in before the window is built. Tests that change hooks build a
  // new window, and the SpotParameters and RegionSize tests show which options are read only
  // later.
  ImageWindowTest() {
    // Half of 208 less 8: the 100-pixel image is shown 96 wide, scale 0.96.
    ui_.SetScreen({208, 600});
    ui_.SetDesktop({1280, 1000});
    options_.MagRegionSize = 24;
    options_.BoxParams = {8, 7, 0};
    hooks_.set_preferences_enabled = [this](bool enabled) { preferences_enabled_.push_back(enabled); };
    hooks_.stop_animation = [this] { ++animation_stops_; };
    hooks_.current_run = [] { return ExerciseRun{1, 3}; };  // Venus, station 3
    // Built last, because the window takes references to the UI, options, sink and hooks above.
    window_ = std::make_unique<ImageWindow>(ui_, options_, sink_, hooks_);
  }

  // Each image is owned by a unique_ptr in images_. The returned reference therefore stays valid
  // as later loads grow the vector.
  FitsImage& Load(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.folder() + name;
    test::WriteFileBytes(path, bytes);
    images_.push_back(std::make_unique<FitsImage>(ImageFileEnv{dir_.folder(), DisplayParams{}}));
    // Any message raised while loading is answered Ok. A failed load is reported by EXPECT_TRUE,
    // but the image is still returned.
    auto ignore = [](const UserMessage&, bool) { return MsgAnswer::Ok; };
    EXPECT_TRUE(LoadFitsImage(*images_.back(), path, ignore));
    return *images_.back();
  }

  QWidget& Canvas() { return *test::FindChild<QWidget>(*window_, "imageCanvas"); }

  // A release holds no buttons. A move reports NoButton as its own button, but still lists the
  // button among those held, so a plain move (Qt::NoButton) holds nothing. sendEvent delivers the
  // event at once, so its effects are visible on the next line.
  void Mouse(QEvent::Type type, Qt::MouseButton button, int x, int y) {
    const QPoint at(x, y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, Canvas().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &event);
  }
  void Click(int x, int y) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, x, y);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, x, y);
  }
  // Reads the window's drawn canvas image, not the canvas widget that Canvas() finds.
  QColor CanvasPixel(int x, int y) const { return window_->Canvas().pixelColor(x, y); }

  test::TempDir dir_;
  ScriptedUi ui_;
  Options options_;
  FakeRecordSink sink_;
  ImageWindowHooks hooks_;
  std::vector<bool> preferences_enabled_;
  int animation_stops_ = 0;
  std::vector<std::unique_ptr<FitsImage>> images_;
  std::unique_ptr<ImageWindow> window_;
};

// Magenta is used for disk marks and the region marker, and green for spots already recorded.
const QColor kMagenta(255, 0, 255);
const QColor kGreen(0, 128, 0);

TEST_F(ImageWindowTest, FirstImageSetsTheSizeLaterImagesAreStretchedIntoIt) {
  EXPECT_TRUE(window_->FirstImagePending());
  FitsImage& first = Load("first.fts", SunFits());
  window_->ShowImage(first);
  EXPECT_FALSE(window_->FirstImagePending());
  EXPECT_TRUE(window_->IsShowing(first));
  EXPECT_EQ(Canvas().size(), QSize(96, 96));
  EXPECT_EQ(window_->SizeDialog().DisplayScale, 0.96L);
  EXPECT_EQ(window_->SizeDialog().MaxWidth, 100);
  EXPECT_EQ(window_->windowTitle().toStdString(), "2004/06/08        05:12:30          ");
  // 50 * 0.96 = 48, 45 * 0.96 = 43.2.
  EXPECT_EQ(window_->Disk().CentreX, 48);
  EXPECT_EQ(window_->Disk().CentreY, 48);
  // The radius is scaled but not rounded: 45 * 0.96 = 43.2.
  EXPECT_EQ(window_->Disk().Radius, 45 * 0.96L);
  // Placed in the desktop's bottom right corner, 32 pixels up.
  EXPECT_EQ(window_->x() + window_->width(), 1280);
  EXPECT_EQ(window_->y() + window_->height(), 1000 - 32);
  // The first shown image empties the record dialog's fields once.
  EXPECT_EQ(sink_.emptied, 1);

  FitsImage& second = Load("second.fts", SunFits(60, 120));
  window_->ShowImage(second);
  // The canvas size and scale come from the first image; a later image keeps them.
  EXPECT_EQ(Canvas().size(), QSize(96, 96));
  EXPECT_EQ(window_->SizeDialog().DisplayScale, 0.96L);
  EXPECT_FALSE(window_->IsShowing(first));
  // The image fills the window: its dark corners and bright middle.
  EXPECT_LT(CanvasPixel(1, 1).value(), 60);
  EXPECT_GT(CanvasPixel(48, 48).value(), 150);
}

TEST_F(ImageWindowTest, InvertDrawsTheComplement) {
  window_->ShowImage(Load("sun.fts", SunFits()));
  const QColor disk = CanvasPixel(48, 48), sky = CanvasPixel(1, 1);
  EXPECT_NE(disk, sky);
  // No repaint is requested here. The next canvas read already shows each channel as 255 minus its
  // old value.
  window_->DisplayRecord().Invert = true;
  EXPECT_EQ(CanvasPixel(48, 48), QColor(255 - disk.red(), 255 - disk.green(), 255 - disk.blue()));
  EXPECT_EQ(CanvasPixel(1, 1), QColor(255 - sky.red(), 255 - sky.green(), 255 - sky.blue()));
}

TEST_F(ImageWindowTest, MeasureModeMarksTheDiskAndShowsItsCompanions) {
  window_->ShowImage(Load("sun.fts", SunFits()));
  EXPECT_FALSE(window_->Measuring());
  window_->OnMeasure();
  EXPECT_TRUE(window_->Measuring());
  // Entering measure mode disables preferences once, through the hook.
  EXPECT_EQ(preferences_enabled_, std::vector<bool>{false});
  EXPECT_TRUE(window_->ReadOutPanel().isVisible());
  EXPECT_TRUE(window_->Magnifier().isVisible());
  EXPECT_EQ(sink_.shown, 1);
  // Centre cross at (48, 48), 15 each way; limb ticks at 48 -+ 43.2 -> 5 and 91.
  for (const QPoint at : {QPoint(48, 48), QPoint(33, 48), QPoint(63, 48), QPoint(48, 33), QPoint(48, 63),
                          QPoint(5, 40), QPoint(91, 56), QPoint(40, 5), QPoint(56, 91)})
    EXPECT_EQ(CanvasPixel(at.x(), at.y()), kMagenta) << at.x() << "," << at.y();
  // 32 is one pixel past the arm and 6 is just beside the left tick, so the marks are that thin.
  EXPECT_NE(CanvasPixel(32, 48), kMagenta);
  EXPECT_NE(CanvasPixel(6, 40), kMagenta);

  // A new image ends measure mode.
  window_->ShowImage(Load("other.fts", SunFits()));
  EXPECT_FALSE(window_->Measuring());
  EXPECT_NE(CanvasPixel(48, 48), kMagenta);
}

TEST_F(ImageWindowTest, ReadOutFollowsTheHeldMouseStrictlyInsideAndOnTheDisk) {
  // With auto display off for both companions, measuring leaves the read-out and magnifier hidden.
  options_.ReadOutWindow = false;
  options_.MagWindow = false;
  // A header radius of 80 (76.8 display pixels) puts the whole window on the disk.
  window_->ShowImage(Load("sun.fts", SunFits(100, 100, "80")));
  const ReadOutWindow& read_out = window_->ReadOutPanel();
  // The first press starts measure mode and reads out.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 58, 38);
  EXPECT_TRUE(window_->Measuring());
  EXPECT_FALSE(read_out.isVisible());
  EXPECT_EQ(read_out.PixelX().Shown(), "10");
  EXPECT_EQ(read_out.PixelY().Shown(), "10");
  EXPECT_EQ(read_out.RadiiX().Shown(), "0.13021");  // 10 / 76.8
  struct Case {
    int x, y;
    const char* pixel_x;
  };
  // (95, 95) is 47 each way, sqrt(2 * 47^2) = 66.5, inside 76.8. (10, 2) is -38 across and 46 up,
  // sqrt(3560) = 59.7.
  const Case moves[] = {
      {0, 48, "10"},    // the leftmost column: unchanged
      {48, 0, "10"},    // the top row
      {-3, 48, "10"},   // outside
      {96, 48, "10"},   // past the last column
      {95, 48, "47"},   // the last column
      {48, 95, "0"},    // the bottom row
      {95, 95, "47"},   // 66.5 from the centre: on the disk
      {10, 2, "-38"},   // 59.7 from the centre
  };
  // Moves with the button held update the read-out only strictly inside the canvas and on the
  // disk. Otherwise the last values stay.
  for (const Case& c : moves) {
    Mouse(QEvent::MouseMove, Qt::LeftButton, c.x, c.y);
    EXPECT_EQ(read_out.PixelX().Shown().toStdString(), c.pixel_x) << c.x << "," << c.y;
  }
  EXPECT_EQ(read_out.PixelY().Shown(), "46");
  EXPECT_EQ(read_out.windowTitle(), "Cursor Position");
  // After the release (which locates a spot) nothing follows the mouse.
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 10, 2);
  const QString shown = read_out.PixelY().Shown();
  Mouse(QEvent::MouseMove, Qt::NoButton, 60, 60);
  EXPECT_EQ(read_out.PixelY().Shown(), shown);
}

TEST_F(ImageWindowTest, AutoCentroidRecordsThePlanetInSolarRadii) {
  sink_.record_enabled = false;  // this time is already on the list
  FitsImage& image = Load("sun.fts", SunFits());
  window_->ShowImage(image);
  // Image (70, 40) is display (67.2, 38.4); the release is some pixels off.
  Click(63, 42);
  // The record is loaded even though RecordEnabled is false; that flag only turns the marker
  // green.
  ASSERT_EQ(sink_.loaded.size(), 1u);
  const MeasRecord& record = sink_.loaded.back();
  // Planet and station come from the current_run hook, not from the image.
  EXPECT_EQ(record.Planet, 1);
  EXPECT_EQ(record.Station, 3);
  EXPECT_EQ(record.ObsTime, image.ObsTime);
  EXPECT_NEAR(static_cast<double>(record.PixelX), 67.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(record.PixelY), 38.4, 1e-12);
  // Offsets from centre 48: 67.2 - 48 = 19.2 across, and 48 - 38.4 = 9.6 up. X and Y divide these
  // by the radius 43.2.
  EXPECT_NEAR(static_cast<double>(record.OffsetX), 19.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(record.OffsetY), 9.6, 1e-12);
  EXPECT_NEAR(static_cast<double>(record.X), 19.2 / 43.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(record.Y), 9.6 / 43.2, 1e-12);
  EXPECT_EQ(window_->ReadOutPanel().windowTitle(), "Spot Position");
  EXPECT_EQ(window_->ReadOutPanel().RadiiX().Shown(), "0.44444");
  EXPECT_EQ(window_->Magnifier().windowTitle(), "Auto Centroid");
  EXPECT_GE(sink_.shown, 1);
  // Venus's marker (half side 12) around (67, 38), drawn green over magenta
  // since the dialog says this time is recorded.
  EXPECT_EQ(CanvasPixel(55, 38), kGreen);
  EXPECT_EQ(CanvasPixel(79, 30), kGreen);
  EXPECT_EQ(CanvasPixel(67, 26), kGreen);

  // A release where nothing is darker than the model changes nothing.
  Click(30, 70);
  EXPECT_EQ(sink_.loaded.size(), 1u);
  EXPECT_NE(CanvasPixel(55, 38), kGreen);  // the release repainted the window
}

TEST_F(ImageWindowTest, RecordedSpotsOfThisImageAreMarkedAndLoaded) {
  FitsImage& image = Load("sun.fts", SunFits());
  MeasRecord recorded;
  recorded.Station = 3;
  recorded.ObsTime = image.ObsTime;
  recorded.PixelX = 30.4L;
  recorded.PixelY = 60.5L;  // rounds to 60
  MeasRecord other = recorded;
  other.ObsTime = image.ObsTime + 0.01;
  // Only records of station 3 at this image's exact time match. other differs by 0.01 in time, and
  // station 4 is not the current station.
  sink_.lists.Station(3).Insert(recorded);
  sink_.lists.Station(3).Insert(other);
  sink_.lists.Station(4).Insert(recorded);
  window_->ShowImage(image);
  ASSERT_EQ(sink_.loaded.size(), 1u);
  EXPECT_EQ(sink_.loaded.back().PixelX, 30.4L);
  // The marker is centred on the rounded pixel (30, 60), with sides 12 away.
  EXPECT_EQ(CanvasPixel(30 - 12, 60), kGreen);  // Venus's half side, 12
  EXPECT_EQ(CanvasPixel(30, 60 + 12), kGreen);
  // Planet 1 supplies its own spot parameters, so the radius is 10, not the options' box value of
  // 7.
  EXPECT_EQ(window_->Spot().CentroidRadius, 10);
}

TEST_F(ImageWindowTest, SpotParametersFromThePlanetOrTheOptionsBox) {
  // The options are read after the window is made.
  hooks_.current_run = [] { return ExerciseRun{0, 1}; };
  options_.BoxParams = {0, 0, 0};
  window_ = std::make_unique<ImageWindow>(ui_, options_, sink_, hooks_);
  options_.BoxParams = {9, 6, 2};
  window_->ShowImage(Load("sun.fts", SunFits()));
  EXPECT_EQ(window_->Spot().SearchHalfWidth, 9);
  EXPECT_EQ(window_->Spot().CentroidRadius, 6);
  EXPECT_EQ(window_->Spot().SkyBorder, 2);
}

TEST_F(ImageWindowTest, ManualPlacementAndFinePositioningByTheScrollBars) {
  options_.Centroiding = false;
  window_->ShowImage(Load("sun.fts", SunFits()));
  window_->OnMeasure();
  MagnifierWindow& magnifier = window_->Magnifier();
  auto& horizontal = *test::FindChild<QScrollBar>(magnifier, "horizontalScroll");
  auto& vertical = *test::FindChild<QScrollBar>(magnifier, "verticalScroll");
  EXPECT_TRUE(horizontal.isVisible());
  // Without centroiding the magnifier shows scroll bars. The central widget grows from the 200
  // view to 216.
  EXPECT_EQ(test::FindChild<QWidget>(magnifier, "magnifierView")->size(), QSize(200, 200));
  EXPECT_EQ(magnifier.centralWidget()->size(), QSize(216, 216));

  Click(60, 30);
  ASSERT_EQ(sink_.loaded.size(), 1u);
  // Without centroiding the spot is the released pixel itself, so 48 - 30 = 18 is the offset up.
  EXPECT_EQ(sink_.loaded.back().PixelX, 60);
  EXPECT_EQ(sink_.loaded.back().PixelY, 30);
  EXPECT_EQ(sink_.loaded.back().OffsetY, 18);
  EXPECT_EQ(magnifier.windowTitle(), "Locate Centroid");
  // The region marker: half side 24 div 2.
  EXPECT_EQ(CanvasPixel(48, 30), kMagenta);
  EXPECT_EQ(CanvasPixel(72, 18), kMagenta);

  // Each step is 24 / 200 = 0.12 display pixels.
  horizontal.setValue(10);
  vertical.setValue(-100);
  // Each bar change loads one more record: the click's record, then one for each bar.
  ASSERT_EQ(sink_.loaded.size(), 3u);
  const MeasRecord& moved = sink_.loaded.back();
  // 60 + 10 * 0.12 = 61.2. Vertical -100 moves 12 up, to 30 - 12 = 18. Offsets are 61.2 - 48 =
  // 13.2 and 48 - 18 = 30.
  EXPECT_NEAR(static_cast<double>(moved.PixelX), 61.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(moved.PixelY), 18, 1e-12);
  EXPECT_NEAR(static_cast<double>(moved.OffsetX), 13.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(moved.OffsetY), 30, 1e-12);
  EXPECT_EQ(moved.Station, 3);
  EXPECT_EQ(window_->WorkRecord().PixelX, moved.PixelX);
  EXPECT_EQ(window_->ReadOutPanel().windowTitle(), "Spot Position");

  // A new spot starts the bars from 0 again.
  Click(50, 50);
  EXPECT_EQ(horizontal.value(), 0);
  EXPECT_EQ(vertical.value(), 0);
}

TEST_F(ImageWindowTest, MagnifierShowsTheRegionWithAnInvertedCrossHair) {
  window_->ShowImage(Load("sun.fts", SunFits()));
  window_->OnMeasure();
  MagnifierWindow& magnifier = window_->Magnifier();
  EXPECT_FALSE(test::FindChild<QScrollBar>(magnifier, "horizontalScroll")->isVisible());
  // With centroiding on there are no bars, and the central widget is the 200-pixel view alone.
  EXPECT_EQ(magnifier.centralWidget()->size(), QSize(200, 200));
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 48, 48);
  Mouse(QEvent::MouseMove, Qt::LeftButton, 30, 48);
  EXPECT_EQ(magnifier.windowTitle(), "Cursor Region");
  const QImage view = magnifier.View();
  ASSERT_EQ(view.size(), QSize(200, 200));
  // Region 18..42 x 36..60, all on the disk: the cross-hair at
  // round(12.5 / 0.12) = 104 inverts it.
  const QColor disk = view.pixelColor(20, 20);
  const QColor inverted(255 - disk.red(), 255 - disk.green(), 255 - disk.blue());
  EXPECT_EQ(disk, window_->Canvas().pixelColor(20, 38));
  EXPECT_EQ(view.pixelColor(104, 20), inverted);
  EXPECT_EQ(view.pixelColor(20, 104), inverted);
  EXPECT_EQ(view.pixelColor(103, 20), disk);
}

TEST_F(ImageWindowTest, RegionSizeDialogTiesItsBarAndSpinBox) {
  // The size starts from the option as read at start-up (after the window is made).
  options_.MagRegionSize = 30;
  window_->ShowImage(Load("sun.fts", SunFits()));
  options_.MagRegionSize = 24;
  RegionSizeDialog& dialog = window_->RegionDialog();
  EXPECT_EQ(dialog.RegionSize(), 30);
  dialog.SetRegionSize(24);
  EXPECT_EQ(dialog.RegionSize(), 24);
  auto& scroll = *test::FindChild<QScrollBar>(dialog, "boxWidthScroll");
  auto& spin = *test::FindChild<QSpinBox>(dialog, "boxWidthEdit");
  // ScriptedUi runs this callback in place of a user when the dialog opens. Its return value is
  // taken as the dialog's result.
  ui_.OnDialog([&](QDialog&) {
    dialog.show();
    EXPECT_EQ(spin.value(), 24);
    // The bar and spin box move in opposite directions: bar 1 is size 96, bar 48 is size 2, and
    // size 40 is bar 29.
    EXPECT_EQ(scroll.value(), 37);
    scroll.setValue(1);
    EXPECT_EQ(dialog.RegionSize(), 96);
    EXPECT_EQ(spin.value(), 96);
    scroll.setValue(48);
    EXPECT_EQ(spin.value(), 2);
    spin.setValue(40);
    EXPECT_EQ(scroll.value(), 29);
    dialog.reject();
    return dialog.result();
  });
  window_->Magnifier().OnSetRegionSize();
  // Reject discards the changes made in the dialog, so the size set before it stays.
  EXPECT_EQ(dialog.RegionSize(), 24);  // Cancel

  options_.MagRegionSize = 30;
  ui_.OnDialog([&](QDialog&) {
    dialog.show();
    spin.setValue(80);
    // Default reads options_.MagRegionSize when clicked, here 30 (bar 34). The region size itself
    // was read only at start-up.
    test::FindChild<QPushButton>(dialog, "defaultButton")->click();
    EXPECT_EQ(spin.value(), 30);
    EXPECT_EQ(scroll.value(), 34);
    spin.setValue(64);
    test::FindChild<QPushButton>(dialog, "okButton")->click();
    return dialog.result();
  });
  window_->Magnifier().OnSetRegionSize();
  EXPECT_EQ(dialog.RegionSize(), 64);
}

// The options dialog borrows the same dialog for the default size.
TEST_F(ImageWindowTest, RegionSizeDialogChoosesTheDefaultSizeAndComesBackAsItWas) {
  RegionSizeDialog& dialog = window_->RegionDialog();
  auto* default_button = test::FindChild<QPushButton>(dialog, "defaultButton");
  auto* scroll = test::FindChild<QScrollBar>(dialog, "boxWidthScroll");
  ui_.OnDialog([&](QDialog&) {
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Set Default Mag Rgn Size");
    EXPECT_FALSE(default_button->isVisible());
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_EQ(test::FindChild<QSpinBox>(dialog, "boxWidthEdit")->value(), 40);
    test::FindChild<QSpinBox>(dialog, "boxWidthEdit")->setValue(16);
    test::FindChild<QPushButton>(dialog, "okButton")->click();
    return dialog.result();
  });
  // The default-size mode shows only the spin box, starting from the value passed in. OK returns
  // the new value.
  EXPECT_EQ(dialog.ChooseDefaultSize(ui_, 40), 16);
  // After the call the title, Default button and bar are back as they were. isHidden checks the
  // flag, because the closed dialog is not visible anyway.
  EXPECT_EQ(dialog.windowTitle(), "Set Magnification");
  EXPECT_FALSE(default_button->isHidden());
  EXPECT_FALSE(scroll->isHidden());

  ui_.OnDialog([&](QDialog&) {
    dialog.reject();
    return dialog.result();
  });
  // Rejecting returns no value.
  EXPECT_EQ(dialog.ChooseDefaultSize(ui_, 40), std::nullopt);
}

TEST_F(ImageWindowTest, WindowMenuShowsHidesAndTogglesAutoDisplay) {
  window_->ShowImage(Load("sun.fts", SunFits()));
  ReadOutWindow& read_out = window_->ReadOutPanel();
  auto* read_out_menu = test::FindChild<QMenu>(*window_, "cursorReadOutMenu");
  window_->OnCursorReadOut();
  EXPECT_TRUE(read_out.isVisible());
  EXPECT_TRUE(read_out_menu->menuAction()->isChecked());
  // The read-out width 352 is the width ReadOutBox is given in the geometry test.
  EXPECT_EQ(read_out.width(), 352);
  window_->OnCursorReadOut();
  EXPECT_FALSE(read_out.isVisible());
  EXPECT_FALSE(read_out_menu->menuAction()->isChecked());

  window_->OnMagnification();
  EXPECT_TRUE(window_->Magnifier().isVisible());
  EXPECT_TRUE(test::FindChild<QMenu>(*window_, "magnificationMenu")->menuAction()->isChecked());

  const bool before = options_.ReadOutWindow;
  window_->OnAutoDisplayReadOut();
  // Auto display flips the option and the menu check to match.
  EXPECT_EQ(options_.ReadOutWindow, !before);
  EXPECT_EQ(test::FindChild<QAction>(*window_, "cursorReadOutAutoDisplayAction")->isChecked(), !before);
  window_->OnAutoDisplayMagnification();
  // With these options the flip leaves MagWindow off.
  EXPECT_FALSE(options_.MagWindow);
}

TEST_F(ImageWindowTest, ClosingCancelsTheRecordAndClosesTheCompanions) {
  window_->ShowImage(Load("sun.fts", SunFits()));
  window_->OnMeasure();
  window_->close();
  EXPECT_EQ(sink_.cancelled, 1);
  EXPECT_FALSE(window_->ReadOutPanel().isVisible());
  EXPECT_FALSE(window_->Magnifier().isVisible());
  EXPECT_EQ(animation_stops_, 1);
  // Measure mode disabled preferences, and closing enables them again.
  EXPECT_EQ(preferences_enabled_, (std::vector<bool>{false, true}));
}

TEST_F(ImageWindowTest, AdjustNamesTheImageAndRedrawsWithTheNewMapping) {
  hooks_.current_image_position = [] { return 2; };
  window_ = std::make_unique<ImageWindow>(ui_, options_, sink_, hooks_);
  window_->ShowImage(Load("sun.fts", SunFits()));
  const int before = CanvasPixel(48, 48).value();
  ui_.OnDialog([&](QDialog& dialog) {
    // Position 2 from the hook is named Image 3 in the title.
    EXPECT_EQ(dialog.windowTitle(), "Adjust Image 3 Display Parameters");
    dialog.show();
    test::FindChild<QScrollBar>(dialog, "brightnessScrollBar")->setValue(-60);  // darker
    test::FindChild<QPushButton>(dialog, "okButton")->click();
    return dialog.result();
  });
  window_->OnAdjust();
  EXPECT_LT(CanvasPixel(48, 48).value(), before);
  // The next image is shown with the same mapping.
  window_->ShowImage(Load("other.fts", SunFits()));
  // The adjusted mapping stays with the window and applies to the next image too.
  EXPECT_LT(CanvasPixel(48, 48).value(), before);
}

TEST_F(ImageWindowTest, HelpListFollowsCentroiding) {
  options_.CentroidHelpList = "TranCntrHlp.LST";
  options_.MeasHelpList = "";
  std::vector<std::string> loaded;
  auto list = std::make_shared<HelpList>();
  std::vector<HelpList*> chosen;
  hooks_.load_help_list = [&](const std::string& file_name) {
    loaded.push_back(file_name);
    return list;
  };
  hooks_.choose_help_topic = [&](const std::shared_ptr<HelpList>& topics) { chosen.push_back(topics.get()); };
  window_ = std::make_unique<ImageWindow>(ui_, options_, sink_, hooks_);
  window_->ShowImage(Load("sun.fts", SunFits()));
  auto* help = test::FindChild<QAction>(*window_, "helpAction");
  EXPECT_TRUE(help->isEnabled());
  // The centroiding help list is loaded once, when the window shows. Help then hands that same
  // list to the topic chooser.
  EXPECT_EQ(loaded, std::vector<std::string>{"TranCntrHlp.LST"});
  window_->OnHelp();
  EXPECT_EQ(chosen, std::vector<HelpList*>{list.get()});
  // Without centroiding the measuring list is used: here none, so no Help.
  window_->close();
  options_.Centroiding = false;
  window_->show();
  // Showing again without centroiding switches to the empty measuring list: Help is disabled, and
  // nothing more is loaded.
  EXPECT_FALSE(help->isEnabled());
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ImageWindowTest, AnimationMenuFollowsTheMainWindow) {
  auto* animation = test::FindChild<QMenu>(*window_, "animationMenu");
  // The animation menu starts disabled until SetAnimationEnabled(true).
  EXPECT_FALSE(animation->isEnabled());
  window_->SetAnimationEnabled(true);
  EXPECT_TRUE(animation->isEnabled());
  window_->SetAnimating(true);
  // While animating, only Off is available, and the File and Window menus are disabled until
  // SetAnimating(false).
  EXPECT_FALSE(test::FindChild<QAction>(*window_, "animationOnAction")->isEnabled());
  EXPECT_TRUE(test::FindChild<QAction>(*window_, "animationOffAction")->isEnabled());
  EXPECT_FALSE(test::FindChild<QMenu>(*window_, "fileMenu")->isEnabled());
  EXPECT_FALSE(test::FindChild<QMenu>(*window_, "windowMenu")->isEnabled());
  window_->SetAnimating(false);
  EXPECT_TRUE(test::FindChild<QMenu>(*window_, "fileMenu")->isEnabled());
}

}  // namespace
}  // namespace ombra
