#pragma once
// Loading chosen directory lines into the loaded images, one line per step,
// so the window can let the progress dialog and other events through
// between images. Each step says what to show; it shows nothing itself.

#include <optional>
#include <string>
#include <vector>

#include "app/image_directory.h"
#include "app/loaded_images.h"
#include "foundation/user_message.h"

namespace ombra {

struct ImageLoadStep {
  int directory_line = -1;
  // The line was marked loaded already: passed over with a warning beep.
  bool beep = false;
  // The image is in the list now: its line goes at this position.
  std::optional<int> list_position;
  // The line gained its " *" mark.
  bool marked = false;
  std::vector<UserMessage> messages;  // to show after the step, in order
};

class ImageLoadRun {
 public:
  // The directory lines to load, in the order to take them; images are read
  // from `station_folder` (ending in '/').
  ImageLoadRun(std::vector<int> directory_lines, std::string station_folder);

  bool Done() const { return next_ >= lines_.size(); }
  int Total() const { return static_cast<int>(lines_.size()); }
  // Lines handled so far, passed over or loaded.
  int Count() const { return static_cast<int>(next_); }
  // The file name the next step reads, for the progress dialog; nothing
  // when the next line is passed over or there is none.
  std::optional<std::string> NextFileName(const ImageDirectory& directory) const;

  // Handles the next line: an entry already marked is passed over; else its
  // image is loaded and the entry marked when the image is in the list
  // afterwards (loaded now, returned from the cut, or there already). A read
  // failure or a full list leaves the entry unmarked.
  ImageLoadStep Step(ImageDirectory& directory, LoadedImages& images, const ImageReader& reader);

 private:
  std::vector<int> lines_;
  std::string station_folder_;
  std::size_t next_ = 0;
};

// No directory line chosen, or an empty directory.
UserMessage NoImagesSelectedMessage();

}  // namespace ombra
