#pragma once
// LoadedImages: the images read from the directory, in the order of the
// loaded-image list (image i is line i). It grows 10 slots at a time, keeps
// the image taken out by the last Cut for one paste, and sorts by time.
//
// Images are held as FitsImage objects: one can be made without reading a
// file, so tests set the few fields used here. Files are read through an
// ImageReader, which the window makes from LoadFitsImage and its messages.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/user_message.h"
#include "imagefiles/fits_image.h"

namespace ombra {

// Reads the image file at a path; nothing when it cannot be loaded (the
// reader has said why).
using ImageReader = std::function<std::unique_ptr<FitsImage>(const std::string& path)>;

// Far above what a class loads; the slots are bounded before they are had.
inline constexpr int kMaxLoadedImages = 10000;
inline constexpr int kImageSlotsPerGrowth = 10;

enum class LoadStatus {
  Loaded,           // read and put at the end
  ReturnedFromCut,  // the cut image, put back at its old position without reading
  AlreadyLoaded,    // an image of the same file name is in the list
  NoRoom,           // the slots could not grow
  ReadFailed,
};

struct LoadResult {
  LoadStatus status = LoadStatus::ReadFailed;
  int position = -1;  // the image's index, when it is in the list
};

enum class SortState { Empty, Sorted, NotSorted };

class LoadedImages {
 public:
  explicit LoadedImages(int max_images = kMaxLoadedImages);

  // The image file `path` for directory entry `dir_index` (its ImageTag).
  // An image of that file name (any case) already here is not loaded again;
  // the cut image of that entry comes back without reading.
  LoadResult Load(const std::string& path, std::int32_t dir_index, const ImageReader& reader);
  // Takes image `index` out and keeps it as the cut image (the previous
  // one, unless pasted, is freed); its ImageTag, or nothing out of range.
  std::optional<std::int32_t> Cut(int index);
  // Puts the cut image at `index`, 0 to Count() (Count() appends). False
  // when there is no cut image to paste, the index is out of range, or the
  // slots cannot grow.
  bool Paste(int index);
  // 10 more slots; false when they would pass the bound or cannot be had.
  bool Grow();
  // Orders the images by observation time as the sorted list inserts them
  // (taken in list order); false, with nothing changed, when already in order.
  bool Sort();
  // Every image and the cut image freed; back to 10 empty slots.
  void Clear();

  int Count() const { return static_cast<int>(items_.size()); }
  int Top() const { return Count() - 1; }
  int Capacity() const { return capacity_; }  // highest slot index
  bool HasCutImage() const { return cut_image_ != nullptr; }
  // Some image has a later observation time than the one after it.
  bool Unsorted() const;
  SortState SortIndicator() const;
  FitsImage& Image(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  // The loaded-image list lines, in order.
  std::vector<std::string> Lines() const;

 private:
  int max_images_;
  int capacity_ = kImageSlotsPerGrowth - 1;
  std::vector<std::unique_ptr<FitsImage>> items_;
  std::unique_ptr<FitsImage> cut_image_;
  int cut_position_ = -99;
};

// An image's line in the loaded-image list: its DateObsText and TimeObsText.
std::string LoadedImageLine(const FitsImage& image);

// The slots could not grow.
UserMessage GrowFailureMessage();

}  // namespace ombra
