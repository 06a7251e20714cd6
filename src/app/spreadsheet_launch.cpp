/*
 * Opens a data file in the spreadsheet program. It takes the remembered file or asks for one, and
 * uses the configured program or the one associated with the file's extension. It refuses when
 * that program is already running, and otherwise launches it. Each step that fails shows its
 * message and returns.
 */
#include "app/spreadsheet_launch.h"

#include "foundation/file_io.h"
#include "platform/os.h"
#include "platform/program_launcher.h"
#include "platform/ui.h"

namespace ombra {
namespace {

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // The extension keeps its dot: "DATA.CSV" gives ".CSV", and a name with no dot gives an empty
  // string.
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

void RunSpreadsheet(Ui& ui, Os& os, ProgramLauncher& launcher, const std::string& spreadsheet_program,
                    const SpreadsheetFile& remembered, bool ask) {
  SpreadsheetFile file = remembered;
  if (ask || file.name.empty() || file.folder.empty()) {
    FileDialogRequest request;
    request.title = "Select data to pass to spreadsheet.";
    request.filter = "Comma-Separated Values (*.CSV)|*.CSV|Excel Spreadsheets (*.XLS)|*.XLS|All Files (*.*)|*.*";
    request.default_ext = ".CSV";
    request.folder = remembered.folder;
    request.file_name = remembered.name;
    const std::optional<std::string> chosen = ui.GetOpenFileName(request);
    if (!chosen) return;
    // The chosen path is split, so only the name is passed as the argument, with the folder as the
    // program's current folder.
    file = {FolderOf(*chosen), NameOf(*chosen)};
  }

  std::string program = spreadsheet_program;
  if (program.empty()) {
    const std::optional<std::string> associated = os.AssociatedProgram(ExtensionOf(file.name));
    if (!associated) {
      ui.ShowMessage(NoAssociatedProgramMessage(file.name, kNoAssociationCode));
      return;
    }
    program = *associated;
  }
  if (launcher.IsRunning(program)) {
    ui.Beep();
    ui.ShowMessage(SpreadsheetRunningMessage());
    return;
  }
  // The file name is one argument, blanks and all.
  launcher.Execute(program, file.name, file.folder);
  if (!launcher.Started()) ui.ShowMessage(CannotExecuteMessage(program, launcher.LastError()));
}

}  // namespace ombra
