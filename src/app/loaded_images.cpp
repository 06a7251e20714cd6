/*
 * Keeps the loaded images as owned pointers in a vector whose reserved size follows capacity_, a
 * highest slot index grown ten at a time up to max_images_. Load checks for a duplicate name, for
 * room and for a matching cut image before it calls the reader. Cut and Paste move one image
 * through the single cut_image_ slot, which remembers where it came from. Sort reorders by
 * observation time through a keyed sorted list of (time, index) pairs.
 */
#include "app/loaded_images.h"

#include <algorithm>
#include <new>

#include "foundation/link_list.h"
#include "imagefiles/graphics_file.h"

namespace ombra {
namespace {

struct ImageSlot {
  double ObsTime;
  std::int32_t slot;
};
double TimeOf(const ImageSlot& s) { return s.ObsTime; }

}  // namespace

LoadedImages::LoadedImages(int max_images) : max_images_(max_images) {
  items_.reserve(static_cast<std::size_t>(capacity_ + 1));
}

LoadResult LoadedImages::Load(const std::string& path, std::int32_t dir_index, const ImageReader& reader) {
  const std::string name = ImageNameOf(path);
  for (int i = 0; i < Count(); ++i) {
    if (Image(i).ImageName == name) return {LoadStatus::AlreadyLoaded, i};
  }
  // A full list (10 images with capacity_ 9) must gain ten slots before anything is added.
  if (Top() == capacity_ && !Grow()) return {LoadStatus::NoRoom};
  if (cut_image_ != nullptr && cut_image_->ImageTag == dir_index) {
    // Clamped because the list may have shrunk since the cut: cut at 7 with 5 images left pastes
    // at 5.
    const int position = std::min(cut_position_, Count());
    if (!Paste(position)) return {LoadStatus::NoRoom};
    return {LoadStatus::ReturnedFromCut, position};
  }
  std::unique_ptr<FitsImage> image = reader(path);
  if (image == nullptr) return {LoadStatus::ReadFailed};
  image->ImageTag = dir_index;
  items_.push_back(std::move(image));
  return {LoadStatus::Loaded, Top()};
}

std::optional<std::int32_t> LoadedImages::Cut(int index) {
  if (index < 0 || index > Top()) return std::nullopt;
  const auto at = items_.begin() + index;
  cut_image_ = std::move(*at);
  items_.erase(at);
  cut_position_ = index;
  return cut_image_->ImageTag;
}

bool LoadedImages::Paste(int index) {
  if (cut_image_ == nullptr || index < 0 || index > Count()) return false;
  if (Top() == capacity_ && !Grow()) return false;
  items_.insert(items_.begin() + index, std::move(cut_image_));
  return true;
}

bool LoadedImages::Grow() {
  // capacity_ 9 asks for 20 slots; the request is refused when that passes max_images_.
  const int slots = capacity_ + 1 + kImageSlotsPerGrowth;
  if (slots > max_images_) return false;
  try {
    items_.reserve(static_cast<std::size_t>(slots));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // capacity_ moves only after the reservation succeeded, so a failed allocation leaves it
  // unchanged.
  capacity_ += kImageSlotsPerGrowth;
  return true;
}

bool LoadedImages::Sort() {
  if (!Unsorted()) return false;
  KeyedSortedList<ImageSlot, TimeOf> sorted;
  for (int i = 0; i < Count(); ++i) sorted.Insert({Image(i).ObsTime, i});
  std::vector<std::unique_ptr<FitsImage>> ordered;
  ordered.reserve(items_.capacity());
  for (const ImageSlot* s = sorted.GetAt(0); s != nullptr; s = sorted.Next()) {
    // Each slot index is inserted once, so each pointer is moved out exactly once before the old
    // vector is replaced.
    ordered.push_back(std::move(items_[static_cast<std::size_t>(s->slot)]));
  }
  items_ = std::move(ordered);
  return true;
}

// Assigning a fresh object frees the images and the cut image and resets capacity_ to 9.
void LoadedImages::Clear() { *this = LoadedImages(max_images_); }

bool LoadedImages::Unsorted() const {
  for (int i = 0; i + 1 < Count(); ++i) {
    if (Image(i).ObsTime > Image(i + 1).ObsTime) return true;
  }
  return false;
}

SortState LoadedImages::SortIndicator() const {
  if (items_.empty()) return SortState::Empty;
  return Unsorted() ? SortState::NotSorted : SortState::Sorted;
}

std::vector<std::string> LoadedImages::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < Count(); ++i) lines.push_back(LoadedImageLine(Image(i)));
  return lines;
}

std::string LoadedImageLine(const FitsImage& image) { return image.Keywords.DateObsText + image.Keywords.TimeObsText; }

UserMessage GrowFailureMessage() {
  return {"Error occurred while increasing array size!", "GetMem Error!", MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace ombra
