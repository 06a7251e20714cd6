/*
 * Finds the installation folder and the dataset a command names, and parses station code lists,
 * turning every problem into a one-line message. ChooseDataset works in order: the folder (given,
 * or derived from the running program), its Datasets.csv, the title, then the planet named in the
 * title. The first step that fails returns a ChoiceFailure: status 2 when the arguments name
 * something absent, 1 when the installation's own data is at fault.
 */
#include "cli/dataset_choice.h"

#include <CLI/CLI.hpp>

#include "app/install_paths.h"
#include "app/station_table.h"
#include "cli/command_line.h"
#include "cli/terminal_text.h"
#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra::cli {
namespace {

// The codes in table order, separated by blanks, for the unknown-code message.
std::string KnownCodes() {
  std::string codes;
  for (const StationRec& s : StationTable) codes += (codes.empty() ? "" : " ") + std::string(s.Code);
  return codes;
}

}  // namespace

// --dataset may be at most 64 bytes and --installation at most 4095.
void AddDatasetOptions(CLI::App& command, std::string& dataset, std::string& installation) {
  command.add_option("--dataset", dataset, "Title of the dataset, as in the installation's Datasets.csv")
      ->required()
      ->check(TextUpTo(64));
  command.add_option("--installation", installation,
                     "The installation folder (default: share/ombra beside the program's bin folder)")
      ->check(TextUpTo(4095));
}

std::variant<DatasetChoice, ChoiceFailure> ChooseDataset(const std::string& installation, const std::string& title) {
  DatasetChoice choice;
  if (installation.empty()) {
    const std::string program = RunningProgramFolder();
    // Status 2, because giving --installation resolves it.
    if (program.empty()) return ChoiceFailure{"cannot tell where the program lies; give --installation", 2};
    choice.installation = ProgramFolderFor(program);
  } else {
    // A trailing slash lets file names be appended directly, as with "Datasets.csv" below.
    choice.installation = WithTrailingSlash(installation);
    if (!FolderExists(choice.installation))
      return ChoiceFailure{"--installation: there is no folder " + installation, 2};
  }
  const std::string table_file = choice.installation + "Datasets.csv";
  const DatasetTable table = ReadDatasetTable(table_file);
  if (!table.ok()) {
    // Only the table's first message is said. A table that is not ok but has no messages is
    // reported as holding no dataset.
    std::string said = table.messages.empty() ? "no dataset in " + table_file : MessageLine(table.messages.front());
    return ChoiceFailure{said, 1};
  }
  const DatasetRec* dataset = FindDatasetByTitle(table.datasets, title);
  if (dataset == nullptr) {
    std::string titles;
    // Lists every title in quotes, separated by ", ", so the message shows the valid choices.
    for (const DatasetRec& d : table.datasets) titles += (titles.empty() ? "\"" : ", \"") + d.Title + "\"";
    return ChoiceFailure{"--dataset: no dataset titled \"" + title + "\" in " + table_file + " (there are " + titles +
                             ")",
                         2};
  }
  choice.dataset = *dataset;
  choice.planet = PlanetFromTitle(dataset->Title);
  // Planet 0 means the title names neither Venus nor Mercury; status 1 because the table, not the
  // argument, is at fault.
  if (choice.planet == 0)
    return ChoiceFailure{"the dataset \"" + dataset->Title + "\" names no planet (Venus or Mercury) in its title", 1};
  return choice;
}

// Each comma-separated piece is upper-cased before lookup, so "le,Ud" works. Duplicates are found
// by station number, so "le,LE" is refused as named twice; the message upper-cases the duplicate
// code but quotes an unknown code as typed.
std::variant<std::vector<int>, std::string> ParseStationCodes(const std::string& text, const std::string& option) {
  std::vector<int> stations;
  std::string rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string code = rest.substr(0, comma);
    const std::optional<int> number = StationNumber(UpperCase(code));
    if (!number) return option + ": unknown station code \"" + code + "\" (known: " + KnownCodes() + ")";
    for (int s : stations)
      if (s == *number) return option + ": station " + UpperCase(code) + " is named twice";
    stations.push_back(*number);
    if (comma == std::string::npos) break;
    // Drops the code and its comma and repeats. The loop ends only after the piece with no comma
    // after it.
    rest.erase(0, comma + 1);
  }
  return stations;
}

// DirFiles is indexed by station number minus one. A station counts as having images when its
// directory file name is non-empty.
std::vector<int> StationsWithImages(const DatasetRec& dataset) {
  std::vector<int> stations;
  for (int s = 1; s <= kStationCount; ++s)
    if (!dataset.DirFiles[s - 1].empty()) stations.push_back(s);
  return stations;
}

}  // namespace ombra::cli
