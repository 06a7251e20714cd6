#pragma once
// The transits the tool knows by name, and how a dataset of a transit is
// named in the installation.

#include <optional>
#include <string>

#include "truth_geometry.h"

namespace ombra::mktransit {

struct TransitPreset {
  const char* name;  // "venus-2004"
  Planet planet;
  int year, month, day;  // UT date of the greatest phase
};

std::optional<TransitPreset> PresetByName(const std::string& name);
std::string PresetNames();  // "venus-2004, venus-2012, ..."

// "venus" or "mercury", any letter case.
std::optional<Planet> PlanetByName(const std::string& name);

// A dataset's names: title for the dataset table (at most 20 characters,
// holding the planet's name), folder under IMAGES (at most 15 characters).
struct DatasetNames {
  std::string title;   // "Venus Transit 2004"
  std::string folder;  // "Venus2004"
};

DatasetNames NamesOfDataset(Planet planet, int year);

}  // namespace ombra::mktransit
