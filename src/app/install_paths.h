#pragma once
// Where the installation's data lies: share/ombra/ beside the bin/ folder of
// the executable, in an installed program as in the build tree.

#include <string>

namespace ombra {

// `executable_folder` is the folder of the running program.
std::string ProgramFolderFor(const std::string& executable_folder);
// The folder of the running program (from /proc/self/exe), ending in '/';
// empty when the system does not say.
std::string RunningProgramFolder();
// The per-user fallback folder below `home`.
std::string FallbackUserFolderFor(const std::string& home);

}  // namespace ombra
