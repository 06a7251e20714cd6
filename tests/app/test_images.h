#pragma once
// Images for the loaded-image tests, made without files, and a reader that
// counts what it is asked to read.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/loaded_images.h"

namespace ombra::test {

// The image a file named like LExxx040608t0512.fts (any folder) gives: its
// ImageName, the time of its name, and the header's date and time texts
// ("2004/06/08", "05:12:30", each padded to 18).
std::unique_ptr<FitsImage> MakeImage(const std::string& path);

class CountingReader {
 public:
  // The reader; files whose name is in `unreadable` fail.
  ImageReader Reader();
  std::vector<std::string> paths_read;
  std::set<std::string> unreadable;
};

}  // namespace ombra::test
