// ombra-installopts FOLDER: writes the installation's default options file
// (TRANSOPTS.INI, the defaults for all users) into FOLDER unless one is
// already there. The installation starts in demonstration mode: the
// exercise opens without a login, and "On Help" has its text.

#include <iostream>

#include "app/ombra_constants.h"
#include "config/options.h"
#include "foundation/file_io.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ombra-installopts FOLDER\n";
    return 2;
  }
  const std::string folder = ombra::WithTrailingSlash(argv[1]);
  ombra::OptionsFile options(ombra::kOptionsFileName, ombra::kProgramVersion);
  if (ombra::FileExists(folder + ombra::kOptionsFileName)) return 0;
  options.options().ProgramFolder = folder;
  options.SetDefaults([] { return std::string(); });
  options.options().LoginRequired = false;
  // The installation's help on using help.
  options.options().OnHelpFile = "TranOnHlp.txt";
  const ombra::OptionsFileResult written = options.Write(folder);
  if (!written.ok) {
    std::cerr << "ombra-installopts: " << (written.message ? written.message->text : "cannot write") << "\n";
    return 1;
  }
  return 0;
}
