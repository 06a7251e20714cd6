#pragma once
// FitsImage: reads one FITS solar image (80-character header cards in
// 2880-byte blocks, then the big-endian data array) into integer pixels with
// histogram, observation time and solar disk geometry, copies the header to a
// temporary text file and renders the temporary display bitmap.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imagefiles/display_params.h"
#include "imagefiles/fits_card.h"
#include "imagefiles/graphics_file.h"

namespace ombra {

class PaletteMapper;

// One field per recognised keyword, with its value before reading.
struct FitsKeywordValues {
  bool Simple = false;
  bool Extend = false;
  std::int32_t BitPix = 0;
  std::int32_t NAxis = 0;
  std::int32_t NAxis1 = 0;
  std::int32_t NAxis2 = 0;
  std::int32_t NAxis3 = 0;
  long double BScale = 1.0L;
  long double BZero = 0;
  std::int32_t Blank = 0;  // not used
  std::string XTension;    // up to 8 characters
  std::int32_t PCount = 0;  // not used
  std::int32_t GCount = 0;  // not used
  std::int32_t TFields = 0;  // not used
  long double RA = 0;        // hours
  long double Dec = 0;       // degrees
  std::string Object;        // up to 68 characters, upper case
  long double Epoch = 0;     // EPOCH or EQUINOX
  std::string Observer;      // up to 68 characters
  std::string DateObsText;   // DATE-OBS, padded with blanks to 18 characters
  std::string TimeObsText;   // UT, or TIME-OBS with a ":", padded to 18
  long double TimeObsSeconds = 0;  // TIME-OBS without a ":": seconds after midnight
  long double Lon = 0;
  long double Lat = 0;
  std::string Site;          // up to 2 characters
  long double Distance = 0;
  long double B0 = 0;
  long double L0 = 0;
  long double PAngle = 0;
  long double SemiDiam = 0;
  float FndLmbXC = 0;        // limb-fit centre, first coordinate
  float FndLmbYC = 0;        // limb-fit centre, second coordinate
  float FndLmbMA = 0;        // limb-fit radius
  long double Exposure = 0;  // EXP...
};

// What a reader needs from its surroundings.
struct ImageFileEnv {
  std::string work_folder;          // the logged-in user's folder, ending in '/'
  DisplayParams display_defaults;   // the options' display defaults
  MessageHandler messages;
};

class FitsImage : public GraphicsFile {
 public:
  static constexpr std::uint8_t kFitsFileType = 0;
  // Largest image side the pixel table holds, and largest pixel count read
  // (4096 x 4096, 64 MB of pixels), so a header cannot make the reader claim
  // memory or time without bound; solar images are far smaller.
  static constexpr std::int32_t kMaxSide = 65535;
  static constexpr std::int64_t kMaxPixelCount = std::int64_t{4096} * 4096;

  explicit FitsImage(ImageFileEnv env);
  ~FitsImage() override;

  bool Load(const std::string& path) override;
  // Called for every card whose keyword is not in the table; does nothing.
  virtual bool OtherKeyword(const std::string& card);
  virtual bool ReadHeader(const std::string& path);
  virtual bool HeaderValid() const;
  // Tables are not read.
  virtual bool ReadTable();

  FitsKeywordValues Keywords;
  // The keywords the header carried (END and FILTER included).
  std::bitset<kFitsKeywordCount> KeywordsSeen;
  double ObsTime = 0;  // serial date-time, UT; 0 until computed
  long double MapLow = 0;
  long double MapRange = 0;
  std::int32_t ImageTag = 0;  // kept for the owner
  std::int32_t HotPixelsReplaced = 0;

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  bool ReadHeaderBlocks(const std::string& path, std::FILE* header_file);
  void StoreValue(FitsKeyword keyword, const std::string& value);
  void ReportBadValue(const std::string& keyword, const std::string& data);
  bool ReadData();
  // The offset from stored to pixel values when the stored values are kept
  // for rendering (8- and 16-bit images with a suitable whole BZERO).
  std::optional<std::int32_t> StoredOffset() const;
  // Read the data; give the count of values read. ReadStored keeps the
  // stored values and their sums, ReadConverted fills the pixel table and
  // the histogram.
  std::int64_t ReadStored(std::int32_t offset, bool& errors);
  std::int64_t ReadConverted(bool& errors);
  std::size_t StoredSize() const { return Keywords.BitPix == 8 ? 1 : 2; }
  // The rows whose stored values were all read (none when they are not kept).
  int StoredRows() const { return stored_ ? static_cast<int>(values_read_ / Width) : 0; }
  // The palette index of every stored value.
  std::vector<std::uint8_t> StoredIndexTable(const PaletteMapper& to_index) const;
  // What rendering a row needs: the palette index of pixel values and of
  // stored values, the hot-pixel limit, and where the bitmap rows go.
  struct Rendering {
    const PaletteMapper& to_index;
    std::vector<std::uint8_t> stored_indices;
    std::int64_t hot_limit;
    std::uint8_t* bitmap_rows;
    std::int32_t row_size;
  };
  // Maps rows first..end-1 into the bitmap rows, from their stored values
  // where those are kept and still hold.
  void RenderRows(const Rendering& rendering, int first, int end) const;
  // Replaces pixels above the limit, in row order.
  void ReplaceHotPixels(std::int64_t hot_limit);
  // Creates the bitmap file with the palette of the display parameters.
  bool OpenBitmap(const DisplayParams& params);
  // Makes the bitmap file, maps every row and writes the bitmap, and counts
  // the histogram of the kept stored values; gives whether the bitmap was written.
  bool RenderWriteAndCount(const Rendering& rendering, const DisplayParams& params);
  bool Render();

  ImageFileEnv env_;
  File fits_file_;
  std::int64_t values_read_ = 0;
  std::vector<std::int32_t> row_highs_;  // the largest value of each row as read
  // While an image loads: its stored values, if kept; the bitmap rows and
  // the histogram are made from them.
  std::unique_ptr<std::uint8_t[]> stored_;
  std::int32_t stored_offset_ = 0;
};

}  // namespace ombra
