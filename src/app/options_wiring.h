#pragma once
// Connects the options dialog, with its site dialog, the station file's
// list and the default magnification region, to the main window's options
// seam.

#include "platform/ui.h"
#include "reports/report_window.h"

namespace ombra {

class MainWindow;
class RegionSizeDialog;

// Before the main window's start-up: "&Options and Parameters..." and the
// instructor's login then open the options dialog. `reports` serves the
// station list; `region_dialog` is the image window's, borrowed for the
// default region size.
void WireOptionsDialog(MainWindow& window, Ui& ui, const ReportEnv& reports, RegionSizeDialog& region_dialog);

}  // namespace ombra
