#include "platform/linux_os.h"

#include <gtest/gtest.h>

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
