// The installation's options tool: the default file in demonstration mode,
// and the instructor's switch between login and demonstration that keeps
// the other settings.

#include <gtest/gtest.h>

#include <cstdlib>

#include "config/options.h"
#include "support/test_files.h"

namespace ombra {
namespace {

int RunTool(const std::string& arguments) {
  const std::string command = std::string(OMBRA_BIN_DIR) + "/ombra-installopts " + arguments + " 2>/dev/null";
  return std::system(command.c_str());
}

Options ReadBack(const std::string& folder) {
  OptionsFile file("TRANSOPTS.INI", "1.100");
  EXPECT_TRUE(file.Read(folder + "TRANSOPTS.INI").ok);
  return file.options();
}

TEST(InstallOptions, DemonstrationByDefaultThenTheInstructorsSwitch) {
  test::TempDir dir;
  ASSERT_EQ(RunTool(dir.folder()), 0);
  EXPECT_FALSE(ReadBack(dir.folder()).LoginRequired);
  EXPECT_EQ(ReadBack(dir.folder()).OnHelpFile, "TranOnHlp.txt");

  // The switch keeps what the instructor set before, and the previous file as the backup.
  OptionsFile edited("TRANSOPTS.INI", "1.100");
  ASSERT_TRUE(edited.Read(dir.folder() + "TRANSOPTS.INI").ok);
  edited.options().LabTableNumber = "T3";
  ASSERT_TRUE(edited.Write(dir.folder()).ok);
  ASSERT_EQ(RunTool("--login " + dir.folder()), 0);
  EXPECT_TRUE(ReadBack(dir.folder()).LoginRequired);
  EXPECT_EQ(ReadBack(dir.folder()).LabTableNumber, "T3");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "TRANSOPTS.BAK"));

  // The build's default run leaves an existing file alone.
  ASSERT_EQ(RunTool(dir.folder()), 0);
  EXPECT_TRUE(ReadBack(dir.folder()).LoginRequired);
  ASSERT_EQ(RunTool("--demo " + dir.folder()), 0);
  EXPECT_FALSE(ReadBack(dir.folder()).LoginRequired);

  EXPECT_NE(RunTool("--on " + dir.folder()), 0);
  EXPECT_NE(RunTool("--login " + dir.folder() + "missing/"), 0);
}

}  // namespace
}  // namespace ombra
