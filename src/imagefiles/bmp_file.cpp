/*
 * Writes an 8-bit palette BMP as a temporary file in the work folder, named after the source
 * image. Open fills the file header and the info block (the 40-byte header followed by the palette
 * that SetPalette copies in), then writes the file header. WriteInfo writes the info block, and
 * WriteRow appends pixel rows only after that has succeeded. Finish checks that height times row
 * size bytes arrived and flushes them. RewritePalette can then overwrite the info block of a
 * complete file, and the destructor removes the file.
 */
#include "imagefiles/bmp_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/file_io.h"

namespace ombra {
namespace {

// PutLE writes the low byte first, so the file begins with B then M.
constexpr std::uint16_t kSignature = 19778;  // "BM"
constexpr std::int32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPaletteEntries = 256;

void PutLE(std::uint8_t* at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

UserMessage BmpFileError(const std::string& what, const std::string& file_name, int io_result) {
  return {what + "\r\n\r\nFile Name: " + file_name + "\r\nIOResult = " + std::to_string(io_result),
          "BMP File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

// The source's name without folder, its first "." and the 3 characters after it.
std::string BitmapBaseName(const std::string& source_file_name) {
  // "M31.FIT" becomes "M31"; on a shorter name the erase stops at the end of the name.
  std::string name = NameOf(source_file_name);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot, 4);
  return name;
}

}  // namespace

BmpFile::BmpFile(std::string work_folder) : work_folder_(std::move(work_folder)) {}

BmpFile::~BmpFile() {
  // The file is closed first so it is no longer held open when it is removed.
  Close();
  Delete();
}

void BmpFile::Close() { bmp_file_.reset(); }

void BmpFile::Delete() {
  if (!temp_file_name_.empty()) std::remove(temp_file_name_.c_str());
}

BmpFileResult BmpFile::Open(const std::string& source_file_name, std::int32_t width, std::int32_t height) {
  Close();
  temp_file_name_ = work_folder_ + BitmapBaseName(source_file_name) + ".BMP";
  row_size_ = RowSizeOf(width);
  image_bytes_ = static_cast<std::int64_t>(height) * row_size_;
  bytes_written_ = 0;
  write_error_ = 0;
  header_written_ = info_written_ = complete_ = false;

  file_header_block_.fill(0);
  PutLE(&file_header_block_[0], kSignature, 2);
  // Pixel data starts right after the file header and the whole info block, palette included.
  PutLE(&file_header_block_[10], FileHeaderSize + InfoBlockSize, 4);
  std::fill(info_block_.begin(), info_block_.begin() + kInfoHeaderSize, 0);
  PutLE(&info_block_[0], kInfoHeaderSize, 4);
  PutLE(&info_block_[4], static_cast<std::uint32_t>(width), 4);
  // A negative height (100 is written as 0xFFFFFF9C) marks rows stored top-down, in the order
  // WriteRow receives them.
  PutLE(&info_block_[8], static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)), 4);  // rows top-down
  PutLE(&info_block_[12], 1, 2);   // planes
  PutLE(&info_block_[14], 8, 2);   // bits per pixel
  PutLE(&info_block_[32], kPaletteEntries, 4);  // colours used

  bmp_file_.reset(std::fopen(temp_file_name_.c_str(), "w+b"));
  if (!bmp_file_) return {false, BmpFileError("Unable to Create BMP File!", temp_file_name_, IOResultFromErrno(errno))};
  header_written_ = std::fwrite(file_header_block_.data(), 1, FileHeaderSize, bmp_file_.get()) == FileHeaderSize;
  return {header_written_, std::nullopt};
}

void BmpFile::SetPalette(const Palette& palette) {
  std::copy(palette.begin(), palette.end(), info_block_.begin() + kInfoHeaderSize);
}

bool BmpFile::WriteInfo() {
  if (!header_written_) return false;
  info_written_ = std::fwrite(info_block_.data(), 1, InfoBlockSize, bmp_file_.get()) == InfoBlockSize;
  return info_written_;
}

std::int32_t BmpFile::WriteRow(const std::uint8_t* bytes, std::int32_t count) {
  if (!info_written_) return 0;
  const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), bmp_file_.get());
  // Only the first failure's code is kept; later short writes still add the bytes they did write.
  if (written < static_cast<std::size_t>(count) && write_error_ == 0) write_error_ = IOResultFromErrno(errno);
  bytes_written_ += static_cast<std::int64_t>(written);
  return static_cast<std::int32_t>(written);
}

BmpFileResult BmpFile::Finish() {
  // A short image leaves the file open and complete_ false, so RewritePalette then does nothing.
  if (bytes_written_ < image_bytes_ || !bmp_file_) {
    complete_ = false;
  } else {
    // Buffered rows reach the disk only now, so a full disk may show here.
    if (std::fflush(bmp_file_.get()) != 0 && write_error_ == 0) write_error_ = IOResultFromErrno(errno);
    Close();
    complete_ = write_error_ == 0;
  }
  if (write_error_ != 0) return {false, BmpFileError("Unable to Create BMP File!", temp_file_name_, write_error_)};
  return {complete_, std::nullopt};
}

BmpFileResult BmpFile::RewritePalette() {
  if (!complete_) return {};
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp_file_name_.c_str(), "r+b"));
  if (!file) {
    return {false, BmpFileError("Error Accessing Temporary BMP File!", temp_file_name_, IOResultFromErrno(errno))};
  }
  // Seeks past the file header and overwrites the info block, so a palette set after the rows were
  // written replaces the one in the file.
  const bool written = std::fseek(file.get(), FileHeaderSize, SEEK_SET) == 0 &&
                       std::fwrite(info_block_.data(), 1, InfoBlockSize, file.get()) == InfoBlockSize &&
                       std::fflush(file.get()) == 0;
  return {written, std::nullopt};
}

}  // namespace ombra
