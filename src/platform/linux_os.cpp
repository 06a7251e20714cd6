/*
 * Implements Os on Linux with POSIX calls and small text parsers. The clock becomes a serial day
 * count in local time, and optical media are found in /proc/mounts. The spreadsheet program is
 * looked up in mimeapps.list files, then in desktop entries, across the XDG folders. StartProcess
 * launches with posix_spawnp, changing folder first when asked, and maps spawn errors to the
 * launch-message codes; IsRunning polls without blocking. File reads are capped in size, and
 * unreadable files are skipped rather than reported.
 */
#include "platform/linux_os.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <vector>

#include "foundation/file_io.h"
#include "platform/desktop_entries.h"

// The current environment, passed unchanged to spawned programs.
extern char** environ;

namespace ombra {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochSerial = 25569.0;

// /proc/mounts writes blanks and other special characters as a backslash and three octal digits,
// so "my\040disk" decodes to "my disk". Any short or non-octal escape is copied as it is.
std::string DecodeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string octal = field.substr(i + 1, 3);
      if (octal.find_first_not_of("01234567") == std::string::npos) {
        out.push_back(static_cast<char>(std::stoi(octal, nullptr, 8)));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

constexpr int kInvalidFolderCode = 267;

std::string EnvironmentValue(const char* name, const std::string& fallback = {}) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so the fallback applies.
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// The folders of a colon-separated search path, each ending in '/'.
std::vector<std::string> SearchPath(const std::string& path) {
  std::vector<std::string> folders;
  std::size_t start = 0;
  // Empty entries from "::" or a trailing ':' are dropped.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    if (end > start) folders.push_back(WithTrailingSlash(path.substr(start, end - start)));
    start = end + 1;
  }
  return folders;
}

// A start failure in the codes the launch messages explain.
int StartErrorCode(int error_number) {
  switch (error_number) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 11;
    // Adding 1000 keeps other errors apart from the fixed codes above.
    default: return 1000 + error_number;
  }
}

}  // namespace

std::optional<std::string> OpticalRootFromMounts(const std::string& mounts) {
  std::istringstream lines(mounts);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mount_point, type;
    // Lines with fewer than three fields are skipped.
    if (!(fields >> device >> mount_point >> type)) continue;
    // The first optical file system in mount order wins.
    if (type == "iso9660" || type == "udf") return WithTrailingSlash(DecodeMountField(mount_point));
  }
  return std::nullopt;
}

double LinuxOs::Now() const {
  // The log's times show hundredths of a second: keep the clock's fraction.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // tm_gmtoff shifts UTC seconds to local time, so the fraction is the local time of day: noon UTC
  // at offset +3600 gives a fraction of 13/24.
  const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(local.tm_gmtoff) + now.tv_nsec * 1e-9;
  return kUnixEpochSerial + seconds / kSecondsPerDay;
}

std::string LinuxOs::LoginName() const {
  // A user with no passwd entry gets an empty name.
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr) return pw->pw_name;
  return {};
}

// std::remove returns 0 only on success.
bool LinuxOs::DeleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::optional<std::string> LinuxOs::OpticalMediaRoot() const {
  return OpticalRootFromMounts(ReadWholeFile("/proc/mounts").bytes);
}

