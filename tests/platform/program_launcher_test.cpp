// The launcher with the real Os and a stand-in spreadsheet: a small script
// that writes down its arguments and folder, then runs until the test
// releases it.

#include "platform/program_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/linux_os.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// Waits for a condition the stand-in program brings about.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class ProgramLauncherTest : public ::testing::Test {
 protected:
  ProgramLauncherTest() {
    std::filesystem::create_directories(work.path() / "my data");
    program = work.folder() + "sheet";
    test::WriteFileBytes(program,
                         "#!/bin/sh\n"
                         "printf '%s\\n' \"$#\" \"$1\" \"$PWD\" > started.tmp && mv started.tmp started\n"
                         "while [ ! -e release ]; do sleep 0.01; done\n"
                         "rm -f release\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }

  std::filesystem::path Folder() const { return work.path() / "my data"; }
  bool HasStarted() const { return std::filesystem::exists(Folder() / "started"); }

  test::TempDir work;
  std::string program;
  LinuxOs os;
  ProgramLauncher launcher{os};
};

TEST_F(ProgramLauncherTest, SecondLaunchWaitsUntilTheFirstHasEnded) {
  const std::string folder = Folder().string() + "/";
  launcher.Execute(program, "Ephem BL Data.CSV", folder);
  ASSERT_TRUE(launcher.Started());
  ASSERT_TRUE(WaitFor([&] { return HasStarted(); }));
  // One argument, blanks and all, and the file's folder as the current folder.
  EXPECT_EQ(test::ReadFileBytes(Folder() / "started"), "1\nEphem BL Data.CSV\n" + Folder().string() + "\n");
  EXPECT_TRUE(launcher.IsRunning(program));

  // While it runs, the same program is not started again.
  std::filesystem::remove(Folder() / "started");
  launcher.Execute(program, "other.csv", folder);
  EXPECT_EQ(launcher.ModuleName(), program);
  test::WriteFileBytes(Folder() / "release", "");
  ASSERT_TRUE(WaitFor([&] { return !launcher.IsRunning(program); }));
  EXPECT_EQ(launcher.ModuleName(), "") << "an ended program is forgotten";
  EXPECT_FALSE(std::filesystem::exists(Folder() / "started")) << "the refused launch never ran";

  // Once it has ended it starts again; without an argument it gets none.
  launcher.Execute(program, "", folder);
  EXPECT_TRUE(launcher.Started());
  ASSERT_TRUE(WaitFor([&] { return HasStarted(); }));
  EXPECT_EQ(test::ReadFileBytes(Folder() / "started"), "0\n\n" + Folder().string() + "\n");
  // Asking about another program forgets this one, which goes on running.
  EXPECT_FALSE(launcher.IsRunning(program + " "));
  EXPECT_FALSE(launcher.IsRunning(program));
  test::WriteFileBytes(Folder() / "release", "");
  ASSERT_TRUE(WaitFor([&] { return !std::filesystem::exists(Folder() / "release"); }));
}

TEST_F(ProgramLauncherTest, FailedStartsGiveTheirCodes) {
  struct Case {
    std::string program, folder;
    int code;
  } cases[] = {
      {work.folder() + "no-such-program", Folder().string(), 2},
      {program, work.folder() + "no such folder/", 267},
      {Folder().string(), work.folder(), 5},  // a folder is not a program
  };
  for (const Case& c : cases) {
    launcher.Execute(c.program, "x.csv", c.folder);
    EXPECT_FALSE(launcher.Started()) << c.program;
    EXPECT_EQ(launcher.LastError(), c.code) << c.program;
    EXPECT_FALSE(launcher.IsRunning(c.program));
  }
}

TEST(LaunchMessages, CodesAreExplained) {
  EXPECT_EQ(NoAssociatedProgramMessage("Ephem_BL_Data.CSV", 31),
            (UserMessage{"Unable to obtain associated processor for \r\nEphem_BL_Data.CSV\r\n\r\nCode = 31 - No "
                         "Association for Specified File Type",
                         "Cannot Run Spreadsheet!", MsgIcon::Warning, MsgButtons::Ok}));
  EXPECT_EQ(CannotExecuteMessage("gnumeric", 267).text,
            "Unable to Execute gnumeric\r\n\r\nCode = 267 - Directory Name is Invalid");
  EXPECT_EQ(CannotExecuteMessage("gnumeric", 1022).text, "Unable to Execute gnumeric\r\n\r\nCode = 1022");
}

}  // namespace
}  // namespace ombra
