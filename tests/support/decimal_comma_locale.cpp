// Runs a test program under a decimal-comma locale, as the Qt program runs
// when the user's locale is German: QApplication takes the user's locale for
// the C library, and the number texts of the core must not follow it.
// Without the locale installed the tests are skipped, unless
// OMBRA_REQUIRE_LOCALE=1 (as CTest sets it): then they fail.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

class DecimalCommaLocale : public ::testing::Environment {
 public:
  void SetUp() override {
    const bool found = std::setlocale(LC_ALL, kLocale) != nullptr;
    if (found && std::strcmp(std::localeconv()->decimal_point, ",") == 0) return;
    const char* required = std::getenv("OMBRA_REQUIRE_LOCALE");
    if (required != nullptr && std::strcmp(required, "1") == 0) {
      FAIL() << "locale " << kLocale << (found ? " has no decimal comma" : " is not installed")
             << " (scripts/setup generates it)";
    }
    GTEST_SKIP() << "locale " << kLocale << " is not installed; the decimal-comma tests need it";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

[[maybe_unused]] const ::testing::Environment* const kDecimalCommaLocale =
    ::testing::AddGlobalTestEnvironment(new DecimalCommaLocale);

}  // namespace
