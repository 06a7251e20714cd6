/*
 * Makes one scratch folder per process on first use and writes each fuzz input into a named file
 * there; any failure aborts, since a target cannot go on without its file.
 */
#include "fuzz_input.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace ombra::fuzz {

// Memory-backed when it can be: the readers run thousands of times a second.
const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/ombra-fuzz-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern + "/";
  }();
  return folder;
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = ScratchFolder() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  // An empty input still leaves an empty file, because fwrite is skipped only for it.
  if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
  if (std::fclose(file) != 0) abort();
  return path;
}

}  // namespace ombra::fuzz
