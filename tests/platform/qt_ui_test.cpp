// The real Ui on Qt's offscreen platform (no window manager): where its
// dialogs stand and which paths they start from and give back.

#include "platform/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

#include "platform/qt_text.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Runs `act` on the modal dialog as soon as the program shows one.
void OnModalDialog(const std::function<void(QWidget&)>& act) {
  // The timer lives on the heap because the dialog appears only after the caller's modal call has
  // started its own event loop, so the timer must outlive this function. It polls every 5 ms,
  // stops and schedules its own deletion on the first hit, so `act` runs once.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(*modal);
    }
  });
  poll->start(5);
}

TEST(QtUi, MessageBoxStandsOnTheMainWindowWithoutAWindowManager) {
  QMainWindow window;
  window.setGeometry(40, 60, 634, 436);
  window.show();
  // This confirms the test's premise: offscreen, the shown window never becomes active, yet the
  // box must still centre on it.
  ASSERT_EQ(QApplication::activeWindow(), nullptr) << "offscreen has no window manager to activate it";
  QPoint box_centre;
  OnModalDialog([&](QWidget& box) {
    box_centre = box.geometry().center();
    static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
  });
  QtUi ui;
  EXPECT_EQ(ui.ShowMessage({"Text", "Caption", MsgIcon::Information, MsgButtons::Ok}), MsgAnswer::Ok);
  // Up to 4 pixels of Manhattan distance between the centres is allowed for rounding.
  EXPECT_LE((box_centre - window.geometry().center()).manhattanLength(), 4)
      << "box centre " << box_centre.x() << "," << box_centre.y();
}

TEST(QtUi, MessageBoxAboveEveryWindowOnlyWhenAsked) {
  for (const bool on_top : {false, true}) {
    // It starts at the opposite of the expected value so that a dialog that never appears fails
    // the check.
    bool shown_on_top = !on_top;
    OnModalDialog([&](QWidget& box) {
      shown_on_top = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
    });
    QtUi ui;
    EXPECT_EQ(ui.ShowMessage({"Text", "Caption", MsgIcon::Question, MsgButtons::YesNo, on_top}), MsgAnswer::Yes);
    EXPECT_EQ(shown_on_top, on_top);
  }
}

// A small dialog runs wide enough for its whole caption beside the title
// bar's icon and buttons, then gets its own sizes back; a dialog wider than
// its caption keeps its width.
TEST(QtUi, SmallDialogsRunWideEnoughForTheirCaption) {
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  struct Case {
    QLayout::SizeConstraint constraint;
    const char* caption;
    int content_width_px;
  };
  // The first two captions are far wider than 40 px of content, one under a fixed-size layout and
  // one under the default constraint; the third has 400 px of content, wider than its caption.
  for (const Case& c : {Case{QLayout::SetFixedSize, "Confirm Password Change", 40},
                        Case{QLayout::SetDefaultConstraint, "Set Default Mag Rgn Size", 40},
                        Case{QLayout::SetFixedSize, "Ok", 400}}) {
    SCOPED_TRACE(c.caption);
    QDialog dialog;
    dialog.setWindowTitle(c.caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(c.constraint);
    auto* content = new QWidget;
    content->setFixedSize(c.content_width_px, 20);
    layout->addWidget(content);
    layout->activate();
    const int own_minimum_px = dialog.minimumWidth();
    const int caption_px = QFontMetrics(title_font).horizontalAdvance(c.caption);
    int running_width_px = 0;
    OnModalDialog([&](QWidget& shown) {
      shown.layout()->invalidate();  // as when a button becomes the default one
      shown.layout()->activate();
      running_width_px = shown.width();
      static_cast<QDialog&>(shown).accept();
    });
    EXPECT_EQ(QtUi().RunModal(dialog), QDialog::Accepted);
    // The running width must hold the content and also the caption in the bold title font plus 120
    // px for the title bar's icon and buttons.
    EXPECT_GE(running_width_px, std::max(c.content_width_px, caption_px + 120));
    // The 130 px threshold, 10 more than the margin above, leaves slack. Only content clearly
    // wider than the caption requires that the dialog was not widened at all.
    if (c.content_width_px > caption_px + 130) {
      EXPECT_EQ(running_width_px, own_minimum_px);
    }
    // Re-activating after RunModal returns shows whether the minimum width was restored rather
    // than left at the widened value.
    layout->activate();
    EXPECT_EQ(dialog.minimumWidth(), own_minimum_px) << "its own sizes are back";
    if (c.constraint == QLayout::SetFixedSize) {
      EXPECT_EQ(dialog.width(), own_minimum_px);
    }
  }
}

TEST(QtUi, FileDialogPathsKeepTheFileSystemsBytes) {
  const test::TempDir dir;
  const std::string folder = dir.folder() + "Jos\xC3\xA9/";  // "José" in UTF-8
  std::filesystem::create_directory(folder);
  QString shown_folder;
  OnModalDialog([&](QWidget& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    shown_folder = files.directory().absolutePath();
    // accept is invoked through the meta-object system, taking the proposed file name unchanged.
    QMetaObject::invokeMethod(&files, "accept");
  });
  QtUi ui;
  FileDialogRequest request;
  request.title = "Save Report";
  request.folder = folder;
  request.file_name = "R\xC3\xA9sum\xC3\xA9.TXT";  // "Résumé.TXT"
  request.filter = "Text Files (*.TXT)|*.TXT";
  const std::optional<std::string> chosen = ui.GetSaveFileName(request);
  // Both the folder the dialog opened in and the returned path must match the UTF-8 bytes exactly,
  // and so must the round trip through PathToQString and PathFromQString.
  EXPECT_EQ((shown_folder + "/").toStdString(), folder);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder + request.file_name);
  EXPECT_EQ(PathFromQString(PathToQString(folder)), folder);
}

}  // namespace
}  // namespace ombra
