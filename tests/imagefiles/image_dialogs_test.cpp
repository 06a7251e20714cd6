// The display adjustment and size dialogs driven through their controls, and
// the display bitmap read back by Qt's own BMP reader.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "fits_fixtures.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/image_adjust_dialog.h"
#include "imagefiles/image_size_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// The adjustment dialog's controls, as a user finds them.
struct AdjustControls {
  // Each control is looked up by its object name.
  explicit AdjustControls(const ImageAdjustDialog& dialog)
      : brightness(test::FindChild<QScrollBar>(dialog, "brightnessScrollBar")),
        contrast(test::FindChild<QScrollBar>(dialog, "contrastScrollBar")),
        brightness_readout(test::FindChild<QLabel>(dialog, "brightnessReadout")),
        contrast_readout(test::FindChild<QLabel>(dialog, "contrastReadout")),
        invert(test::FindChild<QCheckBox>(dialog, "invertCheckBox")),
        use_as_defaults(test::FindChild<QCheckBox>(dialog, "useAsDefaultsCheckBox")),
        apply(test::FindChild<QPushButton>(dialog, "applyButton")),
        original_display(test::FindChild<QPushButton>(dialog, "originalDisplayButton")),
        default_settings(test::FindChild<QPushButton>(dialog, "defaultSettingsButton")),
        ok(test::FindChild<QPushButton>(dialog, "okButton")),
        cancel(test::FindChild<QPushButton>(dialog, "cancelButton")) {}

  QScrollBar* brightness;
  QScrollBar* contrast;
  QLabel* brightness_readout;
  QLabel* contrast_readout;
  QCheckBox* invert;
  QCheckBox* use_as_defaults;
  QPushButton* apply;
  QPushButton* original_display;
  QPushButton* default_settings;
  QPushButton* ok;
  QPushButton* cancel;
};

// record_ is the parameter set the dialog edits, defaults_ holds the working defaults, and
// redraws_ counts calls of the redraw callback.
class ImageDialogs : public ::testing::Test {
 protected:
  // A dialog on `record`, shown, counting redraws.
  std::unique_ptr<ImageAdjustDialog> Adjust(bool live = true) {
    // The screen size of 1280 x 1024 decides where the dialog is placed. With live false the
    // callback is never called, as NotLiveNeverRedrawsAndCentres shows.
    auto dialog =
        std::make_unique<ImageAdjustDialog>(record_, defaults_, live, ScreenSize{1280, 1024}, [this] { ++redraws_; });
    dialog->show();
    return dialog;
  }

  DisplayParams record_;
  DisplayParams defaults_;
  int redraws_ = 0;
};

// Bars show twice the stored value and readouts a fifth of it: brightness 25 gives bar 50 and
// "5.0", and contrast -10 gives "-2.0".
TEST_F(ImageDialogs, AdjustControlsCaptionsAndHints) {
  record_.Brightness = 25;
  record_.Contrast = -10;
  record_.Default = false;
  UpdateDerived(record_);
  auto dialog = Adjust();
  const AdjustControls controls(*dialog);
  EXPECT_EQ(dialog->windowTitle(), "Adjust Image Display Parameters");
  QStringList groups;
  for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) groups << box->title();
  EXPECT_EQ(groups, (QStringList{"Brightness", "Contrast"}));
  EXPECT_EQ(controls.brightness->minimum(), -100);
  EXPECT_EQ(controls.brightness->maximum(), 100);
  EXPECT_EQ(controls.contrast->pageStep(), 10);
  EXPECT_EQ(controls.brightness->value(), 50);
  EXPECT_EQ(controls.brightness_readout->text(), "5.0");
  EXPECT_EQ(controls.contrast_readout->text(), "-2.0");
  EXPECT_EQ(controls.invert->text(), "&Invert Display");
  EXPECT_EQ(controls.invert->toolTip(), "Switch black/white values");
  EXPECT_EQ(controls.use_as_defaults->text(), "&Use Settings as Defaults");
  EXPECT_EQ(controls.use_as_defaults->toolTip(), "Apply current settings to all images when loaded.");
  EXPECT_EQ(controls.apply->text(), "&Apply Changes");
  EXPECT_EQ(controls.apply->toolTip(), "Regenerate image using current settings.");
  EXPECT_EQ(controls.original_display->toolTip(),
            "Restore image file orientation, zero brightness & contrast settings.");
  EXPECT_EQ(controls.default_settings->toolTip(), "Restore default orientation, brightness and contrast.");
  EXPECT_EQ(controls.ok->text(), "&OK");
  EXPECT_EQ(controls.cancel->text(), "&Cancel");
  // Apply starts disabled, since nothing is waiting to be applied.
  EXPECT_FALSE(controls.apply->isEnabled());
  EXPECT_TRUE(dialog->OriginalDisplayLit());
  EXPECT_FALSE(dialog->DefaultSettingsLit());
  EXPECT_EQ(redraws_, 0);  // showing changes nothing
  // Live: centred, bottom 30 pixels above the screen's bottom.
  EXPECT_EQ(dialog->y() + dialog->height(), 1024 - 30);
  EXPECT_EQ(dialog->x(), (1280 - dialog->width()) / 2);
}

