#include "app/main_window_data.h"

#include <QAction>
#include <QMenu>
#include <cstdio>

#include "app/main_window.h"
#include "astro/date_time.h"
#include "measure/meas_report_window.h"
#include "measure/record_dialog.h"
#include "platform/os.h"
#include "reports/print_layout.h"

namespace ombra {
namespace {

// Names, table and the time for printed pages: "2004/06/08 14:05:09".
PrintHeading PrintHeadingNow(MainWindow& window, double now) {
  DateRec date;
  SetSerial(date, now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", static_cast<int>(date.Year),
                static_cast<int>(date.Month), static_cast<int>(date.Day), static_cast<int>(date.ClockTime.Hour),
                static_cast<int>(date.ClockTime.Minute), static_cast<int>(date.ClockTime.Seconds));
  const LoginRec& login = window.Login();
  return {text, {login.Name1, login.Name2, login.Name3, login.Name4}, window.WorkingOptions().LabTableNumber};
}

}  // namespace

MainWindowData::MainWindowData(MainWindow& window, Ui& ui, Os& os, SearchTextDialog& search_dialog)
    : window_(window),
      commands_({ui, lists_, [&window] { return window.WorkFolder(); },
                 [&window] { return window.Exercise().PlanetCode; }, [&window] { return window.DataSaved(); },
                 [&window](bool saved) { window.SetDataSaved(saved); },
                 [this](bool enabled) { EnableDataCommands(enabled); },
                 [&window] {
                   if (window.Hooks().reset_fits) window.Hooks().reset_fits();
                 },
                 [this] {
                   if (data_cleared) data_cleared();
                 }}) {
  record_dialog_ = new RecordDialog(
      {ui, lists_, [&window] { return static_cast<int>(window.Exercise().CurrentStation); },
       [this] { return shown_image_time ? shown_image_time() : std::nullopt; },
       [&window] { return window.WorkingOptions().Centroiding; },
       [this, &window] {
         window.Menu().analysis->menuAction()->setEnabled(true);
         if (repaint_records) repaint_records();
       },
       [this] { commands_.OnListsChanged(); }, [this] { return image_window_width ? image_window_width() : 0; }},
      &window);

  const ReportEnv report_env{ui, search_dialog, [&window] { return window.WorkFolder(); },
                             [&window, &os] { return PrintHeadingNow(window, os.Now()); }};
  report_ = new MeasReportWindow(
      report_env,
      {lists_, [&window] { return window.Exercise().PlanetCode; }, [&window] { return window.DataSaved(); },
       [&window](bool saved) { window.SetDataSaved(saved); }, [this] { return commands_.OnSaveData(); },
       [&window] { return window.Login(); }, [&os] { return os.Now(); },
       [this, &window](const std::string& folder, const std::string& name) {
         window.Menu().spreadsheet->setEnabled(true);
         if (spreadsheet_file_written) spreadsheet_file_written(folder, name);
       },
       [&window] { return window.Menu().spreadsheet->isEnabled(); },
       [this] {
         if (run_spreadsheet) run_spreadsheet();
       }},
      &window);
  commands_.SetReport(report_);

  MainMenu& menu = window.Menu();
  QObject::connect(menu.view_edit_data, &QAction::triggered, report_, [this] { commands_.OnViewEditData(); });
  QObject::connect(menu.load_data, &QAction::triggered, report_, [this] { commands_.OnLoadData(); });
  QObject::connect(menu.clear_all_data, &QAction::triggered, report_, [this] { commands_.OnClearAllData(); });
  window.Hooks().save_data = [this] { commands_.OnSaveData(); };
  window.Hooks().clear_data = [this] { commands_.OnClearAllData(); };
}

MainWindowData::~MainWindowData() {
  // They work on the lists, which go with this object.
  delete report_;
  delete record_dialog_;
}

void MainWindowData::EnableDataCommands(bool enabled) {
  MainMenu& menu = window_.Menu();
  for (QAction* command : {menu.view_edit_data, menu.save_data, menu.clear_all_data}) command->setEnabled(enabled);
  menu.analysis->menuAction()->setEnabled(enabled);
}

}  // namespace ombra
