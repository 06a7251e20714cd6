/*
 * Loads one FITS image in two steps whose messages are returned instead of shown. Read clears the
 * previous load, copies the header text into a temporary ".HDR" file in the work folder and stores
 * the keywords. It then rejects non-IMAGE extensions and unreadable shapes, and reads the pixels.
 * Render then uses the Pixels, Histogram and rows_ that Read left to set the display range,
 * replace hot pixels and write the bitmap, so it may only follow a Read that read the pixels.
 * LoadFitsImage runs both steps in that order and passes each message to the handler.
 */
#include "imagefiles/fits_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

#include "foundation/file_io.h"
#include "imagefiles/fits_rendering.h"

namespace ombra {
namespace {

// Deleter for File, so each opened file is closed on every return path out of Read, early failures
// included.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The second member is the beep flag: a temporary-file failure is shown without a beep, while
// FitsFileError messages beep.
ImageMessage TemporaryFileError(const std::string& file_name, int io_result) {
  return {{"Unable to Open Temporary File!\r\n\r\nFile Name: " + file_name + "\r\nIOResult = " + std::to_string(io_result),
           "File Error!", MsgIcon::Stop, MsgButtons::Ok},
          false};
}

ImageMessage FitsFileError(std::string text) {
  return {{std::move(text), "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok}, true};
}

// For an empty or all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
// result is empty; "IMAGE   " gives "IMAGE".
std::string WithoutTrailingBlanks(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The axes the header gives, as "NAXIS = 2, NAXIS1 = 4, NAXIS2 = 0".
std::string AxesText(const FitsKeywordValues& k) {
  std::string text = "NAXIS = " + std::to_string(k.NAxis);
  const std::int32_t sizes[] = {k.NAxis1, k.NAxis2, k.NAxis3};
  // A NAXIS above 3 still lists only three sizes; a negative NAXIS lists none, because the loop
  // bound is then negative.
  for (int axis = 0; axis < std::min(k.NAxis, 3); ++axis) {
    text += ", NAXIS" + std::to_string(axis + 1) + " = " + std::to_string(sizes[axis]);
  }
  return text;
}

// Why the image a header describes is not read; nothing when it is readable.
std::optional<ImageMessage> ShapeError(FitsImageShape shape, const FitsKeywordValues& k, const std::string& path) {
  switch (shape) {
    case FitsImageShape::Readable: return std::nullopt;
    case FitsImageShape::Faulty: return FitsFileError("Required FITS Keyword Data is Missing or Faulty!");
    case FitsImageShape::NoImage:
      return FitsFileError("FITS File Holds No Image!\r\nFile Name: " + path + "\r\n\r\n" + AxesText(k) +
                           "\r\nAn image needs two axes of at least one pixel each.");
    case FitsImageShape::TooLarge: {
      const std::string square = std::to_string(kMaxFitsSquareSide);
      return FitsFileError("FITS Image is Too Large!\r\nFile Name: " + path + "\r\n\r\nImage Size: " +
                           std::to_string(k.NAxis1) + " x " + std::to_string(k.NAxis2) +
                           " pixels\r\nThe program shows images of up to " + square + " x " + square + " pixels (" +
                           std::to_string(kMaxFitsPixelCount) + "), at most " + std::to_string(kMaxFitsSide) +
                           " pixels a side.");
    }
  }
  // Reached only for a shape value outside the enumerators.
  return std::nullopt;
}

UserMessage FileErrorsQuestion(const std::string& image_name) {
  return {"Errors were detected while loading and processing " + image_name + ".  " +
              "The resulting image may or may not be useable.\r\n\r\n" +
              "Press \"OK\" to attempt to generate the image, \"Cancel\" to abort.",
          "File Errors Detected!", MsgIcon::Stop, MsgButtons::OkCancel};
}

}  // namespace

// The work folder goes to GraphicsFile; the display defaults are kept for Render.
FitsImage::FitsImage(ImageFileEnv env)
    : GraphicsFile(std::move(env.work_folder), kFitsFileType), display_defaults_(env.display_defaults) {}

FitsReadOutcome FitsImage::Read(const std::string& path) {
  FitsReadOutcome outcome;
  // Cleared before the file is opened, so a failed Read never leaves the pixels or statistics of
  // an earlier load.
  Pixels.reset();
  Histogram.reset();
  UndefinedPixels = 0;
  DeleteHeaderFile();
  rows_ = {};
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    // An open failure is reported without a beep.
    outcome.failure = {FitsOpenError(path, IOResultFromErrno(errno)), false};
    return outcome;
  }
  ImageName = ImageNameOf(path);
  HeaderFileName = WorkFolder() + WithoutExtension(ImageName) + ".HDR";
  File header_file(std::fopen(HeaderFileName.c_str(), "wb"));
  if (!header_file) {
    outcome.failure = TemporaryFileError(HeaderFileName, IOResultFromErrno(errno));
    return outcome;
  }
  // Set only after the header file has opened, before anything is written to it.
  HeaderFileMade = true;

  FitsHeader header = ReadFitsHeader(file.get(), path);
  const std::string header_text = path + "\r\n** FITS Header Information **\r\n\r\n" + header.text;
  // The header text is written before the header failure and shape checks, so it exists even for
  // files that are then rejected.
  std::fwrite(header_text.data(), 1, header_text.size(), header_file.get());
  // Closes the header file now, rather than when Read returns.
  header_file.reset();
  Keywords = std::move(header.Keywords);
  KeywordsSeen = header.KeywordsSeen;
  ObsTime = header.ObsTime;
  outcome.notes = std::move(header.notes);
  if (header.failure) {
    outcome.failure = std::move(header.failure);
    return outcome;
  }
  // Runs before the extension and shape checks, so FileName, Width, Height and the disk fields
  // hold this file's values even when no pixels are read.
  SetImageFields(path);
  // Only an IMAGE extension holds an image: a table's bytes (BINTABLE also
  // carries tile-compressed images) are not pixels.
  const std::string extension = WithoutTrailingBlanks(Keywords.XTension);
  if (!extension.empty() && extension != "IMAGE") {
    outcome.failure = FitsFileError("FITS Extension is Not an Image!\r\nFile Name: " + path +
                                    "\r\n\r\nXTENSION = '" + extension +
                                    "'\r\nOnly an IMAGE extension can be shown, not a table.");
    return outcome;
  }
  if (std::optional<ImageMessage> shape_error = ShapeError(FitsImageShapeOf(Keywords, KeywordsSeen), Keywords, path)) {
    outcome.failure = std::move(shape_error);
    return outcome;
  }

  FitsPixels data = ReadFitsPixels(file.get(), Keywords);
  outcome.read = true;
  outcome.data_errors = data.errors;
  TakePixels(std::move(data));
  return outcome;
}

void FitsImage::SetImageFields(const std::string& path) {
  FileName = path;
  Description = "FITS (BITPIX = " + std::to_string(Keywords.BitPix) + ")";
  Width = Keywords.NAxis1;
  Height = Keywords.NAxis2;
  // The product is taken in 64 bits and clamped: 50000 x 50000 = 2500000000 becomes 2147483647,
  // and a negative product becomes 0.
  PixelCount = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{Width} * Height, 0, std::numeric_limits<std::int32_t>::max()));
  // Maximum and zero mark the range as empty until TakePixels stores the real extremes.
  MinValue = std::numeric_limits<std::int32_t>::max();
  MaxValue = 0;
  ImageDiskX = Keywords.FndLmbYC;
  // The limb fit counts rows from the bottom; the image from the top.
  ImageDiskY = static_cast<float>(Height) - Keywords.FndLmbXC;
  ImageDiskRadius = Keywords.FndLmbMA;
}

void FitsImage::TakePixels(FitsPixels data) {
  Pixels = std::move(data.values);
  Histogram = std::move(data.histogram);
  MinValue = data.min_value;
  MaxValue = data.max_value;
  UndefinedPixels = data.undefined;
  // Histogram is always set here, because ReadFitsPixels always creates one.
  const HistogramMode mode = Histogram->Mode();
  ModeBin = mode.bin;
  ModeCount = mode.count;
  FirstEmptyBin = Histogram->FirstEmptyAboveMode();
  rows_ = std::move(data.rows);
}

BmpFileResult FitsImage::Render() {
  const DisplayParams params = RenderingParams(display_defaults_);
  const DisplayRange range = DisplayRangeOf(Histogram->Mean(), Histogram->StdDev(), params);
  DisplayLow = range.low;
  DisplayHigh = range.high;
  MapLow = range.low;
  // Widened to long double before subtracting, so the width of the range is not computed in the
  // narrower type.
  MapRange = static_cast<long double>(range.high) - range.low;
  // Hot pixels are replaced in Pixels, using the row highs, before the bitmap is written from
  // them.
  HotPixelsReplaced = ReplaceHotPixels(*Pixels, rows_.highs, range.HotLimit());
  const BmpFileResult bitmap = WriteFitsBitmap(*Pixels, rows_, range, params, FileName, BitmapFile);
  rows_.stored = {};  // the stored values are not needed after rendering
  return bitmap;
}

bool LoadFitsImage(FitsImage& image, const std::string& path, const MessageHandler& messages) {
  const FitsReadOutcome read = image.Read(path);
  for (const ImageMessage& note : read.notes) messages(note.message, note.beep);
  if (read.failure) messages(read.failure->message, read.failure->beep);
  if (!read.read) return false;
  // The question is asked only when the data had errors; a Cancel only makes the result false and
  // does not stop the rendering below.
  const bool go_on = !read.data_errors || messages(FileErrorsQuestion(image.ImageName), false) != MsgAnswer::Cancel;
  const BmpFileResult bitmap = image.Render();
  if (bitmap.failure) messages(*bitmap.failure, false);
  // Both the user's answer and the bitmap must succeed for the load to count.
  return go_on && bitmap.ok;
}

}  // namespace ombra
