// ombra-cli: the headless companion of the program, on the same core.

#include "cli/command_line.h"
#include "cli/commands.h"

namespace ombra::cli {
// This function-local static holds the one exit status: a command's callback writes it and main
// returns it, and it is 0 unless a command sets it.
int& ExitStatus() {
  static int status = 0;
  return status;
}
}  // namespace ombra::cli

int main(int argc, char** argv) {
  return ombra::cli::RunReportingFailures("ombra-cli", [&] {
    CLI::App app{"ombra-cli: inspect FITS images, locate the planet, measure and analyse datasets and print "
                 "ephemerides with the Ombra core"};
    app.require_subcommand(1);
    ombra::cli::RegisterEphemCommand(app);
    ombra::cli::RegisterFitsInfoCommand(app);
    ombra::cli::RegisterLocateCommand(app);
    ombra::cli::RegisterDataCommand(app);
    ombra::cli::RegisterMeasureCommand(app);
    ombra::cli::RegisterAnalyzeCommand(app);
    // If ParseArguments returns a status, the run ends there with that status; otherwise the
    // status the command's callback stored is returned.
    if (const std::optional<int> status = ombra::cli::ParseArguments(app, argc, argv, "ombra-cli")) return *status;
    return ombra::cli::ExitStatus();
  });
}
