#pragma once
// A folder for the image reader's temporary header and bitmap files,
// removed with the object.

#include <string>

namespace ombra::cli {

class TempWorkFolder {
 public:
  TempWorkFolder();
  ~TempWorkFolder();
  TempWorkFolder(const TempWorkFolder&) = delete;
  TempWorkFolder& operator=(const TempWorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  // Why there is no folder.
  const std::string& problem() const { return problem_; }
  std::string folder() const { return path_ + "/"; }

 private:
  std::string path_;
  std::string problem_;
};

}  // namespace ombra::cli
