#pragma once
// The exercise in progress: the datasets, the one in use, its planet and
// images folder, and the measuring box sizes that follow the planet.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dataset_table.h"

namespace ombra {

// Indexed by PlanetCode: 0 none, 1 Venus, 2 Mercury.
inline constexpr std::array<const char*, 3> PlanetNames = {"", "Venus", "Mercury"};

// The measuring code's box sizes, in pixels.
struct SpotBoxParams {
  int SearchHalfWidth = 8;  // half width of the peak-search box
  int CentroidRadius = 7;   // half diameter of the centroid region
  int SkyBorder = 0;        // width of the sky border
};

// Venus 12, 10, 0; Mercury 6, 5, 0; any other planet leaves the sizes alone.
void SetBoxParamsForPlanet(std::uint8_t planet_code, SpotBoxParams& box);

struct ExerciseState {
  std::vector<DatasetRec> DatasetList;
  DatasetRec CurrentDataset;
  std::int32_t CurrentDatasetIndex = -1;
  std::uint8_t PlanetCode = 0;
  std::uint8_t CurrentStation = 0;
  std::string ImagesFolder;  // ends in '/'
  SpotBoxParams Box;
};

// The folder holding the dataset's station subfolders: the installation's
// IMAGES/<folder>/, else the same below the CD-ROM root (asked for only
// then). Folder and file names are matched ignoring letter case when the
// exact name is missing. Nothing when neither holds the first station's
// directory file.
std::optional<std::string> LocateDatasetImages(const std::string& program_folder, const DatasetRec& dataset,
                                               const std::function<std::string()>& cd_root);

struct RunSelectionSize {
  int client_width = 0;
  int client_height = 0;
  int scroll_range = 0;  // horizontal
};

// The run selection's client area for `count` titles, the widest
// `widest_title_px` wide and the tallest `tallest_title_px` high.
RunSelectionSize RunSelectionClientSize(int widest_title_px, int tallest_title_px, int count, int screen_width);

}  // namespace ombra
