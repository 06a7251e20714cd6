#pragma once
// Connects the options dialog, with its site dialog and the station file's
// list, to the main window's options seam.

#include "platform/os.h"
#include "platform/ui.h"

namespace ombra {

class MainWindow;
class SearchTextDialog;

// Before the main window's start-up: "&Options and Parameters..." and the
// instructor's login then open the options dialog. The search dialog serves
// the station list.
void WireOptionsDialog(MainWindow& window, Ui& ui, Os& os, SearchTextDialog& search_dialog);

}  // namespace ombra
