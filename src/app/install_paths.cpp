#include "app/install_paths.h"

#include <filesystem>

#include "foundation/file_io.h"

namespace ombra {

std::string ProgramFolderFor(const std::string& executable_folder) {
  const std::filesystem::path data = std::filesystem::path(executable_folder) / ".." / "share" / "ombra";
  return WithTrailingSlash(data.lexically_normal().string());
}

std::string FallbackUserFolderFor(const std::string& home) {
  return WithTrailingSlash(home) + ".local/share/KOVA/Ombra/";
}

}  // namespace ombra
