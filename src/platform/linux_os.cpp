#include "platform/linux_os.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "foundation/file_io.h"

extern char** environ;

namespace ombra {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochSerial = 25569.0;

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

std::string RunAndRead(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

std::optional<std::string> OpticalRootFromMounts(const std::string& mounts) {
  std::istringstream lines(mounts);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mount_point, type;
    if (!(fields >> device >> mount_point >> type)) continue;
    if (type == "iso9660" || type == "udf") return WithTrailingSlash(DecodeMountField(mount_point));
  }
  return std::nullopt;
}

double LinuxOs::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return kUnixEpochSerial + (static_cast<double>(now) + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay;
}

std::string LinuxOs::LoginName() const {
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr) return pw->pw_name;
  return {};
}

bool LinuxOs::DeleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::optional<std::string> LinuxOs::OpticalMediaRoot() const {
  return OpticalRootFromMounts(ReadWholeFile("/proc/mounts").bytes);
}

std::optional<std::string> LinuxOs::AssociatedProgram(const std::string& extension) const {
  const std::string mime = extension == ".csv" || extension == ".CSV" ? "text/csv" : "text/plain";
  const std::string desktop = RunAndRead("xdg-mime query default " + mime + " 2>/dev/null");
  if (desktop.empty() || desktop.find('\'') != std::string::npos) return std::nullopt;
  for (const char* dir : {"/usr/share/applications/", "/usr/local/share/applications/"}) {
    const FileContents entry = ReadWholeFile(std::string(dir) + desktop);
    if (!entry.result.ok()) continue;
    std::istringstream lines(entry.bytes);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("Exec=", 0) == 0) {
        std::istringstream words(line.substr(5));
        std::string program;
        if (words >> program) return program;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> LinuxOs::StartProcess(const std::string& program, const std::string& argument,
                                                  const std::string& folder) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string program_copy = program, argument_copy = argument;
  char* argv[] = {program_copy.data(), argument_copy.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return std::nullopt;
  return static_cast<std::int64_t>(pid);
}

bool LinuxOs::IsRunning(std::int64_t process_id) {
  int status = 0;
  return ::waitpid(static_cast<pid_t>(process_id), &status, WNOHANG) == 0;
}

bool LinuxOs::OpenWebPage(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace ombra
