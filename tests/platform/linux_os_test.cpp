#include "platform/linux_os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/test_files.h"

namespace ombra {
namespace {

TEST(LinuxOs, FirstOpticalMediumInTheMountTable) {
  EXPECT_EQ(OpticalRootFromMounts("sysfs /sys sysfs rw 0 0\n"
                                  "/dev/vda / ext4 rw 0 0\n"
                                  "/dev/sr0 /media/KOVA\\040DISC iso9660 ro 0 0\n"
                                  "/dev/sr1 /media/other udf ro 0 0\n"),
            "/media/KOVA DISC/");
  EXPECT_EQ(OpticalRootFromMounts("/dev/sr1 /mnt/dvd udf ro 0 0\n"), "/mnt/dvd/");
  EXPECT_EQ(OpticalRootFromMounts("/dev/vda / ext4 rw 0 0\nbroken line\n"), std::nullopt);
}

}  // namespace
}  // namespace ombra

namespace ombra {
namespace {

// The desktop's program for .csv files, from desktop files in folders the
// test sets up through the XDG variables.
class AssociatedProgramTest : public ::testing::Test {
 protected:
  AssociatedProgramTest() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    std::filesystem::create_directories(data_.path() / "applications");
    setenv("XDG_DATA_HOME", (home_.folder() + "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", data_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home_.folder() + "none").c_str(), 1);
  }
  ~AssociatedProgramTest() override {
    for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  void Entry(const std::string& name, const std::string& text) {
    test::WriteFileBytes(data_.path() / "applications" / name, "[Desktop Entry]\n" + text);
  }

  test::TempDir home_, data_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  LinuxOs os;
};

TEST_F(AssociatedProgramTest, DefaultFirstThenAnEntryThatOpensTheType) {
  EXPECT_EQ(os.AssociatedProgram(".csv"), std::nullopt);
  Entry("viewer.desktop", "Exec=viewer %f\nMimeType=text/plain;\n");
  Entry("zcalc.desktop", "Exec=zcalc %U\nMimeType=text/x-csv;text/csv;\n");
  Entry("ycalc.desktop", "Exec=ycalc %U\nMimeType=text/csv;\nHidden=true\n");
  EXPECT_EQ(os.AssociatedProgram(".CSV"), "zcalc");
  EXPECT_EQ(os.AssociatedProgram(".fts"), std::nullopt);
  // The user's chosen default wins, even for an entry that does not list the type.
  Entry("sheet.desktop", "Exec=\"/opt/My Sheet/sheet\" %f\n");
  test::WriteFileBytes(home_.path() / "mimeapps.list",
                       "[Default Applications]\ntext/csv=gone.desktop;sheet.desktop;\n");
  EXPECT_EQ(os.AssociatedProgram(".csv"), "/opt/My Sheet/sheet");
}

}  // namespace
}  // namespace ombra

namespace ombra {
namespace {

// The login log writes the clock's time with hundredths of a second, so the
// clock must not stand still for a whole second between readings.
TEST(LinuxOs, ClockMovesInFractionsOfASecond) {
  const LinuxOs os;
  const double first = os.Now();
  double next = first;
  while (next == first) next = os.Now();
  EXPECT_LT((next - first) * 86400.0, 0.01);
}

}  // namespace
}  // namespace ombra
