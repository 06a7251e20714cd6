// libFuzzer target: any bytes as the options file through OptionsFile::Read.
// A file that is read must give back a whole file image.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/options.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ombra::fuzz::WriteInputFile(data, size, "TRANSOPTS.INI");
  ombra::OptionsFile options("TRANSOPTS.INI", "1.100");
  const ombra::OptionsFileResult result = options.Read(path);
  if (result.ok == result.message.has_value()) abort();  // a failure says why, unless the file is missing
  if (result.ok && options.Serialize().size() != ombra::kOptionsFileSize) abort();
  return 0;
}
