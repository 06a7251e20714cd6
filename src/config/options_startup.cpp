/*
 * Sets up the options at start-up. CreateOptions first picks the per-user folder through
 * FindUserFolder. It then reads the options file through ReadReporting, trying the user folder,
 * then the program folder, and falls back to the defaults when both reads fail. Any message a read
 * returns is shown, even when the read succeeds. A null result means the user declined to name
 * writable storage.
 */
#include "config/options_startup.h"

#include <unistd.h>

#include <filesystem>

#include "foundation/file_io.h"

namespace ombra {
namespace {

UserMessage WriteProtectedMessage(const std::string& folder) {
  return {"Path \"" + folder + "\" is write-protected!\r\n\r\n" +
              "You must provide a path to write-enabled storage.  If you are using removable storage,\r\n" +
              "such as a USB device, please mount it before continuing, then select it in the dialog that follows.",
          "Write-Enabled Storage Required", MsgIcon::Stop, MsgButtons::OkCancel};
}

// Errors from create_directories are dropped, and success is judged afterwards by the folder
// existing, so a folder that was already there counts too.
bool MakeFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return FolderExists(folder);
}

// The per-user folder: the current folder when writable, else the fallback,
// else a folder the user chooses. Nothing when the user gives up.
std::optional<std::string> FindUserFolder(Ui& ui, const OptionsFolders& folders) {
  const std::string current = WithTrailingSlash(folders.current_folder);
  if (!IsWriteProtected(current)) return current;
  // The fallback is used only when it exists and the process can change into it, so later relative
  // paths resolve there.
  if (MakeFolder(folders.fallback_user_folder) && ::chdir(folders.fallback_user_folder.c_str()) == 0) {
    return folders.fallback_user_folder;
  }
  // Any answer but OK ends the search with nothing, which CreateOptions turns into a null result.
  if (ui.ShowMessage(WriteProtectedMessage(current)) != MsgAnswer::Ok) return std::nullopt;
  std::optional<std::string> chosen = ui.GetFolder("Write-Enabled Storage Required", current);
  if (!chosen) return std::nullopt;
  return WithTrailingSlash(*chosen);
}

bool ReadReporting(Ui& ui, OptionsFile& options, const std::string& path) {
  const OptionsFileResult result = options.Read(path);
  if (result.message) ui.ShowMessage(*result.message);
  return result.ok;
}

}  // namespace

std::unique_ptr<OptionsFile> CreateOptions(Ui& ui, Os& os, const OptionsFolders& folders,
                                       const std::string& options_file_name, const std::string& program_version) {
  auto options = std::make_unique<OptionsFile>(options_file_name, program_version);
  Options& o = options->options();
  o.ProgramFolder = WithTrailingSlash(folders.program_folder);
  std::optional<std::string> user_folder = FindUserFolder(ui, folders);
  if (!user_folder) return nullptr;
  o.UserFolder = *user_folder;
  o.CDRoot = os.OpticalMediaRoot().value_or("");

  // The program folder is tried only when it differs from the user folder, so the same file is not
  // read and reported twice before falling back to the defaults.
  if (!ReadReporting(ui, *options, o.UserFolder + o.OptionsFileName) &&
      !(o.UserFolder != o.ProgramFolder && ReadReporting(ui, *options, o.ProgramFolder + o.OptionsFileName))) {
    options->SetDefaults([&os] { return os.OpticalMediaRoot().value_or(""); });
  }
  // Administrator is cleared after every read or default, whatever the file held, so each start
  // leaves it false.
  o.Administrator = false;
  return options;
}

}  // namespace ombra
