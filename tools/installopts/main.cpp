// ombra-installopts FOLDER: writes the installation's default options file
// (TRANSOPTS.INI, the defaults for all users) into FOLDER unless one is
// already there. The installation starts in demonstration mode: the
// exercise opens without a login, and "On Help" has its text.
//
// ombra-installopts --login FOLDER / --demo FOLDER: the instructor's switch
// for the installation's options file: students must log in, or the
// exercise opens at once. The other settings stay; the previous file is
// kept as TRANSOPTS.BAK.

#include <iostream>
#include <string_view>

#include "app/ombra_constants.h"
#include "config/options.h"
#include "foundation/file_io.h"

namespace {

// The defaults, in demonstration mode, with the installation's help on using help.
void SetInstallationDefaults(ombra::OptionsFile& options) {
  options.SetDefaults([] { return std::string(); });
  options.options().LoginRequired = false;
  options.options().OnHelpFile = "TranOnHlp.txt";
}

int Usage() {
  std::cerr << "usage: ombra-installopts [--login | --demo] FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return Usage();
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (argc == 3 && mode != "--login" && mode != "--demo") return Usage();
  const std::string folder = ombra::WithTrailingSlash(argv[argc - 1]);
  const std::string path = folder + ombra::kOptionsFileName;
  ombra::OptionsFile options(ombra::kOptionsFileName, ombra::kProgramVersion);
  options.options().ProgramFolder = folder;
  if (mode.empty()) {
    if (ombra::FileExists(path)) return 0;
    SetInstallationDefaults(options);
  } else {
    const ombra::OptionsFileResult read = options.Read(path);
    if (!read.ok) {
      if (read.message) std::cerr << "ombra-installopts: " << read.message->text << "\n";
      SetInstallationDefaults(options);
    }
    options.options().LoginRequired = mode == "--login";
  }
  const ombra::OptionsFileResult written = options.Write(folder);
  if (!written.ok) {
    std::cerr << "ombra-installopts: " << (written.message ? written.message->text : "cannot write") << "\n";
    return 1;
  }
  return 0;
}
