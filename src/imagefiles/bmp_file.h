#pragma once
// BmpFile: the temporary 8-bit grey-scale bitmap through which a loaded
// image is shown. Written once (Open, WriteInfo, WriteRow, Finish);
// afterwards only its palette is rewritten when the display changes. The
// file is deleted with the object. Failures are returned, never shown.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "foundation/user_message.h"
#include "imagefiles/display_params.h"

namespace ombra {

// How a step on the bitmap file went: whether it succeeded, and the message
// to report when it failed with an I/O error ("BMP File Error!").
struct BmpFileResult {
  bool ok = false;
  std::optional<UserMessage> failure;
};

class BmpFile {
 public:
  static constexpr std::int32_t FileHeaderSize = 14;
  static constexpr std::int32_t InfoBlockSize = 1064;  // 40-byte information header + 1024-byte palette

  // Temporary bitmaps go to `work_folder` (ending in '/').
  explicit BmpFile(std::string work_folder);
  ~BmpFile();
  BmpFile(const BmpFile&) = delete;
  BmpFile& operator=(const BmpFile&) = delete;

  // Creates work folder + the source's file name (without folder, its first
  // "." and the 3 characters after it removed) + ".BMP" and writes the file header.
  BmpFileResult Open(const std::string& source_file_name, std::int32_t width, std::int32_t height);
  // The palette part of the information block, written by WriteInfo and RewritePalette.
  void SetPalette(const Palette& palette);
  bool WriteInfo();
  // Writes stored rows (RowSize bytes each, the top row first); the count written.
  std::int32_t WriteRow(const std::uint8_t* bytes, std::int32_t count);
  // Closes the file once every row was written; ok when the file is complete.
  BmpFileResult Finish();
  // Writes the information block with the current palette over bytes 14..1077.
  BmpFileResult RewritePalette();

  const std::string& TempFileName() const { return temp_file_name_; }
  std::int32_t RowSize() const { return row_size_; }
  // Bytes per stored row of an image `width` pixels wide: a multiple of 4.
  static std::int32_t RowSizeOf(std::int32_t width) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(width) + 3) / 4 * 4);
  }
  bool Complete() const { return complete_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  void Close();
  void Delete();

  std::string work_folder_;
  std::array<std::uint8_t, FileHeaderSize> file_header_block_{};
  std::array<std::uint8_t, InfoBlockSize> info_block_{};
  std::string temp_file_name_;
  std::unique_ptr<std::FILE, FileCloser> bmp_file_;
  std::int32_t row_size_ = 0;
  std::int64_t image_bytes_ = 0;
  std::int64_t bytes_written_ = 0;
  int write_error_ = 0;  // I/O result of the first failed write, 0 if none
  bool header_written_ = false;
  bool info_written_ = false;
  bool complete_ = false;
};

}  // namespace ombra
