// ombra-mktransit: makes a transit dataset of synthetic solar images for the
// program's installation folder. See docs/mktransit.md.

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "dataset_generator.h"
#include "transits.h"
#include "utc_time.h"

namespace {

using namespace ombra::mktransit;

// "LE,UD,TD" to stations in station order; false on an unknown code.
bool ParseStations(const std::string& codes, std::vector<Station>* stations, std::string* error) {
  std::vector<bool> chosen(kStations.size(), false);
  std::stringstream in(codes);
  for (std::string code; std::getline(in, code, ',');) {
    const std::optional<Station> station = StationByCode(code);
    if (!station) {
      *error = "unknown station code \"" + code + "\" (LE, UD, TD, CT, TC, BB, ML)";
      return false;
    }
    chosen[station->number - 1] = true;
  }
  for (const Station& s : kStations)
    if (chosen[s.number - 1]) stations->push_back(s);
  if (stations->empty()) {
    *error = "no station chosen";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes a transit dataset of synthetic solar images for the Ombra installation."};
  std::string preset, planet_name, date, out, station_codes = "LE,UD,TD,CT,TC,BB,ML";
  DatasetRequest request;
  bool no_noise = false;

  auto* preset_option = app.add_option("--preset", preset, "a known transit: " + PresetNames());
  auto* planet_option = app.add_option("--planet", planet_name, "venus or mercury");
  auto* date_option = app.add_option("--date", date, "UT date of the transit, YYYY-MM-DD");
  preset_option->excludes(planet_option)->excludes(date_option);
  planet_option->needs(date_option);
  date_option->needs(planet_option);
  app.add_option("--out", out, "the installation folder (Datasets.csv, IMAGES/)")->required();
  app.add_option("--cadence-min", request.cadence_min, "minutes between images")
      ->default_val(10)
      ->check(CLI::Range(1, 1440));
  app.add_option("--stations", station_codes, "station codes, comma-separated")
      ->default_val(station_codes);
  app.add_option("--size", request.image.size, "image width and height, pixels")
      ->default_val(kReferenceSize)
      ->check(CLI::Range(64, 4096));
  app.add_option("--seed", request.seed, "seed of the instruments, noise and sunspots")
      ->default_val(1);
  app.add_flag("--no-noise", no_noise, "an ideal detector: no photon or read noise, no hot pixels");
  app.add_option("--limb-error-px", request.image.limb_error_px,
                 "deviation of the header's limb fit, pixels")
      ->default_val(0.05)
      ->check(CLI::Range(0.0, 10.0));
  app.add_option("--seeing-px", request.image.seeing_fwhm_px,
                 "seeing blur (FWHM) with the Sun at the zenith, pixels")
      ->default_val(1.2)
      ->check(CLI::Range(0.0, 20.0));
  app.add_flag("--sunspots", request.sunspots, "put a few sunspots on the Sun");
  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (!preset.empty()) {
    const std::optional<TransitPreset> p = PresetByName(preset);
    if (!p) {
      std::cerr << "ombra-mktransit: unknown preset \"" << preset << "\" (" << PresetNames()
                << ")\n";
      return 2;
    }
    request.planet = p->planet;
    request.year = p->year;
    request.month = p->month;
    request.day = p->day;
  } else if (!planet_name.empty()) {
    const std::optional<Planet> planet = PlanetByName(planet_name);
    if (!planet) {
      std::cerr << "ombra-mktransit: --planet must be venus or mercury\n";
      return 2;
    }
    if (!ParseIsoDate(date, &request.year, &request.month, &request.day)) {
      std::cerr << "ombra-mktransit: --date must be a date YYYY-MM-DD\n";
      return 2;
    }
    request.planet = *planet;
  } else {
    std::cerr << "ombra-mktransit: give --preset, or --planet and --date\n";
    return 2;
  }
  if (!ParseStations(station_codes, &request.stations, &error)) {
    std::cerr << "ombra-mktransit: " << error << "\n";
    return 2;
  }
  request.installation = out;
  request.image.noise = !no_noise;

  if (!GenerateDataset(request, std::cout, &error)) {
    std::cerr << "ombra-mktransit: " << error << "\n";
    return 1;
  }
  return 0;
}
