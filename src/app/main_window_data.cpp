/*
 * Joins the station lists to the record dialog, the measurement report and the MeasurementData
 * commands, and wires them to the main window. Window state is read through lambdas at call time.
 * The public hooks other windows fill in later are checked before each call, so they may stay
 * empty. The report is handed to the commands before the menu entries are connected. Data, load
 * and clear are then reachable from the menu and through the main window's hooks.
 */
#include "app/main_window_data.h"

#include <QAction>
#include <QMenu>

#include "app/list_print_heading.h"
#include "app/main_window.h"
#include "measure/meas_report_window.h"
#include "measure/record_dialog.h"
#include "platform/os.h"

namespace ombra {

// Members start in declaration order (window_, report_env_, lists_, commands_), so lists_ exists
// before commands_ takes it.
MainWindowData::MainWindowData(MainWindow& window, Ui& ui, Os& os, SearchTextDialog& search_dialog)
    : window_(window),
      report_env_{ui, search_dialog, [&window] { return window.WorkFolder(); },
                  [&window, &os] {
                    return ListPrintHeading(window.Login(), window.WorkingOptions().LabTableNumber, os.Now());
                  }},
      commands_({ui, lists_, [&window] { return window.WorkFolder(); },
                 [&window] { return window.Exercise().PlanetCode; }, [&window] { return window.DataSaved(); },
                 [&window](bool saved) { window.SetDataSaved(saved); },
                 [this](bool enabled) { EnableDataCommands(enabled); },
                 [&window] {
                   // Forwarded only when the analysis has set the hook.
                   if (window.Hooks().reset_fits) window.Hooks().reset_fits();
                 },
                 [this] {
                   if (data_cleared) data_cleared();
                 },
                 [this] {
                   if (repaint_records) repaint_records();
                 }}) {
  // Without an image window, the image time is nullopt and the width is 0.
  record_dialog_ = new RecordDialog(
      {ui, lists_, [&window] { return static_cast<int>(window.Exercise().CurrentStation); },
       [this] { return shown_image_time ? shown_image_time() : std::nullopt; },
       [&window] { return window.WorkingOptions().Centroiding; },
       [this, &window] {
         // A new record makes the Analysis menu usable, even when EnableDataCommands had turned it
         // off.
         window.Menu().analysis->menuAction()->setEnabled(true);
         if (repaint_records) repaint_records();
       },
       [this] { commands_.OnListsChanged(); }, [this] { return image_window_width ? image_window_width() : 0; }},
      &window);

  report_ = new MeasReportWindow(
      report_env_,
      {lists_, [&window] { return window.Exercise().PlanetCode; }, [&window] { return window.DataSaved(); },
       [&window](bool saved) { window.SetDataSaved(saved); }, [this] { return commands_.OnSaveData(); },
       [&window] { return window.Login(); }, [&os] { return os.Now(); },
       [&window](const std::string& folder, const std::string& name) {
         // Writing the spreadsheet file enables the "Spreadsheet" entry and records which file it
         // opens.
         window.Menu().spreadsheet->setEnabled(true);
         window.SetSpreadsheetFile(folder, name);
       },
       [&window] { return window.Menu().spreadsheet->isEnabled(); }, [&window] { window.RunSpreadsheet(false); }},
      &window);
  // The commands need the report before any menu entry can run them.
  commands_.SetReport(report_);

  MainMenu& menu = window.Menu();
  QObject::connect(menu.view_edit_data, &QAction::triggered, report_, [this] { commands_.OnViewEditData(); });
  QObject::connect(menu.load_data, &QAction::triggered, report_, [this] { commands_.OnLoadData(); });
  QObject::connect(menu.clear_all_data, &QAction::triggered, report_, [this] { commands_.OnClearAllData(); });
  window.Hooks().save_data = [this] { return commands_.OnSaveData(); };
  window.Hooks().clear_data = [this] { commands_.OnClearAllData(); };
}

MainWindowData::~MainWindowData() {
  // They work on the lists, which go with this object.
  delete report_;
  // The record dialog is deleted after the report.
  delete record_dialog_;
}

// Load Data is left out, so loading stays possible while the other data commands are off.
void MainWindowData::EnableDataCommands(bool enabled) {
  MainMenu& menu = window_.Menu();
  for (QAction* command : {menu.view_edit_data, menu.save_data, menu.clear_all_data}) command->setEnabled(enabled);
  menu.analysis->menuAction()->setEnabled(enabled);
}

}  // namespace ombra
