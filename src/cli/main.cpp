// ombra-cli: the headless companion of the program, on the same core.

#include <iostream>

#include "cli/commands.h"

namespace ombra::cli {
int& ExitStatus() {
  static int status = 0;
  return status;
}
}  // namespace ombra::cli

int main(int argc, char** argv) {
  CLI::App app{"ombra-cli: inspect FITS images and print ephemerides with the Ombra core"};
  app.require_subcommand(1);
  ombra::cli::RegisterEphemCommand(app);
  ombra::cli::RegisterFitsInfoCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, exit status 2, whatever CLI11 would have printed.
    std::cerr << "ombra-cli: " << e.what() << "\n";
    return 2;
  }
  return ombra::cli::ExitStatus();
}
