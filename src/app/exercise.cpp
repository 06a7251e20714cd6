/*
 * Finds the current dataset's images folder, sets the measuring box sizes for its planet, and
 * sizes the run-selection area. LocateDatasetImages tries the installation folder first and asks
 * for the CD-ROM root only when that fails. ResolveBelow resolves each folder name, exact first,
 * then ignoring case.
 */
#include "app/exercise.h"

#include <algorithm>

#include "foundation/file_io.h"
#include "foundation/math_std.h"

namespace ombra {
namespace {

// root + each part in turn, each found by exact name first, then ignoring case.
std::optional<std::string> ResolveBelow(const std::string& root, const std::vector<std::string>& folders,
                                        const std::string& file) {
  // Each folder is looked up under the path found so far, so one missing level ends the search;
  // the file must be in the last folder.
  std::string path = root;
  for (const std::string& folder : folders) {
    std::optional<std::string> found = FindFolderIgnoringCase(path, folder);
    if (!found) return std::nullopt;
    path = *found;
  }
  return FindFileIgnoringCase(path, file) ? std::optional<std::string>(path) : std::nullopt;
}

}  // namespace

void SetBoxParamsForPlanet(std::uint8_t planet_code, SpotBoxParams& box) {
  // Values are SearchHalfWidth, CentroidRadius and SkyBorder, in that order.
  if (planet_code == 1) box = {12, 10, 0};
  else if (planet_code == 2) box = {6, 5, 0};
}

std::optional<std::string> LocateDatasetImages(const std::string& program_folder, const DatasetRec& dataset,
                                               const std::function<std::string()>& cd_root) {
  const int s = FirstStationWithImages(dataset);
  if (s == 0) return std::nullopt;
  const std::string code(Station(s).Code);
  const std::string& dir_file = dataset.DirFiles[s - 1];
  auto images_folder = [&](const std::string& root) -> std::optional<std::string> {
    std::optional<std::string> station = ResolveBelow(root, {"IMAGES", dataset.ImageFolder, code}, dir_file);
    if (!station) return std::nullopt;
    return station->substr(0, station->size() - code.size() - 1);  // without the station subfolder
  };
  if (auto found = images_folder(program_folder)) return found;
  // cd_root runs only when the installation has no copy, so the user is asked only then; an empty
  // root ends the search.
  const std::string root = cd_root();
  if (root.empty()) return std::nullopt;
  // Below the CD-ROM root the images lie in Program Files/KOVA/Ombra/IMAGES/.
  return images_folder(WithTrailingSlash(root) + "Program Files/KOVA/Ombra/");
}

RunSelectionSize RunSelectionClientSize(int widest_title_px, int tallest_title_px, int count, int screen_width) {
  const int w = std::max(200, widest_title_px);
  const int h = std::max(5, tallest_title_px);
  RunSelectionSize size;
  // Height holds count + 0.5 title heights, rounded half to even; e.g. count 4 and h 20 give 90.
  // Width is at least 210 and stays 10 pixels inside the screen.
  size.client_height = static_cast<int>(RoundHalfEven((count + 0.5L) * h));
  size.client_width = std::min(w + 10, screen_width - 10);
  size.scroll_range = w;
  return size;
}

}  // namespace ombra
