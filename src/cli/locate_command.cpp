// ombra-cli locate FILE --x X --y Y [--display-width W] [--planet venus|mercury]
// [--manual] [--json]: loads a FITS image as the program does and locates
// the planet at a point of an image window W pixels wide, printing what the
// window would record.

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_load.h"
#include "imagefiles/fits_image.h"
#include "measure/spot_location.h"

namespace ombra::cli {
namespace {

// These are the planet codes SpotParamsForPlanet expects; Locate maps "mercury" to kMercury and
// any other text to kVenus.
constexpr int kVenus = 1;
constexpr int kMercury = 2;

struct LocateOptions {
  std::string file;
  int x = 0;
  int y = 0;
  int display_width = 0;  // 0: the image width
  std::string planet = "venus";
  bool manual = false;
  bool json = false;
};

// A real number, or null when there is none.
nlohmann::ordered_json RealOrNull(bool present, long double value) {
  // The value is cast to double because JSON has no long double; a missing value becomes null
  // instead of some meaningless number.
  return present ? nlohmann::ordered_json(static_cast<double>(value)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Locate(const LocateOptions& options, const FitsImage& image) {
  // When no width is given, or it is zero, the window is as wide as the image and the scale is 1.
  // A 632-pixel window on a 1024-pixel image gives a scale of 0.6171875.
  const int display_width = options.display_width > 0 ? options.display_width : image.Width;
  const long double scale = static_cast<long double>(display_width) / image.Width;
  // FindCentroid and SetSpot both get this one geometry, built from the header's disk and the same
  // scale, so they agree about the disk.
  const DiskGeometry disk = DiskGeometryOf(image.ImageDiskX, image.ImageDiskY, image.ImageDiskRadius, scale);
  // The parameters start from SpotParams defaults, and SpotParamsForPlanet adjusts them for the
  // chosen planet.
  const SpotParams params = SpotParamsForPlanet(options.planet == "mercury" ? kMercury : kVenus, SpotParams{});

  CentroidResult result;
  if (options.manual) {
    // The release point itself, with no test against the disk.
    result.found = true;
    result.x = options.x;
    result.y = options.y;
  } else {
    // The search starts at the release point in window pixels, and the result carries the scaled
    // coordinates and, when it centroided, the image coordinates.
    result = FindCentroid(SpotImageOf(image), scale, disk, params, options.x, options.y);
  }
  MeasRecord record;
  // SetSpot fills the record even when no spot was found, which is why the offsets and X, Y below
  // are printed only when found is set.
  SetSpot(record, result.x, result.y, disk);

  nlohmann::ordered_json info;
  info["file"] = options.file;
  info["found"] = result.found;
  info["display_x"] = static_cast<double>(result.x);
  info["display_y"] = static_cast<double>(result.y);
  // Image coordinates appear only when centroided is set, and the manual branch never sets it.
  info["image_x"] = RealOrNull(result.centroided, result.image_x);
  info["image_y"] = RealOrNull(result.centroided, result.image_y);
  info["disk_centre_x"] = disk.CentreX;
  info["disk_centre_y"] = disk.CentreY;
  info["disk_radius"] = static_cast<double>(disk.Radius);
  info["offset_x"] = RealOrNull(result.found, record.OffsetX);
  info["offset_y"] = RealOrNull(result.found, record.OffsetY);
  info["x"] = RealOrNull(result.found, record.X);
  info["y"] = RealOrNull(result.found, record.Y);
  // A negative peak column or row means there is no peak, so it is printed as null.
  info["peak_column"] = result.peak_column >= 0 ? nlohmann::ordered_json(result.peak_column) : nullptr;
  info["peak_row"] = result.peak_row >= 0 ? nlohmann::ordered_json(result.peak_row) : nullptr;
  info["passes"] = result.passes;
  return info;
}

int RunLocate(const LocateOptions& options) {
  TempWorkFolder work;
  if (!work.ok()) {
    std::cerr << "ombra-cli: " << work.problem() << "\n";
    return 1;
  }
  FitsImage image(ImageFileEnv{work.folder(), DisplayParams{}});
  const CliLoad load = LoadImageReporting(image, options.file);
  if (!load.loaded) return 1;
  const nlohmann::ordered_json info = Locate(options, image);
  if (options.json) {
    // A file name need not be UTF-8: such bytes are replaced, not thrown on.
    std::cout << info.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  } else {
    // Text output prints one "key: value" line per field, in the order Locate added them. Strings
    // are printed bare, and other values as compact JSON with bad bytes replaced.
    for (const auto& [key, value] : info.items())
      std::cout << key << ": "
                << (value.is_string() ? value.get<std::string>()
                                      : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << "\n";
  }
  // Any load message makes the exit status 1, even after the result has been printed.
  return load.said ? 1 : 0;
}

}  // namespace

void RegisterLocateCommand(CLI::App& app) {
  auto options = std::make_shared<LocateOptions>();
  CLI::App* command = app.add_subcommand("locate", "Locate the planet near a point of the image window");
  command->add_option("FILE", options->file, "the FITS file")->required();
  // The range check rejects a negative or oversized point before it ever reaches Locate.
  command->add_option("--x", options->x, "display pixel column of the release point")
      ->required()
      ->check(WholeIn(0, 65535));
  command->add_option("--y", options->y, "display pixel row of the release point")->required()->check(WholeIn(0, 65535));
  command->add_option("--display-width", options->display_width,
                      "width of the image window in display pixels (default: the image width)")
      ->check(WholeIn(1, 65535));
  command->add_option("--planet", options->planet, "the planet's spot parameters: venus or mercury")
      ->check(CLI::IsMember({"venus", "mercury"}));
  command->add_flag("--manual", options->manual, "take the point itself, as with centroiding off");
  command->add_flag("--json", options->json, "print one JSON object");
  command->callback([options] { ExitStatus() = RunLocate(*options); });
}

}  // namespace ombra::cli
