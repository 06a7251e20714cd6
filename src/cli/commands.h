#pragma once
// The subcommands of ombra-cli. Each registers its options on the app and
// the callback that runs it; a callback sets the process exit status.

#include <CLI/CLI.hpp>

namespace ombra::cli {

// Exit status of the command that ran (0 success, 1 failure, 2 wrong arguments).
int& ExitStatus();

void RegisterEphemCommand(CLI::App& app);
void RegisterFitsInfoCommand(CLI::App& app);
void RegisterLocateCommand(CLI::App& app);
void RegisterDataCommand(CLI::App& app);
void RegisterMeasureCommand(CLI::App& app);
void RegisterAnalyzeCommand(CLI::App& app);

}  // namespace ombra::cli
