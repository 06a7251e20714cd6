/*
 * Exercises SaveWithDialog against a ScriptedUi, which plays back queued file-dialog answers and
 * message-box replies in order. Each test then checks the returned SaveOutcome, the bytes on disk
 * and the dialog requests the UI recorded. Both tests use the same dialog request and confirmation
 * texts.
 */
#include "reports/save_pattern.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"
#include "support/test_files.h"

namespace ombra {
namespace {

const SaveConfirmation kConfirm{"Image List Written to ", "Image List File Written"};

FileDialogRequest Request(const std::string& folder) {
  return {"Save Image List", folder, "TRNSIT_IMAGES.LST", "Solar Rotation Image Lists|*.LST", "*.LST"};
}

// Answering No to the overwrite question reopens the dialog in the same folder, with the chosen
// name uppercased ("old.lst" becomes "OLD.LST"). Cancelling that second dialog gives no path and
// leaves the existing file's bytes as they were.
TEST(SaveWithDialog, RefusedOverwriteReopensOnTheChosenNameAndCancelKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteFileBytes(dir.path() / "OLD.LST", "old\r\n");
  ScriptedUi ui;
  ui.SaveFile(dir.folder() + "old.lst")
      .ExpectMessage({"OLD.LST Already Exists!\r\n\r\nDo You Want to Overwrite It?", "Replace Existing File?",
                      MsgIcon::Question, MsgButtons::YesNo},
                     MsgAnswer::No)
      .SaveFile(std::nullopt);

  const SaveOutcome outcome = SaveWithDialog(ui, Request(dir.folder()), kConfirm, "new\r\n");

  EXPECT_FALSE(outcome.path.has_value());
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "OLD.LST"), "old\r\n");
  ASSERT_EQ(ui.file_requests().size(), 2u);
  EXPECT_EQ(ui.file_requests()[0].file_name, "TRNSIT_IMAGES.LST");
  EXPECT_EQ(ui.file_requests()[1].folder, dir.folder());
  EXPECT_EQ(ui.file_requests()[1].file_name, "OLD.LST");
}

TEST(SaveWithDialog, FailedWriteIsReportedAndNotConfirmed) {
  test::TempDir dir;
  // The "gone/" folder is never created, so the write fails. The outcome still carries the
  // uppercased path, but written stays false.
  const std::string missing_folder = dir.folder() + "gone/";
  ScriptedUi ui;
  ui.SaveFile(missing_folder + "list.lst")
      .ExpectMessage({"Unable to Write File!\r\nFile Name: " + missing_folder + "LIST.LST\r\n\r\nFile Not Found!",
                      "File Error!", MsgIcon::Stop, MsgButtons::Ok},
                     MsgAnswer::Ok);

  const SaveOutcome outcome = SaveWithDialog(ui, Request(dir.folder()), kConfirm, "x\r\n");

  EXPECT_EQ(outcome.path, missing_folder + "LIST.LST");
  EXPECT_FALSE(outcome.written);
}

}  // namespace
}  // namespace ombra
