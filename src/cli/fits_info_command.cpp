#include "cli/commands.h"

namespace ombra::cli {

void RegisterFitsInfoCommand(CLI::App&) {}

}  // namespace ombra::cli
