// libFuzzer target: any bytes as a FITS file through LoadFitsImage,
// header, data, statistics, hot-pixel filter and bitmap included.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "imagefiles/fits_image.h"
#include "imagefiles/pixel_scan.h"

namespace {

// One scratch folder per process for the input file and the reader's temporary files.
const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/ombra-fuzz-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WorkFolder() + "input.fts";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  // The last byte decides the answer to the question after data errors, and
  // the one before it the pixel loops, so both ways of each are explored.
  const ombra::MsgAnswer answer = size > 0 && data[size - 1] % 2 ? ombra::MsgAnswer::Cancel : ombra::MsgAnswer::Ok;
  ombra::ForcePlainLoops(size > 1 && data[size - 2] % 2);
  ombra::FitsImage image(ombra::ImageFileEnv{WorkFolder(), ombra::DisplayParams{}});
  ombra::LoadFitsImage(image, path, [answer](const ombra::UserMessage&, bool) { return answer; });
  (void)image.GetHeaderView();
  return 0;
}
