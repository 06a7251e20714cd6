#include "imagefiles/graphics_file.h"

#include <algorithm>
#include <cstdio>

#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {

GraphicsFile::GraphicsFile(std::string work_folder, MessageHandler messages, std::uint8_t file_type)
    : FileType(file_type),
      BitmapFile(work_folder, messages),
      work_folder_(std::move(work_folder)),
      messages_(std::move(messages)) {}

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

void GraphicsFile::AddPixels(const std::int32_t* values, std::size_t count) {
  // A plain loop: std::minmax_element branches on every value and is several times slower.
  std::int32_t low = MinValue, high = MaxValue;
  for (std::size_t i = 0; i < count; ++i) {
    low = std::min(low, values[i]);
    high = std::max(high, values[i]);
  }
  MinValue = low;
  MaxValue = high;
  Histogram->AddValues(values, count);
}

bool GraphicsFile::AskAbortAfterErrors() {
  const UserMessage question{
      "Errors were detected while loading and processing " + ImageName + ".  " +
          "The resulting image may or may not be useable.\r\n\r\n" +
          "Press \"OK\" to attempt to generate the image, \"Cancel\" to abort.",
      "File Errors Detected!", MsgIcon::Stop, MsgButtons::OkCancel};
  return Tell(question) == MsgAnswer::Cancel;
}

std::string WithoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ImageNameOf(const std::string& path) {
  const std::string name = NameOf(path);
  const std::string base = WithoutExtension(name);
  return UpperCase(base + name.substr(base.size(), 4));
}

}  // namespace ombra
