// libFuzzer target: any bytes as a FITS file through LoadFitsImage,
// header, data, statistics, hot-pixel filter and bitmap included.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/pixel_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ombra::fuzz::WriteInputFile(data, size, "input.fts");
  // The last byte decides the answer to the question after data errors, and
  // the one before it the pixel loops, so both ways of each are explored.
  const ombra::MsgAnswer answer = size > 0 && data[size - 1] % 2 ? ombra::MsgAnswer::Cancel : ombra::MsgAnswer::Ok;
  ombra::ForcePlainLoops(size > 1 && data[size - 2] % 2);
  ombra::FitsImage image(ombra::ImageFileEnv{ombra::fuzz::ScratchFolder(), ombra::DisplayParams{}});
  ombra::LoadFitsImage(image, path, [answer](const ombra::UserMessage&, bool) { return answer; });
  (void)image.GetHeaderView();
  return 0;
}
