/*
 * Tests RunSpreadsheet against scripted UI and OS fakes. A written data file is handed to the
 * program the desktop associates with it, or to a named program. A second launch while the first
 * process still runs is refused with a beep and a message. The student picks the file in a dialog
 * when asked to or when no file was written. Failures to find an association or to start the
 * program are reported with the OS error code and its text.
 */
#include "app/spreadsheet_launch.h"

#include <gtest/gtest.h>

#include "platform/program_launcher.h"
#include "platform/scripted_os.h"
#include "platform/scripted_ui.h"

namespace ombra {
namespace {

class SpreadsheetLaunchTest : public ::testing::Test {
 protected:
  // Checking in the destructor makes every test fail if a message it queued with ExpectMessage was
  // never shown.
  ~SpreadsheetLaunchTest() override { ui.VerifyAllUsed(); }

  ScriptedUi ui;
  ScriptedOs os;
  ProgramLauncher launcher{os};
  const SpreadsheetFile written{"/home/ann/work/", "Ephem BL Data.CSV"};
};

TEST_F(SpreadsheetLaunchTest, WrittenFileGoesToTheDesktopsProgramOnceAtATime) {
  os.associated_program = "gnumeric";
  RunSpreadsheet(ui, os, launcher, "", written, false);
  // The fake records each start as "program file @ folder", so the launch passes the bare file
  // name and runs in the file's folder.
  ASSERT_EQ(os.started, std::vector<std::string>{"gnumeric Ephem BL Data.CSV @ /home/ann/work/"});

  os.process_running = true;
  ui.ExpectMessage({"The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current Modules.",
                    "Module Already Loaded", MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  // The launcher remembers the process it started; while the fake reports it running, no second
  // start is made and only the message and one beep appear.
  RunSpreadsheet(ui, os, launcher, "", written, false);
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(os.started.size(), 1u);

  os.process_running = false;  // the student closed it
  // Once the process has ended, the same call starts the program again, so the start count rises
  // to two.
  RunSpreadsheet(ui, os, launcher, "", written, false);
  EXPECT_EQ(os.started.size(), 2u);
}

TEST_F(SpreadsheetLaunchTest, StudentChoosesTheFileWhenAskedOrWhenNoneWasWritten) {
  // A dialog answer of nullopt is a cancel, after which nothing is started.
  ui.OpenFile(std::nullopt);
  // Passing true forces the dialog even though a file was written; the dialog opens on that file's
  // folder and name.
  RunSpreadsheet(ui, os, launcher, "calc", written, true);
  ASSERT_EQ(ui.file_requests().size(), 1u);
  const FileDialogRequest& request = ui.file_requests()[0];
  EXPECT_EQ(request.title, "Select data to pass to spreadsheet.");
  EXPECT_EQ(request.filter,
            "Comma-Separated Values (*.CSV)|*.CSV|Excel Spreadsheets (*.XLS)|*.XLS|All Files (*.*)|*.*");
  EXPECT_EQ(request.folder, written.folder);
  EXPECT_EQ(request.file_name, written.name);
  EXPECT_TRUE(os.started.empty());

  ui.OpenFile("/data/Mercury 2006.CSV");
  // An empty SpreadsheetFile counts as nothing written, so the dialog appears even with false, and
  // the chosen path is split into name and folder.
  RunSpreadsheet(ui, os, launcher, "calc", SpreadsheetFile{}, false);
  EXPECT_EQ(os.started, std::vector<std::string>{"calc Mercury 2006.CSV @ /data/"});
}

TEST_F(SpreadsheetLaunchTest, FailuresAreSaid) {
  // With no program named and no associated program set in the fake, the lookup fails and code 31
  // is reported with the file name.
  ui.ExpectMessage({"Unable to obtain associated processor for \r\nEphem BL Data.CSV\r\n\r\nCode = 31 - No Association "
                    "for Specified File Type",
                    "Cannot Run Spreadsheet!", MsgIcon::Warning, MsgButtons::Ok},
                   MsgAnswer::Ok);
  RunSpreadsheet(ui, os, launcher, "", written, false);

  // Here the program is named, so the association is skipped; the start fails with code 5 and the
  // message names the program path.
  os.process_starts = false;
  os.start_error = 5;
  ui.ExpectMessage({"Unable to Execute /opt/sheet\r\n\r\nCode = 5 - Access Denied", "Cannot Run Spreadsheet!",
                    MsgIcon::Warning, MsgButtons::Ok},
                   MsgAnswer::Ok);
  RunSpreadsheet(ui, os, launcher, "/opt/sheet", written, false);
  EXPECT_TRUE(os.started.empty());
}

}  // namespace
}  // namespace ombra
