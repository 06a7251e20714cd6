// ombra-cli measure: the student's measuring of a whole dataset without
// windows. Every image of each station's directory is loaded as the program
// loads it, the planet is found without a click, and the spot is located by
// the program's own centroid as the image window would locate it; the
// records go into a measurement data file that the program loads.

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/exercise.h"
#include "app/image_directory.h"
#include "app/station_table.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/dataset_choice.h"
#include "cli/terminal_text.h"
#include "cli/moment_text.h"
#include "cli/image_load.h"
#include "foundation/file_io.h"
#include "foundation/math_std.h"
#include "imagefiles/fits_image.h"
#include "measure/display_geometry.h"
#include "measure/meas_data_file.h"
#include "measure/meas_record.h"
#include "measure/planet_search.h"
#include "measure/spot_location.h"
#include "measure/spot_params.h"

namespace ombra::cli {
namespace {

// The image window on a 1280-pixel screen: half the screen less 8 pixels.
constexpr std::uint64_t kDefaultDisplayWidth = 632;
// Seeing blurs the limb over a few pixels: the centroid's search box stays
// this much further inside it.
constexpr double kLimbBlurPx = 3;

struct MeasureOptions {
  std::string dataset;
  std::string installation;
  std::string stations;
  std::uint64_t display_width = kDefaultDisplayWidth;
  std::string out;
  bool json = false;
};

struct StationSummary {
  int station = 0;
  int images = 0;
  int found = 0;
  std::set<double> times;  // of the records, one per image time
};

void Say(const std::string& line) { std::cerr << "ombra-cli: " << line << "\n"; }

// The image window's display scale, fixed by the first image it shows: on
// a screen 2 (W + 8) pixels wide the window is W pixels wide, or as wide
// as that image when it is narrower.
struct Window {
  std::optional<long double> scale;
};

// Loads one image as the program does; its problems are said with the
// image's name. A question about damaged data is answered Cancel: a batch
// run does not measure on damaged pixels.
bool LoadImage(FitsImage& image, const std::string& path, const std::string& name) {
  return LoadFitsImage(image, path, [&name](const UserMessage& message, bool) {
    Say(name + ": " + MessageLine(message));
    return MsgAnswer::Cancel;
  });
}

// The record of one image, or why there is none: the planet found without a
// click, then located from that point as the image window does on a release.
std::variant<MeasRecord, std::string> MeasureImage(const FitsImage& image, Window& window, const SpotParams& params,
                                                   std::uint8_t planet, int station, std::uint64_t display_width) {
  if (!window.scale) {
    const int screen_width = static_cast<int>(2 * (display_width + 8));
    window.scale = FirstImageDisplaySize(screen_width, image.Width, image.Height).scale;
  }
  const long double scale = *window.scale;
  if (!(image.ImageDiskRadius > 0)) return std::string("the header gives no solar disk (FNDLMBXC, FNDLMBYC, FNDLMBMA)");
  PlanetSearchParams search;
  search.limb_margin_px = static_cast<double>(RoundHalfEven(params.SearchHalfWidth / scale)) + kLimbBlurPx;
  const std::optional<PlanetRegion> region =
      FindPlanetRegion(*image.Pixels, SolarDisk{image.ImageDiskX, image.ImageDiskY, image.ImageDiskRadius}, search);
  if (!region) return std::string("no planet on the disk clear of the limb");
  const DiskGeometry disk = DiskGeometryOf(image.ImageDiskX, image.ImageDiskY, image.ImageDiskRadius, scale);
  const int x = static_cast<int>(RoundHalfEven(region->column * scale));
  const int y = static_cast<int>(RoundHalfEven(region->row * scale));
  const CentroidResult spot = FindCentroid(SpotImageOf(image), scale, disk, params, x, y);
  if (!spot.found) return std::string("no spot found on the disk at the planet");
  MeasRecord record;
  record.Planet = planet;
  record.Station = static_cast<std::uint8_t>(station);
  record.ObsTime = image.ObsTime;
  SetSpot(record, spot.x, spot.y, disk);
  return record;
}

// What stays the same from image to image of a run.
struct MeasureRun {
  std::string images_folder;
  const DatasetChoice& choice;
  SpotParams params;
  Window window;
  std::string work_folder;
  std::uint64_t display_width;
};

// Measures every image of station s into its list, saying each image left
// out and, at the end, the station's count. Nothing when the station's
// image directory cannot be read (said).
std::optional<StationSummary> MeasureStation(MeasureRun& run, int s, MeasList& list) {
  const std::string code(Station(s).Code);
  const std::string directory_file = StationDirectoryFile(run.images_folder, run.choice.dataset, s);
  if (!FileExists(directory_file)) {
    Say(code + ": " + MessageLine(DirectoryMissingMessage(directory_file)));
    return std::nullopt;
  }
  ImageDirectory directory;
  for (const UserMessage& message : directory.Read(directory_file)) Say(code + ": " + MessageLine(message));
  if (!directory.IsRead()) return std::nullopt;
  if (directory.Entries().empty()) {
    Say(code + ": the image directory " + directory_file + " lists no images");
    return std::nullopt;
  }
  StationSummary summary{s, static_cast<int>(directory.Entries().size()), 0, {}};
  const std::string station_folder = StationFolder(run.images_folder, s);
  for (const DirEntry& entry : directory.Entries()) {
    const std::string name = code + " " + entry.FileName;
    FitsImage image(ImageFileEnv{run.work_folder, DisplayParams{}});
    if (!LoadImage(image, NamedFilePath(station_folder, entry.FileName), name)) {
      Say(name + ": left out, the image could not be loaded");
      continue;
    }
    if (image.ObsTime == 0) {
      Say(name + ": left out, the image has no observation time");
      continue;
    }
    std::variant<MeasRecord, std::string> measured =
        MeasureImage(image, run.window, run.params, run.choice.planet, s, run.display_width);
    if (const std::string* why = std::get_if<std::string>(&measured)) {
      Say(name + ": left out, " + *why);
      continue;
    }
    const MeasRecord& record = std::get<MeasRecord>(measured);
    if (!summary.times.insert(record.ObsTime).second) {
      Say(name + ": left out, an image of the same time " + IsoSecondStr(record.ObsTime) + " is measured already");
      continue;
    }
    list.Insert(record);
    ++summary.found;
  }
  Say(code + ": " + std::to_string(summary.found) + " of " + std::to_string(summary.images) + " images measured");
  return summary;
}

// The summary: per station its images, those measured, the first and last time.
void PrintSummary(const DatasetRec& dataset, const std::string& file, const std::vector<StationSummary>& summaries,
                  bool as_json) {
  nlohmann::ordered_json json = {
      {"dataset", dataset.Title}, {"file", file}, {"stations", nlohmann::ordered_json::array()}};
  for (const StationSummary& summary : summaries) {
    const bool any = !summary.times.empty();
    json["stations"].push_back(
        {{"code", std::string(Station(summary.station).Code)},
         {"images", summary.images},
         {"found", summary.found},
         {"first_utc", any ? nlohmann::ordered_json(IsoSecondStr(*summary.times.begin())) : nullptr},
         {"last_utc", any ? nlohmann::ordered_json(IsoSecondStr(*summary.times.rbegin())) : nullptr}});
  }
  if (as_json) {
    // Titles and file names need not be UTF-8: such bytes are replaced, not thrown on.
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return;
  }
  for (const auto& station : json["stations"]) {
    std::cout << station["code"].get<std::string>() << ": " << station["found"].get<int>() << " of "
              << station["images"].get<int>() << " images measured";
    if (!station["first_utc"].is_null())
      std::cout << ", " << station["first_utc"].get<std::string>() << " to " << station["last_utc"].get<std::string>();
    std::cout << "\n";
  }
  std::cout << "Measurement data written to " << file << "\n";
}

int RunMeasure(const MeasureOptions& options) {
  // The file's folder is checked now, not after a long run.
  if (NameOf(options.out).empty() || FolderExists(options.out)) {
    Say("--out: expected a file name, got the folder " + options.out);
    return kWrongArguments;
  }
  if (!FolderOf(options.out).empty() && !FolderExists(FolderOf(options.out))) {
    Say("--out: there is no folder " + FolderOf(options.out));
    return kWrongArguments;
  }
  const std::variant<DatasetChoice, ChoiceFailure> chosen = ChooseDataset(options.installation, options.dataset);
  if (const ChoiceFailure* failure = std::get_if<ChoiceFailure>(&chosen)) {
    Say(failure->message);
    return failure->status;
  }
  const DatasetChoice& choice = std::get<DatasetChoice>(chosen);
  const DatasetRec& dataset = choice.dataset;

  std::vector<int> stations = StationsWithImages(dataset);
  if (!options.stations.empty()) {
    std::variant<std::vector<int>, std::string> named = ParseStationCodes(options.stations, "--stations");
    if (const std::string* error = std::get_if<std::string>(&named)) {
      Say(*error);
      return kWrongArguments;
    }
    stations = std::get<std::vector<int>>(named);
    for (int s : stations) {
      if (dataset.DirFiles[s - 1].empty()) {
        Say("--stations: the dataset \"" + dataset.Title + "\" has no images of " + std::string(Station(s).Code) +
            " (" + std::string(Station(s).Name) + ")");
        return kWrongArguments;
      }
    }
  }
  if (stations.empty()) {
    Say("the dataset \"" + dataset.Title + "\" names no station's image directory");
    return 1;
  }
  const std::optional<std::string> images_folder =
      LocateDatasetImages(choice.installation, dataset, [] { return std::string(); });
  if (!images_folder) {
    Say("Unable to Locate Images for " + dataset.Title + " in " + choice.installation + "IMAGES/" +
        dataset.ImageFolder + "/");
    return 1;
  }
  TempWorkFolder work;
  if (!work.ok()) {
    Say(work.problem());
    return 1;
  }

  MeasureRun run{*images_folder, choice, SpotParamsForPlanet(choice.planet, SpotParams{}), {}, work.folder(),
                 options.display_width};
  StationLists lists;
  std::vector<StationSummary> summaries;
  for (int s : stations) {
    std::optional<StationSummary> summary = MeasureStation(run, s, lists.Station(s));
    if (!summary) return 1;
    summaries.push_back(std::move(*summary));
  }
  if (lists.AllEmpty()) {
    Say("no spot found on any image; nothing written");
    return 1;
  }
  const FileResult written = WriteFileAtomic(options.out, EncodeMeasData(lists));
  if (!written.ok()) {
    Say("cannot write " + options.out + ": " + ReadFailureText(written));
    return 1;
  }

  PrintSummary(dataset, options.out, summaries, options.json);
  return 0;
}

}  // namespace

void RegisterMeasureCommand(CLI::App& app) {
  auto options = std::make_shared<MeasureOptions>();
  CLI::App* command = app.add_subcommand(
      "measure", "Measure the planet on every image of a dataset and write a measurement data file");
  AddDatasetOptions(*command, options->dataset, options->installation);
  command->add_option("--stations", options->stations, "Station codes, such as LE,UD (default: all with images)")
      ->check(TextUpTo(64));
  command->add_option("--display-width", options->display_width,
                      "Width of the image window in display pixels (632 on a 1280-pixel screen); a narrower image is shown "
                      "at its own width, as the program does")
      ->transform(WholeIn(16, 16384))
      ->default_val(kDefaultDisplayWidth);
  command->add_option("--out", options->out, "The measurement data file to write (.DAT)")
      ->required()
      ->check(TextUpTo(4095));
  command->add_flag("--json", options->json, "Print the summary as JSON");
  command->callback([options] { ExitStatus() = RunMeasure(*options); });
}

}  // namespace ombra::cli
