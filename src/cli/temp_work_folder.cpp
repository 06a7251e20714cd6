/*
 * Makes a uniquely named temporary folder on construction and deletes it, with all its contents,
 * on destruction; any failure leaves path_ empty and a message in problem_, so callers check ok()
 * first.
 */
#include "cli/temp_work_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ombra::cli {

TempWorkFolder::TempWorkFolder() {
  // TMPDIR may name a folder that is missing or not writable: said, not thrown.
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) {
    const char* named = std::getenv("TMPDIR");
    problem_ = "cannot use the temporary folder" + (named != nullptr ? " " + std::string(named) : "") + ": " +
               error.message();
    return;
  }
  std::string pattern = (temp / "ombra-fits-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX of pattern in place, so on success pattern holds the new
  // folder's path.
  if (mkdtemp(pattern.data()) == nullptr) {
    problem_ = "cannot make a temporary folder in " + temp.string() + ": " + std::generic_category().message(errno);
    return;
  }
  path_ = pattern;
}

TempWorkFolder::~TempWorkFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace ombra::cli
