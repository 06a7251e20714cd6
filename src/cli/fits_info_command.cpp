// ombra-cli fits-info FILE [--json]: reads a FITS image exactly as the
// program loads it and prints what the program then uses: keywords,
// observation time, size, statistics, display range and solar disk.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>

#include "astro/date_time.h"
#include "cli/commands.h"
#include "cli/image_load.h"
#include "imagefiles/fits_image.h"

namespace ombra::cli {
namespace {

// CLI11 fills these fields during parsing, before RunFitsInfo reads them in the command's
// callback.
struct FitsInfoOptions {
  std::string file;
  bool json = false;
};

// The serial date-time as ISO 8601 UTC, milliseconds shown only when present.
std::string IsoTime(double serial) {
  // The serial counts days, so its fraction times this constant gives milliseconds: a fraction of
  // 0.5 gives 43200000 ms, which prints as 12:00:00.
  constexpr long long kMsPerDay = 86400000;
  long long day = static_cast<long long>(std::floor(serial));
  long long ms = std::llround((serial - static_cast<double>(day)) * kMsPerDay);
  // Rounding can reach a full day, for example a fraction just under 1 rounding to 86400000 ms;
  // this becomes 00:00:00 on the next day, so the clock never shows 24:00:00.
  if (ms >= kMsPerDay) ++day, ms -= kMsPerDay;
  DateRec date;
  // The date comes from the whole day only, and the clock time is built from ms.
  SetSerial(date, static_cast<double>(day));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld", date.Year, date.Month, date.Day,
                ms / 3600000, ms / 60000 % 60, ms / 1000 % 60);
  std::string iso = text;
  // The fraction is printed only when it is not zero: 250 ms left over gives "12:00:00.250Z",
  // while a whole second ends at "Z".
  if (ms % 1000 != 0) {
    std::snprintf(text, sizeof text, ".%03lld", ms % 1000);
    iso += text;
  }
  return iso + "Z";
}

// A stored keyword value as JSON; reals as doubles.
nlohmann::ordered_json AsJson(const FitsStoredValue& value) {
  // long double becomes double because JSON has no wider real type; monostate becomes null, and
  // every other alternative is converted by nlohmann as it is.
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, long double>) {
          return static_cast<double>(v);
        } else {
          return v;
        }
      },
      value);
}

nlohmann::ordered_json Describe(const std::string& file, const FitsImage& image) {
  nlohmann::ordered_json info;
  info["file"] = file;
  info["bitpix"] = image.Keywords.BitPix;
  info["width"] = image.Width;
  info["height"] = image.Height;
  // A zero ObsTime means no observation time, so it is printed as null rather than as the date at
  // serial zero.
  info["obs_time"] = image.ObsTime != 0 ? nlohmann::ordered_json(IsoTime(image.ObsTime)) : nullptr;
  info["min"] = image.MinValue;
  info["max"] = image.MaxValue;
  // Describe is called only after a load that succeeded, so the Histogram is dereferenced without
  // a check.
  info["mean"] = static_cast<double>(image.Histogram->Mean());
  info["stddev"] = static_cast<double>(image.Histogram->StdDev());
  info["display_low"] = image.DisplayLow;
  info["display_high"] = image.DisplayHigh;
  info["disk_x"] = image.ImageDiskX;
  info["disk_y"] = image.ImageDiskY;
  info["disk_radius"] = image.ImageDiskRadius;
  info["hot_pixels_replaced"] = image.HotPixelsReplaced;
  info["undefined_pixels"] = image.UndefinedPixels;
  nlohmann::ordered_json keywords = nlohmann::ordered_json::object();
  // Every keyword code is tried in turn. A keyword is listed under its header name only if the
  // header contained it and it stores a value, and ordered_json keeps the keywords in code order.
  for (int code = 0; code < kFitsKeywordCount; ++code) {
    const auto keyword = static_cast<FitsKeyword>(code);
    const FitsStoredValue value = StoredValueOf(keyword, image.Keywords);
    // FILTER and END store nothing.
    if (!image.KeywordsSeen.test(code) || std::holds_alternative<std::monostate>(value)) continue;
    keywords[std::string(FitsKeywordName(keyword))] = AsJson(value);
  }
  info["keywords"] = keywords;
  return info;
}

void PrintText(const nlohmann::ordered_json& info) {
  // ordered_json keeps insertion order, so the lines come out in the order Describe added them.
  // Strings are printed bare and other values as their JSON text.
  for (const auto& [key, value] : info.items()) {
    if (key == "keywords") continue;
    std::cout << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
  }
  std::cout << "keywords:\n";
  for (const auto& [key, value] : info["keywords"].items()) {
    // Strings are put in single quotes here, so a keyword's text stands apart from numbers and
    // booleans.
    std::cout << "  " << key << " = " << (value.is_string() ? "'" + value.get<std::string>() + "'" : value.dump()) << "\n";
  }
}

int RunFitsInfo(const FitsInfoOptions& options) {
  // The work folder is declared before the image, so it is destroyed after the image and stays in
  // place while the image may still use it.
  TempWorkFolder work;
  if (!work.ok()) {
    std::cerr << "ombra-cli: " << work.problem() << "\n";
    return 1;
  }
  // Any message makes the exit status 1, so a batch check can tell.
  FitsImage image(ImageFileEnv{work.folder(), DisplayParams{}});
  const CliLoad load = LoadImageReporting(image, options.file);
  // The reason has already gone to stderr through LoadImageReporting.
  if (!load.loaded) return 1;
  const nlohmann::ordered_json info = Describe(options.file, image);
  if (options.json) {
    // Header texts are Windows-1252, not UTF-8: such bytes are replaced, not thrown on.
    std::cout << info.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  } else {
    PrintText(info);
  }
  return load.said ? 1 : 0;
}

}  // namespace

void RegisterFitsInfoCommand(CLI::App& app) {
  // The options are held by a shared_ptr that the callback captures, so they stay alive until the
  // callback runs after parsing.
  auto options = std::make_shared<FitsInfoOptions>();
  CLI::App* command = app.add_subcommand("fits-info", "Read a FITS image as the program loads it and describe it");
  command->add_option("FILE", options->file, "the FITS file")->required();
  command->add_flag("--json", options->json, "print one JSON object");
  // The status is stored in ExitStatus() because main returns that value after parsing.
  command->callback([options] { ExitStatus() = RunFitsInfo(*options); });
}

}  // namespace ombra::cli