std::optional<std::string> LinuxOs::AssociatedProgram(const std::string& extension) const {
  const std::optional<std::string> mime = SpreadsheetMimeType(extension);
  if (!mime) return std::nullopt;
  const std::string home = EnvironmentValue("HOME");
  // With HOME unset and no variable, these folders become empty and are left out below.
  const std::string config_home = EnvironmentValue("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config");
  const std::string data_home = EnvironmentValue("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
  std::vector<std::string> application_folders;
  // The user's folder comes before the system ones, so the user's entry of a given name is found
  // first.
  if (!data_home.empty()) application_folders.push_back(data_home + "/applications/");
  for (const std::string& folder : SearchPath(EnvironmentValue("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))) {
    application_folders.push_back(folder + "applications/");
  }
  // The first readable file of that name decides, even when it is hidden or has no Exec, so a
  // user's entry can mask a system one.
  const auto program_of = [&](const std::string& desktop_name) -> std::optional<std::string> {
    for (const std::string& folder : application_folders) {
      const FileContents read = ReadWholeFile(folder + desktop_name, kMaxDesktopFileBytes);
      if (!read.result.ok()) continue;
      const std::optional<DesktopEntry> entry = ParseDesktopEntry(read.bytes);
      return entry ? std::optional<std::string>(entry->program) : std::nullopt;
    }
    return std::nullopt;
  };

  // The user's and the system's chosen defaults first.
  std::vector<std::string> mimeapps_lists;
  if (!config_home.empty()) mimeapps_lists.push_back(config_home + "/mimeapps.list");
  for (const std::string& folder : SearchPath(EnvironmentValue("XDG_CONFIG_DIRS", "/etc/xdg"))) {
    mimeapps_lists.push_back(folder + "mimeapps.list");
  }
  // mimeapps.list files inside the applications folders are read last.
  for (const std::string& folder : application_folders) mimeapps_lists.push_back(folder + "mimeapps.list");
  // The first default whose entry resolves to a program wins; unresolved names fall through to the
  // next name, then the next list.
  for (const std::string& list : mimeapps_lists) {
    const FileContents read = ReadWholeFile(list, kMaxDesktopFileBytes);
    if (!read.result.ok()) continue;
    for (const std::string& desktop_name : DefaultApplications(read.bytes, *mime)) {
      if (std::optional<std::string> program = program_of(desktop_name)) return program;
    }
  }
  // Else the first installed application, by entry name, that says it opens the type.
  for (const std::string& folder : application_folders) {
    std::vector<std::string> names;
    // With the error_code form, a missing folder yields no items instead of throwing.
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
      if (item.path().extension() == ".desktop") names.push_back(item.path().filename().string());
    }
    // Sorted because directory order is unspecified; the choice is then the same on every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const FileContents read = ReadWholeFile(folder + name, kMaxDesktopFileBytes);
      if (!read.result.ok()) continue;
      const std::optional<DesktopEntry> entry = ParseDesktopEntry(read.bytes);
      // The MIME type must match exactly, such as "text/csv"; parent or alias types are not
      // considered.
      if (entry && std::find(entry->mime_types.begin(), entry->mime_types.end(), *mime) != entry->mime_types.end()) {
        return entry->program;
      }
    }
  }
  return std::nullopt;
}

ProcessStart LinuxOs::StartProcess(const std::string& program, const std::string& argument,
                                   const std::string& folder) {
  // Checked first so a missing folder gets its own code rather than a spawn failure.
  if (!folder.empty() && !FolderExists(folder)) return {std::nullopt, kInvalidFolderCode};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  // Only the child changes folder before it runs the program; the caller's folder stays.
  if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Copied because the argument arrays need non-const char pointers; the program as given becomes
  // argv[0].
  std::string program_copy = program, argument_copy = argument;
  char* with_argument[] = {program_copy.data(), argument_copy.data(), nullptr};
  char* without_argument[] = {program_copy.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH when the program name has no '/'.
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr,
                                argument.empty() ? without_argument : with_argument, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number directly instead of setting errno.
  if (rc != 0) return {std::nullopt, StartErrorCode(rc)};
  return {static_cast<std::int64_t>(pid), 0};
}

bool LinuxOs::IsRunning(std::int64_t process_id) {
  int status = 0;
  // WNOHANG returns 0 while the child still runs. Once it has exited, this call reaps it, so later
  // calls report not running; an id that is not our child gives -1, also not running.
  return ::waitpid(static_cast<pid_t>(process_id), &status, WNOHANG) == 0;
}

bool LinuxOs::OpenWebPage(const std::string& address) {
  // Qt hands the address to the desktop's handler; the result only says whether that handoff
  // succeeded.
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace ombra