// Each way out other than OK restores the record to its state before the dialog and redraws once
// more, hence 3 redraws after the 2 moves.
TEST_F(ImageDialogs, MovingABarAppliesAtOnceAndEveryWayOutButOkRestores) {
  const DisplayParams before = record_;
  const std::vector<std::pair<const char*, std::function<void(ImageAdjustDialog&, const AdjustControls&)>>> ways = {
      {"Cancel", [](ImageAdjustDialog&, const AdjustControls& controls) { controls.cancel->click(); }},
      {"Esc",
       [](ImageAdjustDialog& dialog, const AdjustControls&) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&dialog, &escape);
       }},
      {"close box", [](ImageAdjustDialog& dialog, const AdjustControls&) { dialog.close(); }},
  };
  // record_ and redraws_ are reset so that each way out starts from the same state.
  for (const auto& [way, leave] : ways) {
    record_ = before;
    redraws_ = 0;
    auto dialog = Adjust();
    dialog->show();
    const AdjustControls controls(*dialog);
    controls.contrast->setValue(100);  // contrast 50
    EXPECT_EQ(record_.Contrast, 50);
    EXPECT_EQ(record_.PaletteTop - record_.PaletteOffset, 8);
    EXPECT_EQ(controls.contrast_readout->text(), "10.0");
    EXPECT_FALSE(dialog->OriginalDisplayLit());
    EXPECT_FALSE(dialog->DefaultSettingsLit());
    controls.brightness->setValue(99);  // round(49.5) is 50, halves to even
    EXPECT_EQ(record_.Brightness, 50);
    // 14 here and 84 for brightness -20 below are both 64 minus the brightness.
    EXPECT_EQ(record_.PaletteOffset, 14);
    // In live mode each bar move writes the record and redraws at once.
    EXPECT_EQ(redraws_, 2);
    leave(*dialog, controls);
    EXPECT_EQ(record_, before) << way;
    // The third redraw shows the restored record.
    EXPECT_EQ(redraws_, 3) << way;
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << way;
  }
}

// Invert changes nothing until Apply. Clicking it twice returns to the applied state, which
// disables Apply again.
TEST_F(ImageDialogs, InvertWaitsForApply) {
  auto dialog = Adjust();
  const AdjustControls controls(*dialog);
  controls.invert->click();
  EXPECT_TRUE(controls.apply->isEnabled());
  EXPECT_FALSE(record_.Invert);
  EXPECT_FALSE(dialog->OriginalDisplayLit());
  controls.apply->click();
  EXPECT_TRUE(record_.Invert);
  EXPECT_FALSE(controls.apply->isEnabled());
  controls.invert->click();  // back to the applied state
  controls.invert->click();
  EXPECT_FALSE(controls.apply->isEnabled());
}

