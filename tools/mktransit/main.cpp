// ombra-mktransit: makes a transit dataset of synthetic solar images for the
// program's installation folder. See docs/mktransit.md.

#include <signal.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <limits>
#include <sstream>

#include "cli/command_line.h"

#include "dataset_generator.h"
#include "transits.h"
#include "utc_time.h"

namespace {

using namespace ombra::mktransit;
using namespace ombra::cli;

// Prefixes every error message and is handed to ParseArguments and RunReportingFailures, so all of
// the tool's messages begin with the same name.
constexpr const char* kProgram = "ombra-mktransit";

// Below a millionth of a pixel a blur or an error means nothing (and a
// subnormal width would make the blur's kernel NaN).
constexpr double kLeastPixels = 1e-6;

// "LE,UD,TD" to stations in station order; false on an unknown code.
bool ParseStations(const std::string& codes, std::vector<Station>* stations, std::string* error) {
  // Flags are indexed by station number minus one. Walking kStations afterwards yields station
  // order whatever the order typed and drops repeats: "UD,LE,UD" gives LE then UD.
  std::vector<bool> chosen(kStations.size(), false);
  std::stringstream in(codes);
  // An empty --stations gives no code at all, so the loop never runs and the empty check below
  // reports it.
  for (std::string code; std::getline(in, code, ',');) {
    const std::optional<Station> station = StationByCode(code);
    if (!station) {
      *error = "unknown station code \"" + code + "\" (known: LE, UD, TD, CT, TC, BB, ML)";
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

// Set by SIGINT, SIGTERM and SIGHUP: the generator stops before the next
// image and leaves the installation as it was.
std::atomic<bool> stop_requested{false};
// Keeps which signal arrived, so that Run can turn it into the exit status; stop_requested alone
// cannot tell the signals apart.
volatile std::sig_atomic_t stop_signal = 0;

void OnStopSignal(int signal) {
  // The handler only stores two values; the generator reads stop_requested through request.stop
  // between images.
  stop_signal = signal;
  stop_requested = true;
}

void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // SA_RESTART makes system calls cut short by one of these signals resume instead of failing, so
  // the generator notices the stop only at its own check.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Longest texts of the options; a path as long as the system allows.
constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestStationList = 64;
constexpr std::size_t kLongestPath = 4095;

// Returns the process status: kWrongArguments for any rejected option, 0 on success, and 128 plus
// the signal number or 1 when generation fails.
int Run(int argc, char** argv) {
  CLI::App app{"Makes a transit dataset of synthetic solar images for the Ombra installation."};
  std::string preset, planet_name, date, out, station_codes = "LE,UD,TD,CT,TC,BB,ML";
  DatasetRequest request;
  bool no_noise = false;

  auto* preset_option = app.add_option("--preset", preset, "a known transit: " + PresetNames())
                            ->check(TextUpTo(kLongestName));
  auto* planet_option =
      app.add_option("--planet", planet_name, "venus or mercury")->check(TextUpTo(kLongestName));
  auto* date_option = app.add_option("--date", date,
                                     "UT date of the transit, YYYY-MM-DD, years " +
                                         std::to_string(kFirstYear) + " to " +
                                         std::to_string(kLastYear))
                          ->check(TextUpTo(kLongestName));
  // --preset excludes --planet and --date, and those two need each other. So the parser accepts
  // only a preset, a planet with a date, or neither; the last case is refused below.
  preset_option->excludes(planet_option)->excludes(date_option);
  planet_option->needs(date_option);
  date_option->needs(planet_option);
  app.add_option("--out", out, "the installation folder (Datasets.csv, IMAGES/); it must exist")
      ->required()
      ->check(TextUpTo(kLongestPath));
  app.add_option("--cadence-min", request.cadence_min, "minutes between images")
      ->default_val(10)
      ->transform(WholeIn(1, 1440));
  app.add_option("--stations", station_codes, "station codes, comma-separated")
      ->default_val(station_codes)
      ->check(TextUpTo(kLongestStationList));
  app.add_option("--size", request.image.size, "image width and height, pixels")
      ->default_val(kReferenceSize)
      ->transform(WholeIn(64, 4096));
  app.add_option("--seed", request.seed, "seed of the instruments, noise and sunspots")
      ->default_val(1)
      ->transform(WholeIn(0, std::numeric_limits<std::uint64_t>::max()));
  app.add_flag("--no-noise", no_noise, "an ideal detector: no photon or read noise, no hot pixels");
  app.add_option("--limb-error-px", request.image.limb_error_px,
                 "deviation of the header's limb fit, pixels")
      ->default_val(0.05)
      ->transform(RealIn(kLeastPixels, 10.0));
  app.add_option("--seeing-px", request.image.seeing_fwhm_px,
                 "seeing blur (FWHM) with the Sun at the zenith, pixels")
      ->default_val(1.2)
      ->transform(RealIn(kLeastPixels, 20.0));
  app.add_flag("--sunspots", request.sunspots, "put a few sunspots on the Sun");
  // A value here ends Run with that status; no value means the options parsed.
  if (const std::optional<int> status = ParseArguments(app, argc, argv, kProgram)) return *status;

  std::string error;
  if (!preset.empty()) {
    const std::optional<TransitPreset> p = PresetByName(preset);
    if (!p) {
      std::cerr << kProgram << ": --preset: unknown preset \"" << preset << "\" (" << PresetNames()
                << ")\n";
      return kWrongArguments;
    }
    // A preset fixes the planet and the whole date, so --date is never parsed on this path.
    request.planet = p->planet;
    request.year = p->year;
    request.month = p->month;
    request.day = p->day;
  } else if (!planet_name.empty()) {
    const std::optional<Planet> planet = PlanetByName(planet_name);
    if (!planet) {
      std::cerr << kProgram << ": --planet: expected venus or mercury, got \"" << planet_name
                << "\"\n";
      return kWrongArguments;
    }
    // ParseIsoDate reports success with an empty message and writes the three date fields.
    error = ParseIsoDate(date, &request.year, &request.month, &request.day);
    if (!error.empty()) {
      std::cerr << kProgram << ": --date: " << error << "\n";
      return kWrongArguments;
    }
    request.planet = *planet;
  } else {
    std::cerr << kProgram << ": give --preset, or --planet and --date\n";
    return kWrongArguments;
  }
  if (!ParseStations(station_codes, &request.stations, &error)) {
    std::cerr << kProgram << ": --stations: " << error << "\n";
    return kWrongArguments;
  }
  request.installation = out;
  request.image.noise = !no_noise;
  // stop_requested has static storage, so this pointer stays valid for the whole generation.
  request.stop = &stop_requested;

  // Handlers are installed only after the arguments check out, so an interrupt during parsing
  // still ends the program the default way.
  StopOnSignals();
  if (!GenerateDataset(request, std::cout, &error)) {
    std::cerr << kProgram << ": " << error << "\n";
    // The shell's convention for a program ended by a signal.
    return stop_signal != 0 ? 128 + stop_signal : 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The lambda captures argc and argv by reference, which holds because RunReportingFailures calls
  // it before main returns.
  return RunReportingFailures(kProgram, [&] { return Run(argc, argv); });
}
