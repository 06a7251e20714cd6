#pragma once
// FitsImage: one FITS solar image as the program holds it. A load has two
// steps, each of which returns what it has to say instead of saying it:
// Read (the header into keywords and the header text file, then the pixels
// with their statistics) and Render (display range, hot pixels, the display
// bitmap). LoadFitsImage runs them in order and hands their messages to the
// user between them.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagefiles/bmp_file.h"
#include "imagefiles/display_params.h"
#include "imagefiles/fits_header.h"
#include "imagefiles/fits_pixels.h"
#include "imagefiles/graphics_file.h"
#include "imagefiles/image_messages.h"

namespace ombra {

// What a reader needs from its surroundings.
struct ImageFileEnv {
  std::string work_folder;          // the logged-in user's folder, ending in '/'
  DisplayParams display_defaults;   // the options' display defaults
};

// What reading an image has to say.
struct FitsReadOutcome {
  std::vector<ImageMessage> notes;      // header values that did not convert, in the order met
  std::optional<ImageMessage> failure;  // why the image was not read
  bool read = false;        // the pixels were read
  bool data_errors = false;  // see FitsPixels::errors: the user is asked whether to go on
};

class FitsImage : public GraphicsFile {
 public:
  static constexpr std::uint8_t kFitsFileType = 0;

  explicit FitsImage(ImageFileEnv env);

  // Reads the FITS file `path`: the header into Keywords, KeywordsSeen and
  // ObsTime, copied into the temporary header text file, then, when it
  // describes an image, the pixels and their statistics. Whatever a previous
  // load left is dropped first.
  FitsReadOutcome Read(const std::string& path);
  // After a Read that read the pixels: the display range (DisplayLow,
  // DisplayHigh, MapLow, MapRange) from the display defaults' coefficients,
  // hot pixels replaced, and the display bitmap written with
  // RenderingParams(display defaults).
  BmpFileResult Render();

  FitsKeywordValues Keywords;
  // The keywords the header carried (END and FILTER included).
  std::bitset<kFitsKeywordCount> KeywordsSeen;
  double ObsTime = 0;  // serial date-time, UT; 0 until computed
  long double MapLow = 0;
  long double MapRange = 0;
  std::int32_t ImageTag = 0;  // kept for the owner
  std::int32_t HotPixelsReplaced = 0;
  std::int32_t UndefinedPixels = 0;  // NaN or BLANK: no data, left out of the statistics

 private:
  // The fields a whole header gives (file name, description, size, solar
  // disk) from Keywords; MinValue and MaxValue start empty.
  void SetImageFields(const std::string& path);
  // The pixel table, histogram and statistics of the data read.
  void TakePixels(FitsPixels data);

  DisplayParams display_defaults_;
  RowsAsRead rows_;  // between Read and Render
};

// Loads `path` into `image` as the program does, telling `messages`:
//   1. Read; its notes, then its failure (the load gives false).
//   2. When the data had errors, the "File Errors Detected!" question:
//      Cancel makes the load give false, though the image is still rendered.
//   3. Render; the bitmap file's failure (the load gives false: an image
//      that cannot be shown is not kept).
// True when the image is loaded and can be shown.
bool LoadFitsImage(FitsImage& image, const std::string& path, const MessageHandler& messages);

}  // namespace ombra
