#pragma once
// The dataset a command names, found as the program finds it: the dataset
// table of the installation folder (by default share/ombra/ beside the
// program's bin/ folder), the title matched exactly, else ignoring case.

#include <cstdint>
#include <string>
#include <variant>

#include "app/dataset_table.h"

namespace CLI {
class App;
}

namespace ombra::cli {

struct DatasetChoice {
  std::string installation;  // ends in '/'
  DatasetRec dataset;
  std::uint8_t planet = 0;   // PlanetCode from the title: 1 Venus, 2 Mercury
};

struct ChoiceFailure {
  std::string message;  // one line, without the program's name
  int status = 1;       // 2 when the arguments name what is not there
};

// The options --dataset (required) and --installation of a command.
void AddDatasetOptions(CLI::App& command, std::string& dataset, std::string& installation);

// `installation` as given with --installation, empty for the default.
std::variant<DatasetChoice, ChoiceFailure> ChooseDataset(const std::string& installation, const std::string& title);

// "LE,UD" as station numbers in the order given; each code known (any
// letter case) and named once. The message names the option.
std::variant<std::vector<int>, std::string> ParseStationCodes(const std::string& text, const std::string& option);

// The stations with a directory file in the dataset, in station order.
std::vector<int> StationsWithImages(const DatasetRec& dataset);

}  // namespace ombra::cli
