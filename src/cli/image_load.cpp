/*
 * Provides the helpers shared by the image commands. TempWorkFolder makes a unique folder under
 * the system temporary directory when it is built and deletes that folder and its contents when it
 * is destroyed; if it cannot make the folder it keeps an error text instead of throwing.
 * LoadImageReporting runs LoadFitsImage, prints each message to stderr and records that a message
 * was printed.
 */
#include "cli/image_load.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/terminal_text.h"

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
  // mkdtemp replaces the XXXXXX in the string in place, so afterwards pattern names the folder it
  // created.
  if (mkdtemp(pattern.data()) == nullptr) {
    problem_ = "cannot make a temporary folder in " + temp.string() + ": " + std::generic_category().message(errno);
    return;
  }
  path_ = pattern;
}

TempWorkFolder::~TempWorkFolder() {
  std::error_code ignored;
  // An empty path_ means construction failed, so there is nothing to delete; the error_code keeps
  // the destructor from throwing.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

CliLoad LoadImageReporting(FitsImage& image, const std::string& path) {
  CliLoad load;
  auto messages = [&load](const UserMessage& message, bool) {
    std::cerr << "ombra-cli: " << MessageLine(message) << "\n";
    load.said = true;
    return MsgAnswer::Ok;
  };
  load.loaded = LoadFitsImage(image, path, messages);
  return load;
}

}  // namespace ombra::cli
