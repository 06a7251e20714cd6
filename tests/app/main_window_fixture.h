#pragma once
// A main window on a temporary installation (bitmaps, options), a temporary
// user folder and a scripted user.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/main_window.h"
#include "platform/scripted_os.h"
#include "platform/scripted_ui.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* bitmap : {"KOVALOGO.BMP", "ZezorurOplash.bmp"}) {
      std::filesystem::copy_file(std::filesystem::path(OMBRA_TEST_SOURCE_DIR) / "../data" / bitmap,
                                 program_.path() / bitmap);
    }
    // Two datasets; only the first has its images installed.
    test::WriteFileBytes(program_.path() / "Datasets.csv",
                         "Transit Title,Date,Folder,LE,UD,TD,CT,TC,BB,ML\r\n"
                         "Venus 2004,2004/6/8,Venus04,LEtrv040608.dir,,,,,BBtrv040608.dir\r\n"
                         "Mercury 2006,2006/11/8,Mercury06,LEtrm061108.dir\r\n");
    std::filesystem::create_directories(program_.path() / "IMAGES/Venus04/LE");
    test::WriteFileBytes(program_.path() / "IMAGES/Venus04/LE/LEtrv040608.dir", "LEtrv040608t051230.fts\r\n");
  }

  // Options in the program folder: the installation's defaults for all users.
  void InstallOptions(bool login_required, bool test_mode = false) {
    OptionsFile o(kOptionsFileName, kProgramVersion);
    o.options().ProgramFolder = program_.folder();
    o.SetDefaults([] { return std::string(); });
    o.options().LoginRequired = login_required;
    o.options().TestMode = test_mode;
    ASSERT_TRUE(o.Write(program_.folder()).ok);
  }

  std::unique_ptr<MainWindow> Start() {
    auto window = std::make_unique<MainWindow>(ui_, os_,
                                               OptionsFolders{program_.folder(), user_.folder(), home_.folder()});
    window->StartUp();
    return window;
  }

  // A command, submenu or separator by its object name; a missing name fails the test.
  static QAction* Action(MainWindow& window, const char* name) { return test::FindChild<QAction>(window, name); }
  static QMenu* Menu(MainWindow& window, const char* name) { return test::FindChild<QMenu>(window, name); }
  static bool Enabled(MainWindow& window, const char* name) { return Action(window, name)->isEnabled(); }
  static bool Visible(MainWindow& window, const char* name) { return Action(window, name)->isVisible(); }

  test::TempDir program_;
  test::TempDir user_;
  test::TempDir home_;
  ScriptedUi ui_;
  ScriptedOs os_;
};

}  // namespace ombra
