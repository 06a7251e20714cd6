/*
 * A report window for the ephemeris and baselines. ComputeAndShow fills the analysis and shows its
 * lines centred on the screen. OnSaveAsSpreadsheet writes the spreadsheet file, and then, when the
 * surrounding program allows it, offers to start the spreadsheet program and its formatting help.
 * The window keeps a reference to the analysis, so the analysis must outlive it; time, login, test
 * mode and the spreadsheet actions all come through the hooks.
 */
#include "analysis/ephemeris_report_window.h"

#include <QAction>

#include "analysis/ephemeris_report.h"
#include "foundation/file_io.h"
#include "reports/save_pattern.h"

namespace ombra {
namespace {

const UserMessage kRunSpreadsheetQuestion{
    "Do you want to run the Spreadsheet program now?\r\n"
    "(If not, you can run it later from \"Analysis\" on the Main Menu.)",
    "Run Spreadsheet Now?", MsgIcon::Question, MsgButtons::YesNo};

// Asked just after the spreadsheet program starts, which takes the screen.
const UserMessage kFormattingHelpQuestion{"Do you want Help on Formatting the Spreadsheet?",
                                          "Help Formatting Spreadsheet?", MsgIcon::Question, MsgButtons::YesNo,
                                          true};

}  // namespace

EphemerisReportWindow::EphemerisReportWindow(const ReportEnv& env, ParallaxAnalysis& analysis,
                                             EphemerisReportHooks hooks, QWidget* parent)
    : AnalysisReportWindow(env, parent), analysis_(analysis), hooks_(std::move(hooks)) {
  setObjectName("ephemerisReportWindow");
  SetCaption("Transit Analysis Ephemeris & Baseline Report");
  ReportName = "Ephem_BL_Rprt";
  TextFileName = "Ephem_BL_Rprt.TXT";
  CsvFileName = "Ephem_BL_Data.CSV";
  SpreadsheetSaveRequest.title = "Save Report in .CSV File for Spreadsheet?";
  // This report turns on the base window's spreadsheet-save action.
  save_as_spreadsheet_action_->setEnabled(true);
}

void EphemerisReportWindow::ComputeAndShow(std::uint8_t planet_code) {
  ComputeEphemerisAndBaselines(analysis_, planet_code);
  // Test mode is read at each call, so the AU lines follow the option as it stands when the report
  // is built.
  SetLines(BuildEphemerisReport(analysis_, hooks_.test_mode()));
  // A showing window is placed and sized again for its new lines.
  if (isVisible()) PrepareToShow();
  show();
  raise();
}

void EphemerisReportWindow::PrepareToShow() {
  ReportWindow::PrepareToShow();
  const ScreenSize screen = ui().Screen();
  // Centres the frame on the screen: a 1920-pixel-wide screen and an 800-pixel frame give x = 560.
  move((screen.width - frameGeometry().width()) / 2, (screen.height - frameGeometry().height()) / 2);
}

void EphemerisReportWindow::OnSaveAsSpreadsheet() {
  // The work folder is used until a save has chosen another folder.
  if (ReportFolder.empty()) ReportFolder = env().work_folder();
  FileDialogRequest request = SpreadsheetSaveRequest;
  request.folder = ReportFolder;
  request.file_name = CsvFileName;
  const SaveOutcome saved = SaveWithDialog(ui(), request, {"Spreadsheet File (.CSV) Written to ", "CSV File Written"},
                                           SpreadsheetText(analysis_, hooks_.login(), hooks_.now()));
  // The chosen folder and name are kept even when writing failed, so the next dialog opens there.
  if (saved.path) {
    ReportFolder = FolderOf(*saved.path);
    CsvFileName = NameOf(*saved.path);
  }
  if (!saved.written) return;
  hooks_.file_written(*saved.path);
  // Without the spreadsheet program, or on a No answer, the save ends here; the help question is
  // asked only after the program has been started.
  if (!hooks_.spreadsheet_enabled() || ui().ShowMessage(kRunSpreadsheetQuestion) != MsgAnswer::Yes) return;
  hooks_.run_spreadsheet();
  if (ui().ShowMessage(kFormattingHelpQuestion) == MsgAnswer::Yes) hooks_.formatting_help();
}

}  // namespace ombra
