#pragma once
// The real Os on a Linux desktop.

#include "platform/os.h"

namespace ombra {

class LinuxOs : public Os {
 public:
  double Now() const override;
  std::string LoginName() const override;
  bool DeleteFile(const std::string& path) override;
  std::optional<std::string> OpticalMediaRoot() const override;
  // The desktop's default application for the extension's MIME type
  // (mimeapps.list), else the first installed application by entry name that
  // opens it; its program is the first word of the entry's command.
  std::optional<std::string> AssociatedProgram(const std::string& extension) const override;
  ProcessStart StartProcess(const std::string& program, const std::string& argument,
                            const std::string& folder) override;
  bool IsRunning(std::int64_t process_id) override;
  bool OpenWebPage(const std::string& address) override;
};

// The mount point, ending in '/', of the first ISO 9660 or UDF file system in
// a /proc/mounts text (octal escapes such as \040 decoded).
std::optional<std::string> OpticalRootFromMounts(const std::string& mounts);

}  // namespace ombra
