#pragma once
// GraphicsFile: what every loaded image offers the rest of the system
// (size, pixel values, value statistics, display limits, solar disk
// geometry, the header text) and its temporary display bitmap.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/int_array_list.h"
#include "imagefiles/bmp_file.h"
#include "imagefiles/histogram.h"

namespace ombra {

// What the header viewer (a report window) needs to show an image's header.
struct HeaderView {
  std::vector<std::string> lines;  // the lines of the temporary header file
  std::string caption;             // ImageName
  std::string text_file_name;      // ImageName without its extension + ".HDR"
  int save_filter_index = 2;       // the header-text filter of the save dialog
  bool edit_menu_visible = false;
};

class GraphicsFile {
 public:
  static constexpr std::uint8_t kPlainFileType = 3;

  // Temporary files go to `work_folder` (ending in '/').
  explicit GraphicsFile(std::string work_folder, std::uint8_t file_type = kPlainFileType);
  virtual ~GraphicsFile();
  GraphicsFile(const GraphicsFile&) = delete;
  GraphicsFile& operator=(const GraphicsFile&) = delete;

  // What "View FITS Header..." shows: the window layer makes the report
  // window from it on first use and brings it up every time.
  HeaderView GetHeaderView() const;

  std::uint8_t FileType;
  std::string FileName;
  std::string Description;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t PixelCount = 0;
  std::int32_t MinValue = std::numeric_limits<std::int32_t>::max();
  std::int32_t MaxValue = 0;
  std::int32_t FirstEmptyBin = 0;
  std::int32_t ModeBin = 0;
  std::int32_t ModeCount = 0;
  std::int32_t DisplayHigh = 0;
  std::int32_t DisplayLow = 0;
  float ImageDiskX = 0;
  float ImageDiskY = 0;
  float ImageDiskRadius = 0;
  bool HeaderFileMade = false;
  std::string ImageName;
  std::unique_ptr<IntArrayList> Pixels;
  std::unique_ptr<ombra::Histogram> Histogram;
  BmpFile BitmapFile;
  std::string HeaderFileName;

 protected:
  void DeleteHeaderFile();
  const std::string& WorkFolder() const { return work_folder_; }

 private:
  std::string work_folder_;
};

// The file name of `path` without folder, in upper case, its extension cut
// to 4 characters with the dot ("sun_0512.fits" gives "SUN_0512.FIT").
std::string ImageNameOf(const std::string& path);
// `name` without its extension (from the last ".").
std::string WithoutExtension(const std::string& name);

}  // namespace ombra
