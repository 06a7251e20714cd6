// libFuzzer target: any bytes as an image list file through ReadImageList
// and the search for each line's directory line. A list read has lines, and
// every line found is one of the directory's.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/image_list_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> directory_lines = {"2004/06/08    05:12 UT", "2004/06/08    05:13 UT *",
                                                           "2004/06/08    07:35 UT"};
  const ombra::ImageListContents list =
      ombra::ReadImageList(ombra::fuzz::WriteInputFile(data, size, "VENUS_TRNSIT_IMAGES.LST"));
  if (!list.failure && list.lines.empty()) abort();
  for (int line : ombra::ImageListDirectoryLines(list.lines, directory_lines)) {
    if (line < 0 || line >= static_cast<int>(directory_lines.size())) abort();
  }
  return 0;
}
