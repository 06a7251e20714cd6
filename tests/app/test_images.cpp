/*
 * Builds FitsImage objects from file names alone, without reading any file. The observation time
 * is parsed from the name, turned back into calendar fields, and written into the header's date
 * and time texts. CountingReader wraps MakeImage in an ImageReader that logs each requested path
 * and returns null for names listed as unreadable.
 */
#include "test_images.h"

#include "app/image_time.h"
#include "astro/date_time.h"
#include "foundation/file_io.h"
#include "imagefiles/graphics_file.h"

namespace ombra::test {
namespace {

std::string Padded(std::string text) {
  // Text of 18 characters or more is returned unchanged.
  if (text.size() < 18) text.resize(18, ' ');
  return text;
}

}  // namespace

std::unique_ptr<FitsImage> MakeImage(const std::string& path) {
  auto image = std::make_unique<FitsImage>(ImageFileEnv{});
  image->ImageName = ImageNameOf(path);
  image->ObsTime = ParseImageTime(NameOf(path));
  DateRec r;
  SetSerial(r, image->ObsTime);
  char date[16];
  char time[16];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", static_cast<int>(r.Year), r.Month, r.Day);
  // The seconds are always written as 30, whatever the parsed time holds.
  std::snprintf(time, sizeof time, "%02d:%02d:30", r.UT.Hour, r.UT.Minute);
  image->Keywords.DateObsText = Padded(date);
  image->Keywords.TimeObsText = Padded(time);
  return image;
}

ImageReader CountingReader::Reader() {
  // The lambda captures this, so the CountingReader must outlive the reader it returns.
  return [this](const std::string& path) -> std::unique_ptr<FitsImage> {
    paths_read.push_back(path);
    // unreadable is matched against the name without its folder.
    if (unreadable.count(NameOf(path)) != 0) return nullptr;
    return MakeImage(path);
  };
}

}  // namespace ombra::test
