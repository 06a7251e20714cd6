#pragma once
// Operating-system services behind a seam, so tests can fix the clock and
// make every call fail. LinuxOs is the real one; ScriptedOs serves tests.

#include <cstdint>
#include <optional>
#include <string>

namespace ombra {

// The outcome of starting a process: its id, or the reason it did not start
// in the codes the launch messages explain: 2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 8 not enough memory, 11 not
// a program, 267 the folder is not one; any other failure 1000 + the
// system's error number.
struct ProcessStart {
  std::optional<std::int64_t> process_id;
  int error_code = 0;
};

class Os {
 public:
  virtual ~Os() = default;

  // Local date and time now, as a serial date-time value (days since
  // 1899-12-30 00:00, fraction = time of day).
  virtual double Now() const = 0;
  virtual std::string LoginName() const = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  // Root folder (ending in '/') of the first mounted optical medium.
  virtual std::optional<std::string> OpticalMediaRoot() const = 0;
  // The program the desktop associates with files of this extension (".csv").
  virtual std::optional<std::string> AssociatedProgram(const std::string& extension) const = 0;
  // Starts `program` with `argument` as its one argument (none when empty)
  // and `folder` as its current folder.
  virtual ProcessStart StartProcess(const std::string& program, const std::string& argument,
                                    const std::string& folder) = 0;
  virtual bool IsRunning(std::int64_t process_id) = 0;
  virtual bool OpenWebPage(const std::string& address) = 0;
};

}  // namespace ombra
