/*
 * Runs the save dialog until the user cancels, agrees to a name or writes the file, and reports
 * the path and whether it was written.
 */
#include "reports/save_pattern.h"

#include "foundation/file_io.h"

namespace ombra {

SaveOutcome SaveWithDialog(Ui& ui, FileDialogRequest request, const SaveConfirmation& confirmation,
                           const std::string& bytes) {
  for (;;) {
    const std::optional<std::string> chosen = ui.GetSaveFileName(request);
    if (!chosen) return {};
    const std::string path = UpperCaseFileName(*chosen);
    const std::string name = NameOf(path);
    // Only the upper-cased name is checked, since that is the name written.
    if (FileExists(path) && ui.ShowMessage(OverwriteQuestion(name)) != MsgAnswer::Yes) {
      // The dialog comes back on the name just refused, as the user left it.
      request.folder = FolderOf(path);
      request.file_name = name;
      continue;
    }
    const FileResult result = WriteFileAtomic(path, bytes);
    if (!result.ok()) {
      ui.ShowMessage(WriteFailedMessage(path, result));
      // The path still comes back so callers can remember the folder the user chose.
      return {path, false};
    }
    ui.ShowMessage(WrittenMessage(confirmation, name));
    return {path, true};
  }
}

}  // namespace ombra
