// The real Ui on Qt's offscreen platform (no window manager): where its
// dialogs stand and which paths they start from and give back.

#include "platform/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "platform/qt_text.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Runs `act` on the modal dialog as soon as the program shows one.
void OnModalDialog(const std::function<void(QWidget&)>& act) {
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
  ASSERT_EQ(QApplication::activeWindow(), nullptr) << "offscreen has no window manager to activate it";
  QPoint box_centre;
  OnModalDialog([&](QWidget& box) {
    box_centre = box.geometry().center();
    static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
  });
  QtUi ui;
  EXPECT_EQ(ui.ShowMessage({"Text", "Caption", MsgIcon::Information, MsgButtons::Ok}), MsgAnswer::Ok);
  EXPECT_LE((box_centre - window.geometry().center()).manhattanLength(), 4)
      << "box centre " << box_centre.x() << "," << box_centre.y();
}

TEST(QtUi, MessageBoxAboveEveryWindowOnlyWhenAsked) {
  for (const bool on_top : {false, true}) {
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

TEST(QtUi, FileDialogPathsKeepTheFileSystemsBytes) {
  const test::TempDir dir;
  const std::string folder = dir.folder() + "Jos\xC3\xA9/";  // "José" in UTF-8
  std::filesystem::create_directory(folder);
  QString shown_folder;
  OnModalDialog([&](QWidget& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    shown_folder = files.directory().absolutePath();
    QMetaObject::invokeMethod(&files, "accept");
  });
  QtUi ui;
  FileDialogRequest request;
  request.title = "Save Report";
  request.folder = folder;
  request.file_name = "R\xC3\xA9sum\xC3\xA9.TXT";  // "Résumé.TXT"
  request.filter = "Text Files (*.TXT)|*.TXT";
  const std::optional<std::string> chosen = ui.GetSaveFileName(request);
  EXPECT_EQ((shown_folder + "/").toStdString(), folder);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder + request.file_name);
  EXPECT_EQ(PathFromQString(PathToQString(folder)), folder);
}

}  // namespace
}  // namespace ombra
