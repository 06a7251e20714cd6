#pragma once
// Inputs of the file-reader fuzz targets: the bytes are written to a file in
// a scratch folder of the process, as the readers take file names.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ombra::fuzz {

// The process's scratch folder, ending in '/'; readers may put their
// temporary files there too.
const std::string& ScratchFolder();

// The path of `name` in the scratch folder after writing the bytes to it.
std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& name);

}  // namespace ombra::fuzz
