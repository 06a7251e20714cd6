#pragma once
// The login: the user id made from the first name, and the log file that
// receives one entry when an exercise starts and one when the program
// closes (8-bit text, CR LF, appended; shared by every login of the folder).

#include <cstdint>
#include <string>

#include "app/login_rec.h"
#include "astro/date_time.h"

namespace ombra {

inline constexpr std::size_t kNameChars = 40;
inline constexpr std::size_t kTableChars = 4;
inline constexpr std::size_t kUserIdChars = 8;
inline constexpr const char* kNoLoginName = "*** Student Did Not Log In Properly ***";
inline constexpr const char* kNoLoginUserId = "NOLOG";

// The user id of a first name: with a blank, its first character and the
// text after its last blank ("Jane Smith" -> "JSmith"); without, the name;
// both cut to 8 characters. The id names a folder, so '/' and NUL become
// '_', as does a leading '.' (no ".." or hidden folder); an empty id is NOLOG.
std::string UserIdFor(const std::string& name1);
// The same folder rules applied to an id already made.
std::string FolderSafeUserId(std::string user_id);

// The log file: `log_file` itself when it names a folder, else in `user_folder`.
std::string LogFilePath(const std::string& log_file, const std::string& user_folder);

// The nine lines of a login entry and the ten of a logout entry, CR LF each.
// `moment` is the clock time of the entry; `elapsed_days` the time since the login.
std::string LoginEntry(const std::string& application, const DateRec& moment, const LoginRec& login);
std::string LogoutEntry(const std::string& application, const DateRec& moment, long double elapsed_days,
                        const LoginRec& login);

// One login's log: made at the start of an exercise, it writes the login
// entry; the last one made writes the logout entry at closing. A log file
// that cannot be opened or created is skipped without a word.
class LoginLog {
 public:
  // `now`: the computer's clock as a serial date-time value.
  LoginLog(std::string application, std::string file_name, const LoginRec* login, double now);

  void WriteLogin();
  void WriteLogout(double now);

  bool LoginWritten() const { return login_written_; }
  bool LogoutWritten() const { return logout_written_; }
  std::int32_t IoResult() const { return io_result_; }

 private:
  bool Append(const std::string& entry);

  bool login_written_ = false;
  bool logout_written_ = false;
  std::int32_t io_result_ = 0;
  DateRec moment_;
  long double login_julian_date_ = 0;
  std::string application_;
  std::string file_name_;
  const LoginRec* login_;
};

}  // namespace ombra
