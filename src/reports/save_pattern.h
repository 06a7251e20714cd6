#pragma once
// The program's one way of saving a file: the save dialog, the chosen file
// name in upper case, the overwrite question (anything but Yes opens the
// dialog again), an atomic write, then the confirmation naming the file.
// Reports, data files, spreadsheet files and image lists all save this way.

#include <optional>
#include <string>

#include "platform/ui.h"
#include "reports/save_rules.h"

namespace ombra {

struct SaveOutcome {
  std::optional<std::string> path;  // the chosen path (file name upper-cased); nothing when cancelled
  bool written = false;             // the file was written and confirmed
};

// Saves `bytes` to a file the user chooses.
//   ui            the user interface that shows the dialogs and messages
//   request       the save dialog: title, preset folder and file name, filter, default extension
//   confirmation  the message shown once the file is written
//   bytes         the file's contents
// A failed write shows WriteFailedMessage and leaves any earlier file intact.
SaveOutcome SaveWithDialog(Ui& ui, FileDialogRequest request, const SaveConfirmation& confirmation,
                           const std::string& bytes);

}  // namespace ombra
