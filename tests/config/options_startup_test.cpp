// Finding the per-user folder and reading the options from the user folder,
// else the program folder, else the defaults.

#include "config/options_startup.h"

#include <gtest/gtest.h>

#include "foundation/file_io.h"
#include "platform/scripted_os.h"
#include "platform/scripted_ui.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Each test gets fresh temporary program, user and home folders and scripted UI and OS doubles.
// fallback_ is built from home_.folder(), so home_ must stay declared above it, because members
// are initialised in declaration order.
class OptionsStartup : public ::testing::Test {
 protected:
  // The current folder is saved because a start that falls back to the per-user folder makes that
  // folder current (see the check in WriteProtectedFolderFallsBackToThePerUserFolder). TearDown
  // puts it back so later tests start where this one did.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // The candidate folders are passed in the order program folder, current folder, per-user
  // fallback, together with the file name and the version the program writes. The result is null
  // when startup gives up.
  std::unique_ptr<OptionsFile> Create(const std::string& current) {
    return CreateOptions(ui_, os_, {program_.folder(), current, fallback_}, "TRANSOPTS.INI", "1.100");
  }
  // Writes a complete options file that differs from the defaults only in LabTableNumber, so a
  // test can tell which folder's file was read from the table value it finds.
  void WriteOptionsWithTable(const std::string& folder, const std::string& table) {
    OptionsFile o("TRANSOPTS.INI", "1.100");
    o.SetDefaults([] { return std::string(); });
    o.options().LabTableNumber = table;
    // An ASSERT in a void helper ends only the helper, not the test, so the caller's expectations
    // still run after a failed write.
    ASSERT_TRUE(o.Write(folder).ok);
  }

  test::TempDir program_;
  test::TempDir user_;
  test::TempDir home_;
  std::string fallback_ = home_.folder() + ".local/share/KOVA/Ombra/";
  std::filesystem::path previous_;
  ScriptedUi ui_;
  ScriptedOs os_;
};

// Both folders hold a file, and the user folder's "U" is the one read. The last check shows that
// startup leaves no Test.tmp behind in the folder it settles on.
TEST_F(OptionsStartup, UserFolderFileWinsOverProgramFolderFile) {
  WriteOptionsWithTable(program_.folder(), "P");
  WriteOptionsWithTable(user_.folder(), "U");
  auto options = Create(user_.path().string());
  ASSERT_TRUE(options);
  EXPECT_EQ(options->options().UserFolder, user_.folder());
  EXPECT_EQ(options->options().LabTableNumber, "U");
  EXPECT_FALSE(FileExists(user_.folder() + "Test.tmp"));
}

TEST_F(OptionsStartup, ProgramFolderFileThenDefaultsWithoutAMessage) {
  WriteOptionsWithTable(program_.folder(), "P");
  EXPECT_EQ(Create(user_.folder())->options().LabTableNumber, "P");
  // Once the program folder's file is removed, the same start uses built-in defaults: an empty
  // table and the default logo, with no message for either missing file.
  std::filesystem::remove(program_.path() / "TRANSOPTS.INI");
  auto defaults = Create(user_.folder());
  EXPECT_EQ(defaults->options().LabTableNumber, "");
  EXPECT_EQ(defaults->options().LogoFile, "KOVALOGO.BMP");
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OptionsStartup, ObsoleteUserFileIsReportedThenProgramFileUsed) {
  WriteOptionsWithTable(program_.folder(), "P");
  // A 2571-byte file whose version slot holds length 4 and "1.09", which compares below 1.10.
  // Startup reports Version Error, deletes this user file and reads the program folder's "P"
  // instead.
  std::string old(2571, '\0');
  old[0] = 4;
  old.replace(1, 4, "1.09");
  test::WriteFileBytes(user_.path() / "TRANSOPTS.INI", old);
  ui_.ExpectMessage("Version Error");
  EXPECT_EQ(Create(user_.folder())->options().LabTableNumber, "P");
  EXPECT_FALSE(FileExists(user_.folder() + "TRANSOPTS.INI"));
}

TEST_F(OptionsStartup, AdministratorIsOffAfterEveryStart) {
  OptionsFile o("TRANSOPTS.INI", "1.100");
  o.SetDefaults([] { return std::string(); });
  // Stored as true in the user folder's file, yet read back as false: a start always clears the
  // flag after reading.
  o.options().Administrator = true;
  ASSERT_TRUE(o.Write(user_.folder()).ok);
  EXPECT_FALSE(Create(user_.folder())->options().Administrator);
}

TEST_F(OptionsStartup, WriteProtectedFolderFallsBackToThePerUserFolder) {
  // A current folder that does not exist cannot be written, so startup creates fallback_, makes it
  // the process's current folder and records it as UserFolder. The comparison adds the slash that
  // current_path() lacks.
  auto options = Create(user_.folder() + "no-such-folder");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->options().UserFolder, fallback_);
  EXPECT_TRUE(FolderExists(fallback_));
  EXPECT_EQ(std::filesystem::current_path().string() + "/", fallback_);
}

TEST_F(OptionsStartup, NoWritableStorageAsksTheUser) {
  // A plain file at home/.local blocks creating the fallback folder, so no candidate can be
  // written and the user is asked.
  test::WriteFileBytes(home_.path() / ".local", "a file where the folder should be");
  const std::string current = user_.folder() + "no-such-folder/";
  const UserMessage question{
      "Path \"" + current + "\" is write-protected!\r\n\r\nYou must provide a path to write-enabled storage.  "
      "If you are using removable storage,\r\nsuch as a USB device, please mount it before continuing, then "
      "select it in the dialog that follows.",
      "Write-Enabled Storage Required", MsgIcon::Stop, MsgButtons::OkCancel};

  // Cancel gives null. Ok with the folder dialog dismissed also gives null. Ok with a folder
  // chosen gives options whose UserFolder is that folder with a trailing slash.
  ui_.ExpectMessage(question, MsgAnswer::Cancel);
  EXPECT_EQ(Create(current), nullptr);

  ui_.ExpectMessage(question, MsgAnswer::Ok).ChooseFolder(std::nullopt);
  EXPECT_EQ(Create(current), nullptr);

  ui_.ExpectMessage(question, MsgAnswer::Ok).ChooseFolder(user_.path().string());
  auto options = Create(current);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->options().UserFolder, user_.folder());
}

}  // namespace
}  // namespace ombra
