/*
 * Holds what every loaded image shares, plus its temporary header file. That file is read back for
 * the header viewer and removed on destruction. Also forms image names.
 */
#include "imagefiles/graphics_file.h"

#include <cstdio>

#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {

// BitmapFile is declared before work_folder_, so it gets its copy of the folder before the string
// is moved.
GraphicsFile::GraphicsFile(std::string work_folder, std::uint8_t file_type)
    : FileType(file_type), BitmapFile(work_folder), work_folder_(std::move(work_folder)) {}

GraphicsFile::~GraphicsFile() { DeleteHeaderFile(); }

void GraphicsFile::DeleteHeaderFile() {
  if (HeaderFileMade) std::remove(HeaderFileName.c_str());
  HeaderFileMade = false;
}

HeaderView GraphicsFile::GetHeaderView() const {
  HeaderView view;
  view.caption = ImageName;
  view.text_file_name = WithoutExtension(ImageName) + ".HDR";
  if (!HeaderFileMade) return view;
  view.lines = SplitLines(ReadWholeFile(HeaderFileName).bytes);
  return view;
}

std::string WithoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ImageNameOf(const std::string& path) {
  const std::string name = NameOf(path);
  const std::string base = WithoutExtension(name);
  // With no dot, base is the whole name and the extension part is empty.
  return UpperCase(base + name.substr(base.size(), 4));
}

}  // namespace ombra
