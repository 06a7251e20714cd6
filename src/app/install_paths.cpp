/*
 * Builds installation paths as plain strings ending in '/'.
 */
#include "app/install_paths.h"

#include <filesystem>
#include <system_error>

#include "foundation/file_io.h"

namespace ombra {

std::string ProgramFolderFor(const std::string& executable_folder) {
  // lexically_normal folds the ".." without touching the disk: "/opt/x/bin" becomes
  // "/opt/x/share/ombra/".
  const std::filesystem::path data = std::filesystem::path(executable_folder) / ".." / "share" / "ombra";
  return WithTrailingSlash(data.lexically_normal().string());
}

std::string RunningProgramFolder() {
  std::error_code error;
  // Any error reading the link gives the empty result.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return WithTrailingSlash(executable.parent_path().string());
}

std::string FallbackUserFolderFor(const std::string& home) {
  return WithTrailingSlash(home) + ".local/share/KOVA/Ombra/";
}

}  // namespace ombra
