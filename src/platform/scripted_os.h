#pragma once
// An Os for tests: a fixed clock, a settable login name, optical medium and
// associated program, and a record of the processes and pages it was asked
// to start. File deletion is real (tests work in temporary folders).

#include <string>
#include <vector>

#include "platform/os.h"

namespace ombra {

class ScriptedOs : public Os {
 public:
  // 2004-06-08 10:30:00 local time: a fixed, known instant.
  static constexpr double kDefaultNow = 38146.4375;

  double now = kDefaultNow;
  std::string login_name = "student";
  std::optional<std::string> optical_root;
  std::optional<std::string> associated_program;
  bool process_starts = true;
  int start_error = 2;  // the error code when processes do not start
  bool process_running = false;
  std::vector<std::string> started;  // "program argument @ folder"
  bool web_pages_open = true;
  std::vector<std::string> web_pages;  // every page asked for, opened or not

  double Now() const override { return now; }
  std::string LoginName() const override { return login_name; }
  bool DeleteFile(const std::string& path) override;
  std::optional<std::string> OpticalMediaRoot() const override { return optical_root; }
  std::optional<std::string> AssociatedProgram(const std::string&) const override { return associated_program; }
  ProcessStart StartProcess(const std::string& program, const std::string& argument,
                            const std::string& folder) override;
  bool IsRunning(std::int64_t) override { return process_running; }
  bool OpenWebPage(const std::string& address) override;
};

}  // namespace ombra
