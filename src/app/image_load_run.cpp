/*
 * Steps through the chosen directory lines one at a time, loading each image into LoadedImages and
 * marking its directory entry. next_ advances on every Step, whether the line loads, is passed
 * over or fails, so Count gives the dialog its progress. NextFileName looks at the same line the
 * next Step will take.
 */
#include "app/image_load_run.h"

namespace ombra {
namespace {

const DirEntry* EntryAt(const ImageDirectory& directory, int line) {
  const std::vector<DirEntry>& entries = directory.Entries();
  // A line outside the directory gives null, so such a line is passed over without a message.
  if (line < 0 || static_cast<std::size_t>(line) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(line)];
}

UserMessage NotLoadedMessage(const std::string& path, const char* caption) {
  return {"Unable to load solar image file.\r\n\r\nFile Name: " + path, caption, MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace

ImageLoadRun::ImageLoadRun(std::vector<int> directory_lines, std::string station_folder)
    : lines_(std::move(directory_lines)), station_folder_(std::move(station_folder)) {}

std::optional<std::string> ImageLoadRun::NextFileName(const ImageDirectory& directory) const {
  if (Done()) return std::nullopt;
  const DirEntry* entry = EntryAt(directory, lines_[next_]);
  if (entry == nullptr || entry->Loaded) return std::nullopt;
  return entry->FileName;
}

ImageLoadStep ImageLoadRun::Step(ImageDirectory& directory, LoadedImages& images, const ImageReader& reader) {
  ImageLoadStep step;
  if (Done()) return step;
  // next_ moves on before any early return, so a failing line is never taken again.
  step.directory_line = lines_[next_++];
  const DirEntry* entry = EntryAt(directory, step.directory_line);
  if (entry == nullptr) return step;
  if (entry->Loaded) {
    step.beep = true;
    return step;
  }
  const std::string path = NamedFilePath(station_folder_, entry->FileName);
  const LoadResult result = images.Load(path, step.directory_line, reader);
  switch (result.status) {
    case LoadStatus::Loaded:
    case LoadStatus::ReturnedFromCut:
      step.list_position = result.position;
      break;
    // After its message the image is in the list already, so the entry is still marked below.
    case LoadStatus::AlreadyLoaded:
      step.messages.push_back(NotLoadedMessage(path, "File Already Loaded!"));
      break;
    // NoRoom and ReadFailed return before marking, leaving the entry unmarked.
    case LoadStatus::NoRoom:
      step.messages.push_back(GrowFailureMessage());
      step.messages.push_back(NotLoadedMessage(path, "Too Many Images!"));
      return step;
    case LoadStatus::ReadFailed:
      step.messages.push_back(NotLoadedMessage(path, "Image File Not Read!"));
      return step;
  }
  // marked is true only when the line is an entry's index, as SetLoaded checks.
  step.marked = directory.SetLoaded(step.directory_line, true);
  return step;
}

UserMessage NoImagesSelectedMessage() {
  return {"Select Images for Load from Image Database Directory.", "No Images Selected!", MsgIcon::Stop,
          MsgButtons::Ok};
}

}  // namespace ombra
