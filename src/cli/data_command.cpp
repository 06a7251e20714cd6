// ombra-cli data FILE.DAT [--json|--csv]: reads a measurement data file with
// the program's own reader and prints it: as the measurement report shows it
// (default), as JSON, or as the report's CSV file without its opening date,
// table and name lines (they belong to a session, not to the file). A
// damaged file prints what was read before the damage, then says the damage
// on stderr and exits with status 1.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "astro/date_time.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "measure/meas_data_file.h"
#include "measure/meas_report.h"

namespace ombra::cli {
namespace {

struct DataOptions {
  std::string file;
  bool json = false;
  bool csv = false;
};

// "2004-06-08 05:21:31.000": the record's time to the millisecond.
std::string UtcText(double serial) {
  DateRec date;
  SetSerial(date, serial);
  const int ms = static_cast<int>(std::lround(date.UT.Seconds * 1000));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", static_cast<int>(date.Year),
                static_cast<int>(date.Month), static_cast<int>(date.Day), static_cast<int>(date.UT.Hour),
                static_cast<int>(date.UT.Minute), ms / 1000, ms % 1000);
  return text;
}

nlohmann::ordered_json Describe(const std::string& file, const StationLists& lists) {
  nlohmann::ordered_json stations = nlohmann::ordered_json::array();
  for (int s = 1; s <= kStationCount; ++s) {
    const std::vector<MeasRecord> records = RecordsOf(lists.Station(s));
    if (records.empty()) continue;
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const MeasRecord& r : records) {
      DateRec date;
      SetSerial(date, r.ObsTime);
      listed.push_back({{"planet", r.Planet},
                        {"station_byte", r.Station},
                        {"utc", UtcText(r.ObsTime)},
                        {"obs_time", r.ObsTime},
                        {"jd", static_cast<double>(JulianDate(date))},
                        {"pixel_x", static_cast<double>(r.PixelX)},
                        {"pixel_y", static_cast<double>(r.PixelY)},
                        {"offset_x", static_cast<double>(r.OffsetX)},
                        {"offset_y", static_cast<double>(r.OffsetY)},
                        {"x", static_cast<double>(r.X)},
                        {"y", static_cast<double>(r.Y)}});
    }
    stations.push_back({{"station", s}, {"code", std::string(Station(s).Code)}, {"records", listed}});
  }
  nlohmann::ordered_json info;
  // File names are bytes, not necessarily UTF-8: such bytes are replaced when printed.
  info["file"] = file;
  info["stations"] = stations;
  return info;
}

// The planet the report is titled with: that of the first record.
std::uint8_t PlanetOf(const StationLists& lists) {
  for (int s = 1; s <= kStationCount; ++s) {
    if (!lists.Station(s).IsEmpty()) return RecordsOf(lists.Station(s)).front().Planet;
  }
  return 0;
}

int RunData(const DataOptions& options) {
  const MeasDataLoad load = LoadMeasDataFile(options.file);
  StationLists lists;
  InsertMeasData(load.data, lists);
  const bool unreadable = load.failure && !load.data.damage;
  if (!unreadable) {
    if (options.json) {
      std::cout << Describe(options.file, lists).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << "\n";
    } else if (options.csv) {
      for (const std::string& line : MeasCsvDataLines(lists, PlanetOf(lists))) std::cout << line << "\r\n";
    } else {
      for (const std::string& line : BuildMeasReport(lists, PlanetOf(lists)).lines) std::cout << Utf8(line) << "\n";
    }
  }
  std::cout.flush();
  if (load.failure) {
    std::cerr << "ombra-cli: " << MessageLine(*load.failure) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void RegisterDataCommand(CLI::App& app) {
  auto options = std::make_shared<DataOptions>();
  CLI::App* command = app.add_subcommand("data", "Read a measurement data file (.DAT) and print its records");
  command->add_option("FILE", options->file, "the data file")->required();
  CLI::Option* json = command->add_flag("--json", options->json, "print one JSON object");
  CLI::Option* csv =
      command->add_flag("--csv", options->csv, "print the measurement report's CSV lines (no date, table or names)");
  json->excludes(csv);
  command->callback([options] { ExitStatus() = RunData(*options); });
}

}  // namespace ombra::cli
