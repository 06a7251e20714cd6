/*
 * Turns user-typed names into a transit preset or a planet, ignoring letter case, and builds a
 * dataset's two names from planet and year. The preset table picks the event only by its date of
 * greatest transit. PresetByName and PresetNames both walk the table in order, so the help text
 * lists presets as the table has them.
 */
#include "transits.h"

#include <array>
#include <cctype>

namespace ombra::mktransit {

namespace {

// Dates of greatest transit (UT) from the canons of transits; the contact
// search looks a day either side, so these only pick the event.
constexpr std::array<TransitPreset, 8> kPresets = {{
    {"venus-2004", Planet::kVenus, 2004, 6, 8},
    {"venus-2012", Planet::kVenus, 2012, 6, 6},
    {"venus-2117", Planet::kVenus, 2117, 12, 11},
    {"mercury-2003", Planet::kMercury, 2003, 5, 7},
    {"mercury-2006", Planet::kMercury, 2006, 11, 8},
    {"mercury-2016", Planet::kMercury, 2016, 5, 9},
    {"mercury-2019", Planet::kMercury, 2019, 11, 11},
    {"mercury-2032", Planet::kMercury, 2032, 11, 13},
}};

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 out of the negative range, for which
  // std::tolower is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<TransitPreset> PresetByName(const std::string& name) {
  for (const TransitPreset& p : kPresets)
    if (Lower(name) == p.name) return p;
  return std::nullopt;
}

std::string PresetNames() {
  std::string names;
  for (const TransitPreset& p : kPresets)
    names += (names.empty() ? "" : ", ") + std::string(p.name);
  return names;
}

std::optional<Planet> PlanetByName(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower == "venus") return Planet::kVenus;
  if (lower == "mercury") return Planet::kMercury;
  return std::nullopt;
}

DatasetNames NamesOfDataset(Planet planet, int year) {
  const std::string planet_name = PlanetName(planet);
  const std::string year_text = std::to_string(year);
  // The first name puts " Transit " between planet name and year; the second joins the two with
  // nothing between.
  return {planet_name + " Transit " + year_text, planet_name + year_text};
}

}  // namespace ombra::mktransit
