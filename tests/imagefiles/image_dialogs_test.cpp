// The display adjustment and size dialogs driven through their controls, and
// the display bitmap read back by Qt's own BMP reader.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "fits_fixtures.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/image_adjust_dialog.h"
#include "imagefiles/image_size_dialog.h"
#include "support/test_files.h"

namespace ombra {
namespace {

class ImageDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "imagefiles_gui_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  // A live dialog on `record`, counting redraws.
  std::unique_ptr<ImageAdjustDialog> Adjust(bool live = true) {
    auto dialog = std::make_unique<ImageAdjustDialog>(record_, defaults_, live, ScreenSize{1280, 1024}, [this] { ++redraws_; });
    dialog->FormActivate();
    return dialog;
  }

  DisplayParams record_;
  DisplayParams defaults_;
  int redraws_ = 0;
};

TEST_F(ImageDialogs, AdjustControlsCaptionsAndHints) {
  record_.Brightness = 25;
  record_.Contrast = -10;
  record_.Default = false;
  UpdateDerived(record_);
  auto dialog = Adjust();
  EXPECT_EQ(dialog->windowTitle(), "Adjust Image Display Parameters");
  QStringList groups;
  for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) groups << box->title();
  EXPECT_EQ(groups, (QStringList{"Brightness", "Contrast"}));
  EXPECT_EQ(dialog->BriteScroll->minimum(), -100);
  EXPECT_EQ(dialog->BriteScroll->maximum(), 100);
  EXPECT_EQ(dialog->CntrstScroll->pageStep(), 10);
  EXPECT_EQ(dialog->BriteScroll->value(), 50);
  EXPECT_EQ(dialog->BriteRO->text(), "5.0");
  EXPECT_EQ(dialog->CntrstRO->text(), "-2.0");
  EXPECT_EQ(dialog->InvrtChk->text(), "&Invert Display");
  EXPECT_EQ(dialog->InvrtChk->toolTip(), "Switch black/white values");
  EXPECT_EQ(dialog->SaveChk->text(), "&Use Settings as Defaults");
  EXPECT_EQ(dialog->SaveChk->toolTip(), "Apply current settings to all images when loaded.");
  EXPECT_EQ(dialog->ApplyBtn->text(), "&Apply Changes");
  EXPECT_EQ(dialog->ApplyBtn->toolTip(), "Regenerate image using current settings.");
  EXPECT_EQ(dialog->OrigBtn1->toolTip(), "Restore image file orientation, zero brightness & contrast settings.");
  EXPECT_EQ(dialog->DfltBtn1->toolTip(), "Restore default orientation, brightness and contrast.");
  EXPECT_EQ(dialog->OkBtn1->text(), "&OK");
  EXPECT_EQ(dialog->CnclBtn1->text(), "&Cancel");
  EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
  EXPECT_TRUE(dialog->OrigLit());
  EXPECT_FALSE(dialog->DfltLit());
  EXPECT_EQ(redraws_, 0);  // activation changes nothing
  // Live: centred, bottom 30 pixels above the screen's bottom.
  EXPECT_EQ(dialog->y() + dialog->height(), 1024 - 30);
  EXPECT_EQ(dialog->x(), (1280 - dialog->width()) / 2);
}

TEST_F(ImageDialogs, MovingABarAppliesAtOnceAndCancelRestores) {
  const DisplayParams before = record_;
  auto dialog = Adjust();
  dialog->CntrstScroll->setValue(100);  // contrast 50
  EXPECT_EQ(record_.Contrast, 50);
  EXPECT_EQ(record_.PaletteTop - record_.PaletteOffset, 8);
  EXPECT_EQ(dialog->CntrstRO->text(), "10.0");
  EXPECT_FALSE(dialog->OrigLit());
  EXPECT_FALSE(dialog->DfltLit());
  dialog->BriteScroll->setValue(99);  // round(49.5) is 50, halves to even
  EXPECT_EQ(record_.Brightness, 50);
  EXPECT_EQ(record_.PaletteOffset, 14);
  EXPECT_EQ(redraws_, 2);
  dialog->CnclBtn1->click();
  EXPECT_EQ(record_, before);
  EXPECT_EQ(redraws_, 3);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ImageDialogs, InvertWaitsForApply) {
  auto dialog = Adjust();
  dialog->InvrtChk->click();
  EXPECT_TRUE(dialog->ApplyBtn->isEnabled());
  EXPECT_FALSE(record_.Invert);
  EXPECT_FALSE(dialog->OrigLit());
  dialog->ApplyBtn->click();
  EXPECT_TRUE(record_.Invert);
  EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
  dialog->InvrtChk->click();  // back to the applied state
  dialog->InvrtChk->click();
  EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
}

