#pragma once
// What the image commands share: a temporary work folder for the reader's
// header and bitmap files, and loading an image as the program does with
// its messages on stderr.

#include <string>

#include "imagefiles/fits_image.h"

namespace ombra::cli {

// A folder for the reader's temporary header and bitmap, removed afterwards.
class TempWorkFolder {
 public:
  TempWorkFolder();
  ~TempWorkFolder();
  TempWorkFolder(const TempWorkFolder&) = delete;
  TempWorkFolder& operator=(const TempWorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& problem() const { return problem_; }
  std::string folder() const { return path_ + "/"; }

 private:
  std::string path_;
  std::string problem_;
};

struct CliLoad {
  bool loaded = false;  // the image can be used
  bool said = false;    // a message went to stderr
};

// Loads `path` into `image` with LoadFitsImage. Each message goes to stderr
// on one line as "ombra-cli: <caption> <text>"; the question after data
// errors is answered OK, so the image is still rendered, as the program offers.
CliLoad LoadImageReporting(FitsImage& image, const std::string& path);

}  // namespace ombra::cli