TEST_F(ImageDialogs, OriginalAndDefaultButtons) {
  defaults_.Brightness = -20;
  defaults_.Invert = true;
  UpdateDerived(defaults_);
  record_.Brightness = 30;
  record_.Contrast = 20;
  UpdateDerived(record_);
  auto dialog = Adjust();
  const AdjustControls controls(*dialog);
  // Original display zeroes brightness and contrast in the record and lights only its own button.
  controls.original_display->click();
  EXPECT_EQ(record_.Brightness, 0);
  EXPECT_EQ(record_.Contrast, 0);
  EXPECT_EQ(controls.brightness_readout->text(), "0.0");
  EXPECT_TRUE(dialog->OriginalDisplayLit());
  EXPECT_FALSE(dialog->DefaultSettingsLit());

  // Default settings copy defaults_, invert included, into the record; the bar shows -40, twice
  // the brightness.
  controls.default_settings->click();
  EXPECT_EQ(record_.Brightness, -20);
  EXPECT_EQ(record_.PaletteOffset, 84);
  EXPECT_TRUE(record_.Invert);
  EXPECT_EQ(controls.brightness->value(), -40);
  EXPECT_FALSE(dialog->OriginalDisplayLit());
  EXPECT_TRUE(dialog->DefaultSettingsLit());
}

// OK with the box checked copies the record into defaults_ and marks it Default; bar 20 stores
// brightness 10.
TEST_F(ImageDialogs, OkWithUseAsDefaultsChangesTheWorkingDefaults) {
  auto dialog = Adjust();
  const AdjustControls controls(*dialog);
  controls.brightness->setValue(20);
  controls.use_as_defaults->setChecked(true);
  controls.ok->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->DefaultSettingsLit());
  EXPECT_TRUE(record_.Default);
  EXPECT_EQ(defaults_, record_);
  EXPECT_EQ(defaults_.Brightness, 10);
}

// When not live, the defaults box is disabled and Apply never enables. After OK the changes are in
// the record (bar -10 gives -5). Nothing redraws, and the dialog is centred vertically.
TEST_F(ImageDialogs, NotLiveNeverRedrawsAndCentres) {
  auto dialog = Adjust(false);
  const AdjustControls controls(*dialog);
  EXPECT_FALSE(controls.use_as_defaults->isEnabled());
  controls.brightness->setValue(-10);
  controls.invert->click();
  EXPECT_FALSE(controls.apply->isEnabled());
  controls.ok->click();
  EXPECT_EQ(record_.Brightness, -5);
  EXPECT_TRUE(record_.Invert);
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(dialog->y(), (1024 - dialog->height()) / 2);
}

// Out-of-range values put the bars at their ends, and the readout follows the bar, so 100 gives
// "10.0". The record keeps the values as read.
TEST_F(ImageDialogs, ValuesBeyondTheBarsStandAtTheirEndsAndStayInTheRecord) {
  record_.Brightness = std::numeric_limits<std::int32_t>::max();  // from an options file
  record_.Contrast = -400;
  const DisplayParams before = record_;
  auto dialog = Adjust();
  dialog->show();
  const AdjustControls controls(*dialog);
  EXPECT_EQ(controls.brightness->value(), 100);
  EXPECT_EQ(controls.contrast->value(), -100);
  EXPECT_EQ(controls.brightness_readout->text(), "10.0");
  EXPECT_EQ(record_, before) << "showing leaves the record as read";
}

