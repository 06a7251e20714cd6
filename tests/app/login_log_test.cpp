// The user id made from the first name, and the login log's entries as they
// reach the file.

#include "app/login_log.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace ombra {
namespace {

// 2004-06-08 as a serial day, and a time of day in seconds.
constexpr double kJune8 = 38146;
// The time of day is turned into a fraction of the serial day; 43200 s adds 0.5.
double At(double day, double seconds) { return day + seconds / 86400; }

// The id is the first letter plus the last word, cut to eight characters; one word alone gives its
// first eight. "Jane " has an empty last word, so only "J" is left. A '/' or NUL becomes '_', a
// leading '.' becomes '_', and an empty name gives "NOLOG".
TEST(UserId, FromTheFirstName) {
  struct Case {
    const char* name1;
    const char* user_id;
  };
  for (const Case& c : {Case{"Jane Smith", "JSmith"}, Case{"Mary Ann Van Dyke", "MDyke"}, Case{"Christopher", "Christop"},
                        Case{"Jane Smithsonian", "JSmithso"}, Case{"Jane ", "J"}, Case{"Instructor", "Instruct"},
                        // A folder name: no '/', no climbing out, nothing hidden, never empty.
                        Case{"a/b", "a_b"}, Case{"x ../..", "x.._.."}, Case{"..", "_."}, Case{".hidden", "_hidden"},
                        Case{"J ..", "J.."}, Case{"", "NOLOG"}}) {
    EXPECT_EQ(UserIdFor(c.name1), c.user_id) << c.name1;
  }
  EXPECT_EQ(UserIdFor(std::string("a\0b", 3)), "a_b");
}

// A bare file name is joined to the user folder; a path that names a folder is kept as it stands.
TEST(LogFilePath, InTheUserFolderUnlessItNamesOne) {
  EXPECT_EQ(LogFilePath("KOVALOG.LOG", "/home/u/"), "/home/u/KOVALOG.LOG");
  EXPECT_EQ(LogFilePath("/var/log/kova/LAB.LOG", "/home/u/"), "/var/log/kova/LAB.LOG");
}

class LoginLogTest : public ::testing::Test {
 protected:
  LoginLogTest() {
    jane_.Name1 = "Jane Smith";
    jane_.Table = "7";
    jane_.UserId = "JSmith";
  }
  std::string Log() const { return test::ReadFileBytes(path_); }

  test::TempDir dir_;
  std::string path_ = dir_.folder() + "KOVALOG.LOG";
  LoginRec jane_;
  // This is the exact login entry expected. Lines end in CRLF, the date is month-day-year, and the
  // time is given to hundredths of a second.
  const std::string login_ =
      "Login: Ombra\r\nDate: 06-08-2004\r\nTime: 14:05:09.27\r\nName1: Jane Smith\r\nName2: \r\nName3: \r\n"
      "Name4: \r\nTable: 7\r\nEndLogin: Ombra\r\n";
};

// The '|' in each case splits the expected text: the date and time come before the names, the
// elapsed time after them. Over a day, elapsed time gains a "1Days," part; under a day, the hour
// is padded to two columns. Name2 changes after login, so the logout entry must show the record as
// it is at logout.
TEST_F(LoginLogTest, LoginAndLogoutEntries) {
  struct Case {
    double logout;
    const char* lines;  // date, time and elapsed time of the logout
  };
  const double login = At(kJune8, 14 * 3600 + 5 * 60 + 9.27);
  for (const Case& c : {Case{login + (26 * 3600 + 3 * 60 + 4.5) / 86400,
                             "Date: 06-09-2004\r\nTime: 16:08:13.77\r\n|Elapsed Time: 1Days,  2:03:04.50\r\n"},
                        Case{login + 59 * 60 / 86400.0,
                             "Date: 06-08-2004\r\nTime: 15:04:09.27\r\n|Elapsed Time:  0:59:00.00\r\n"}}) {
    // The log file is removed so each case starts from an empty file.
    std::filesystem::remove(path_);
    LoginLog log("Ombra", path_, &jane_, login);
    log.WriteLogin();
    EXPECT_TRUE(log.LoginWritten());
    EXPECT_EQ(Log(), login_);
    jane_.Name2 = "Raj Patel";  // the record's contents at logout
    log.WriteLogout(c.logout);
    EXPECT_TRUE(log.LogoutWritten());
    const std::string lines = c.lines;
    const std::size_t bar = lines.find('|');
    EXPECT_EQ(Log(), login_ + "Logout: Ombra\r\n" + lines.substr(0, bar) +
                         "Name1: Jane Smith\r\nName2: Raj Patel\r\nName3: \r\nName4: \r\nTable: 7\r\n" +
                         lines.substr(bar + 1) + "EndLogout: Ombra\r\n");
    jane_.Name2.clear();
  }
}

// Earlier file contents are kept and both entries follow them in order. The title is written as
// given, leading blank included, and hour 9 is padded to " 9". The rfind at position 0 checks that
// the log begins with that text.
TEST_F(LoginLogTest, EntriesAppendAndHoursTakeTwoColumns) {
  test::WriteFileBytes(path_, "earlier\r\n");
  LoginLog(" Ombra", path_, &jane_, At(kJune8, 9 * 3600 + 5 * 60 + 9.27)).WriteLogin();
  LoginLog("Ombra", path_, &jane_, At(kJune8, 14 * 3600 + 5 * 60 + 9.27)).WriteLogin();
  const std::string log = Log();
  EXPECT_EQ(log.rfind("earlier\r\nLogin:  Ombra\r\nDate: 06-08-2004\r\nTime:  9:05:09.27\r\n", 0), 0u);
  EXPECT_EQ(log.substr(log.size() - login_.size()), login_);
}

// Writing to a folder that does not exist records nothing and leaves a non-zero IoResult, without
// failing the test. An empty log path or a null record writes nothing, and the file is never
// created.
TEST_F(LoginLogTest, UnwritableOrUnnamedLogIsSkippedSilently) {
  LoginLog nowhere("Ombra", dir_.folder() + "no such folder/KOVALOG.LOG", &jane_, kJune8);
  nowhere.WriteLogin();
  nowhere.WriteLogout(kJune8 + 1);
  EXPECT_FALSE(nowhere.LoginWritten());
  EXPECT_FALSE(nowhere.LogoutWritten());
  EXPECT_NE(nowhere.IoResult(), 0);

  LoginLog unnamed("Ombra", "", &jane_, kJune8);
  unnamed.WriteLogin();
  LoginLog no_record("Ombra", path_, nullptr, kJune8);
  no_record.WriteLogin();
  EXPECT_FALSE(unnamed.LoginWritten() || no_record.LoginWritten());
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// A logout half an hour before the login gives an elapsed time of zero, not a negative one.
TEST_F(LoginLogTest, ClockSetBackGivesNoNegativeTime) {
  LoginLog log("Ombra", path_, &jane_, At(kJune8, 3600));
  log.WriteLogout(At(kJune8, 1800));
  EXPECT_NE(Log().find("Elapsed Time:  0:00:00.00\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ombra
