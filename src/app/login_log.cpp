/*
 * Formats login and logout entries as CR LF text blocks and appends them to a log file. LoginLog
 * fixes the login moment in its constructor and keeps its Julian date; WriteLogout moves the
 * moment to the new clock time and logs the difference in days. Append opens, writes and closes
 * the file for each entry and keeps the last I/O error code. Without a login record, neither write
 * method writes anything.
 */
#include "app/login_log.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>

#include "foundation/file_io.h"

namespace ombra {
namespace {

std::string TimeText(const TimeRec& t) { return TimeRecToStr(t, 2, ":", ":", ""); }

std::string NameLines(const LoginRec& login) {
  return "Name1: " + login.Name1 + "\r\nName2: " + login.Name2 + "\r\nName3: " + login.Name3 + "\r\nName4: " +
         login.Name4 + "\r\nTable: " + login.Table + "\r\n";
}

std::string DateTimeLines(const DateRec& moment) {
  return "Date: " + NumericDateStr(moment) + "\r\nTime: " + TimeText(moment.ClockTime) + "\r\n";
}

}  // namespace

std::string FolderSafeUserId(std::string user_id) {
  for (char& c : user_id) {
    if (c == '/' || c == '\0') c = '_';
  }
  // Only the first character is checked: "..x" becomes "_.x".
  if (!user_id.empty() && user_id.front() == '.') user_id.front() = '_';
  return user_id.empty() ? kNoLoginUserId : user_id;
}

std::string UserIdFor(const std::string& name1) {
  const std::size_t blank = name1.rfind(' ');
  // rfind takes the last blank, so "Mary Ann Lee" gives "MLee"; the 8-character cut comes before
  // the folder rules.
  const std::string id = blank == std::string::npos ? name1 : name1.substr(0, 1) + name1.substr(blank + 1);
  return FolderSafeUserId(id.substr(0, kUserIdChars));
}

std::string LogFilePath(const std::string& log_file, const std::string& user_folder) {
  // Any '/' counts, even in a relative name such as "logs/a.log", which is then used as it stands.
  return log_file.find('/') == std::string::npos ? user_folder + log_file : log_file;
}

std::string LoginEntry(const std::string& application, const DateRec& moment, const LoginRec& login) {
  return "Login: " + application + "\r\n" + DateTimeLines(moment) + NameLines(login) + "EndLogin: " + application +
         "\r\n";
}

std::string LogoutEntry(const std::string& application, const DateRec& moment, long double elapsed_days,
                        const LoginRec& login) {
  TimeRec elapsed;
  // Whole days are returned and the remaining fraction goes into elapsed, so 1.5 days gives
  // "1Days, " followed by the half-day time.
  const std::int32_t days = DayFractionToTimeRec(elapsed_days, elapsed);
  const std::string day_text = days != 0 ? std::to_string(days) + "Days, " : "";
  return "Logout: " + application + "\r\n" + DateTimeLines(moment) + NameLines(login) + "Elapsed Time: " +
         day_text + TimeText(elapsed) + "\r\nEndLogout: " + application + "\r\n";
}

LoginLog::LoginLog(std::string application, std::string file_name, const LoginRec* login, double now)
    : application_(std::move(application)), file_name_(std::move(file_name)), login_(login) {
  // Sets the login moment once; its Julian date becomes the starting point for the elapsed time.
  SetZone(moment_, 0, now);
  login_julian_date_ = JulianDate(moment_);
}

bool LoginLog::Append(const std::string& entry) {
  // With no file name nothing is logged, and io_result_ is left unchanged.
  if (file_name_.empty()) return false;
  // Appending creates a missing file.
  std::FILE* file = std::fopen(file_name_.c_str(), "ab");
  if (file == nullptr) {
    io_result_ = IOResultFromErrno(errno);
    return false;
  }
  const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
  // errno is saved right after fwrite, before fclose can change it; a short write reports this
  // error, otherwise the error from fclose is reported.
  const int write_error = errno;
  if (std::fclose(file) != 0 || !written) {
    io_result_ = IOResultFromErrno(written ? errno : write_error);
    return false;
  }
  // A successful append clears any earlier error code.
  io_result_ = 0;
  return true;
}

void LoginLog::WriteLogin() {
  if (login_ != nullptr && Append(LoginEntry(application_, moment_, *login_))) login_written_ = true;
}

void LoginLog::WriteLogout(double now) {
  SetNow(moment_, now);
  // A clock set back during the session gives no negative time.
  const long double elapsed = std::max(0.0L, JulianDate(moment_) - login_julian_date_);
  if (login_ != nullptr && Append(LogoutEntry(application_, moment_, elapsed, *login_))) logout_written_ = true;
}

}  // namespace ombra