// On a 1280 x 1024 screen the dialog starts with a MaxWidth of 632. Fields set before show decide
// the bar's range and starting value.
TEST_F(ImageDialogs, SizeDialog) {
  ImageSizeDialog dialog(ScreenSize{1280, 1024});
  auto* width = test::FindChild<QScrollBar>(dialog, "widthScrollBar");
  auto* readout = test::FindChild<QLabel>(dialog, "widthReadout");
  EXPECT_EQ(dialog.windowTitle(), "Adjust Image Display Size");
  EXPECT_EQ(dialog.MaxWidth, 632);
  EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Image Width");
  EXPECT_EQ(test::FindChild<QPushButton>(dialog, "defaultButton")->text(), "&Default");
  EXPECT_EQ(test::FindChild<QPushButton>(dialog, "okButton")->text(), "&OK");
  EXPECT_EQ(test::FindChild<QPushButton>(dialog, "cancelButton")->text(), "&Cancel");
  // What the measurement window sets for a 1024 x 768 image.
  dialog.MaxWidth = 1024;
  dialog.DisplayWidth = dialog.DefaultWidth = 632;
  dialog.AspectRatio = 0.75L;
  dialog.show();
  EXPECT_EQ(width->minimum(), 100);
  EXPECT_EQ(width->maximum(), 1024);
  EXPECT_EQ(readout->text(), "632");
  width->setValue(1000);
  EXPECT_EQ(readout->text(), "1000");
  // Default returns the bar to DefaultWidth.
  test::FindChild<QPushButton>(dialog, "defaultButton")->click();
  EXPECT_EQ(width->value(), 632);
  width->setValue(512);
  // OK fixes the size: 512 wide at aspect 0.75 is 384 high, and 512 of 1024 gives a scale of 0.5,
  // so image 300 maps to display 150 and back.
  test::FindChild<QPushButton>(dialog, "okButton")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.DisplayWidth, 512);
  EXPECT_EQ(dialog.DisplayHeight, 384);
  EXPECT_EQ(dialog.DisplayScale, 0.5L);
  EXPECT_EQ(dialog.ToDisplay(300), 150);
  EXPECT_EQ(dialog.ToImage(150), 300);
}

// Widths 3, 4 and 5 give rows with 1, 0 and 3 bytes of padding to a 4-byte multiple, so any slip
// in row size shows in Qt's reading.
TEST_F(ImageDialogs, QtReadsTheDisplayBitmapAsTheGreyPicture) {
  for (int width : {3, 4, 5}) {
    test::TempDir dir;
    test::MessageLog log;
    // Column c of row r holds 100 * c + r: darker to the left, rows distinct.
    std::vector<std::int16_t> data;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < width; ++c) data.push_back(static_cast<std::int16_t>(100 * c + r));
    }
    const std::string path = dir.folder() + "img.fts";
    test::WriteFileBytes(path, test::FitsBytes(test::ImageCards(16, width, 3), test::Int16Data(data)));
    FitsImage reader(ImageFileEnv{dir.folder(), DisplayParams{}});
    ASSERT_TRUE(LoadFitsImage(reader, path, log.Handler()));
    const std::string bmp = test::ReadFileBytes(reader.BitmapFile.TempFileName());
    // Qt decodes the file on its own; its colours are checked against the palette indices stored
    // in the file.
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(image.isNull()) << width;
    EXPECT_EQ(image.width(), width);
    EXPECT_EQ(image.height(), 3);
    // Palette entries take 4 bytes each. The picture is grey, so the first byte of an entry stands
    // for all three channels.
    const Palette palette = ComputePalette(64, 127);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < width; ++c) {
        // Pixel rows start at byte 1078: 54 bytes of headers, then 256 palette entries of 4 bytes
        // each.
        const int index = static_cast<unsigned char>(bmp[1078 + r * reader.BitmapFile.RowSize() + c]);
        const QRgb pixel = image.pixel(c, r);
        EXPECT_EQ(qRed(pixel), palette[4 * index]) << width << " " << c << " " << r;
        EXPECT_EQ(qGreen(pixel), qRed(pixel));
        EXPECT_EQ(qBlue(pixel), qRed(pixel));
      }
    }
    // The file's first row is the picture's top row; grey rises to the right.
    EXPECT_LT(qRed(image.pixel(0, 0)), qRed(image.pixel(width - 1, 0)));
  }
}

}  // namespace
}  // namespace ombra