TEST_F(ImageDialogs, OriginalAndDefaultButtons) {
  defaults_.Brightness = -20;
  defaults_.Invert = true;
  UpdateDerived(defaults_);
  record_.Brightness = 30;
  record_.Contrast = 20;
  UpdateDerived(record_);
  auto dialog = Adjust();
  dialog->OrigBtn1->click();
  EXPECT_EQ(record_.Brightness, 0);
  EXPECT_EQ(record_.Contrast, 0);
  EXPECT_EQ(dialog->BriteRO->text(), "0.0");
  EXPECT_TRUE(dialog->OrigLit());
  EXPECT_FALSE(dialog->DfltLit());

  dialog->DfltBtn1->click();
  EXPECT_EQ(record_.Brightness, -20);
  EXPECT_EQ(record_.PaletteOffset, 84);
  EXPECT_TRUE(record_.Invert);
  EXPECT_EQ(dialog->BriteScroll->value(), -40);
  EXPECT_FALSE(dialog->OrigLit());
  EXPECT_TRUE(dialog->DfltLit());
}

TEST_F(ImageDialogs, OkWithUseAsDefaultsChangesTheWorkingDefaults) {
  auto dialog = Adjust();
  dialog->BriteScroll->setValue(20);
  dialog->SaveChk->setChecked(true);
  dialog->OkBtn1->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->DfltLit());
  EXPECT_TRUE(record_.Default);
  EXPECT_EQ(defaults_, record_);
  EXPECT_EQ(defaults_.Brightness, 10);
}

TEST_F(ImageDialogs, NotLiveNeverRedrawsAndCentres) {
  auto dialog = Adjust(false);
  EXPECT_FALSE(dialog->SaveChk->isEnabled());
  dialog->BriteScroll->setValue(-10);
  dialog->InvrtChk->click();
  EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
  dialog->OkBtn1->click();
  EXPECT_EQ(record_.Brightness, -5);
  EXPECT_TRUE(record_.Invert);
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(dialog->y(), (1024 - dialog->height()) / 2);
}

TEST_F(ImageDialogs, SizeDialog) {
  ImageSizeDialog dialog(ScreenSize{1280, 1024});
  EXPECT_EQ(dialog.windowTitle(), "Adjust Image Display Size");
  EXPECT_EQ(dialog.MaxWidth, 632);
  EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Image Width");
  EXPECT_EQ(dialog.DfltBtn1->text(), "&Default");
  // What the measurement window sets for a 1024 x 768 image.
  dialog.MaxWidth = 1024;
  dialog.DisplayWidth = dialog.DefaultWidth = 632;
  dialog.AspectRatio = 0.75L;
  dialog.FormActivate();
  EXPECT_EQ(dialog.WdthScroll->minimum(), 100);
  EXPECT_EQ(dialog.WdthScroll->maximum(), 1024);
  EXPECT_EQ(dialog.WdthRO->text(), "632");
  dialog.WdthScroll->setValue(1000);
  EXPECT_EQ(dialog.WdthRO->text(), "1000");
  dialog.DfltBtn1->click();
  EXPECT_EQ(dialog.WdthScroll->value(), 632);
  dialog.WdthScroll->setValue(512);
  dialog.OkBtn1->click();
  EXPECT_EQ(dialog.DisplayWidth, 512);
  EXPECT_EQ(dialog.DisplayHeight, 384);
  EXPECT_EQ(dialog.DisplayScale, 0.5L);
  EXPECT_EQ(dialog.ToDisplay(300), 150);
  EXPECT_EQ(dialog.ToImage(150), 300);
}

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
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(image.isNull()) << width;
    EXPECT_EQ(image.width(), width);
    EXPECT_EQ(image.height(), 3);
    const Palette palette = ComputePalette(64, 127);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < width; ++c) {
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
