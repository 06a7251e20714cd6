#include "cli/commands.h"

namespace ombra::cli {

void RegisterEphemCommand(CLI::App&) {}

}  // namespace ombra::cli
