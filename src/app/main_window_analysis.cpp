/*
 * Builds the analysis windows around one fit table and one parallax analysis, and wires them to
 * the main window and the measurement data. Each lambda captures the window, exercise or os by
 * reference and reads its state when called, so all three must outlive this object. The plot is
 * built first, then the time window from the plot's hooks, then the ephemeris report. Only after
 * that does the plot get hooks back into the other two.
 */
#include "app/main_window_analysis.h"

#include <QAction>

#include "analysis/analysis_links.h"
#include "app/list_print_heading.h"
#include "app/main_window.h"
#include "app/main_window_data.h"
#include "platform/os.h"

namespace ombra {

MainWindowAnalysis::MainWindowAnalysis(MainWindow& window, MainWindowData& data, Ui& ui, Os& os,
                                       SearchTextDialog& search_dialog, HelpDesk* help) {
  const ReportEnv report_env{ui, search_dialog, [&window] { return window.WorkFolder(); },
                             [&window, &os] {
                               return ListPrintHeading(window.Login(), window.WorkingOptions().LabTableNumber,
                                                       os.Now());
                             }};
  ExerciseState& exercise = window.Exercise();
  // The dataset is read on each call, so the plot follows later dataset selections.
  plot_ = std::make_unique<PlotWindow>(PlotEnv{
      ui, report_env, data.Lists(), fits_,
      [&exercise] { return PlotDataset{exercise.CurrentDataset.JD, exercise.PlanetCode}; },
      [&window]() -> const Options& { return window.WorkingOptions(); }, help});
  // Built after the plot because its hooks are taken from *plot_.
  time_window_ = std::make_unique<ObservationTimeWindow>(ui, report_env, exercise, fits_, parallax_,
                                                         ObservationTimeHooksFor(*plot_));
  ephemeris_ = std::make_unique<EphemerisReportWindow>(
      report_env, parallax_,
      EphemerisReportHooks{[&os] { return os.Now(); }, [&window] { return window.Login(); },
                           [&window] { return window.WorkingOptions().TestMode; },
                           [this](const std::string& path) {
                             // Each spreadsheet hook checks its public member first. An empty
                             // member makes the call do nothing, and the enabled check then yields
                             // false.
                             if (spreadsheet_file_written) spreadsheet_file_written(path);
                           },
                           [this] { return spreadsheet_enabled && spreadsheet_enabled(); },
                           [this] {
                             if (run_spreadsheet) run_spreadsheet();
                           },
                           [this] {
                             if (formatting_help) formatting_help();
                           }});
  // Set here rather than in PlotEnv, because these hooks need the time window and ephemeris
  // report, which did not exist when the plot was built.
  plot_->SetHooks(PlotHooksFor(ui, *time_window_, *ephemeris_, [&exercise] { return exercise.PlanetCode; }));

  // Using plot_ as the context object ties the connection's life to the plot window.
  QObject::connect(window.Menu().plot_fit_data, &QAction::triggered, plot_.get(), [this] {
    plot_->showNormal();
    plot_->raise();
  });
  // "Reset fits" from the data commands lands here and clears the shared fit table.
  window.Hooks().reset_fits = [this] { ResetFits(fits_); };
  data.repaint_records = [this] {
    // A hidden plot is not redrawn.
    if (plot_->isVisible()) plot_->Redraw();
  };
  data.data_cleared = [this] {
    plot_->OnDataCleared();
    time_window_->DataCleared();
  };
}

MainWindowAnalysis::~MainWindowAnalysis() = default;

}  // namespace ombra
