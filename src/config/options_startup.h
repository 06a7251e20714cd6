#pragma once
// The start-up of the options: the program and per-user folders (with the
// write test and its fallbacks) and the options file read from the user
// folder, else the program folder, else the defaults.

#include <memory>
#include <string>

#include "config/options.h"
#include "platform/os.h"
#include "platform/ui.h"

namespace ombra {

struct OptionsFolders {
  std::string program_folder;        // the installation data folder, ending in '/'
  std::string current_folder;        // the process's current folder
  std::string fallback_user_folder;  // ~/.local/share/KOVA/Ombra/
};

// Nothing when the user chose to end the program (no writable storage).
std::unique_ptr<OptionsFile> CreateOptions(Ui& ui, Os& os, const OptionsFolders& folders,
                                       const std::string& options_file_name, const std::string& program_version);

}  // namespace ombra
