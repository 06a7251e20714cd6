// Shows the plot window on the generated tracks of the window tests, fitted
// with lines, joined to the observation-time window and the ephemeris
// report as the program joins them, for looking at them on a real display
// (not run by ctest). The observation-time window opens at once; the
// plot's Data menu leads on.

#include <QApplication>
#include <QTimer>

#include "analysis/analysis_links.h"
#include "platform/qt_ui.h"
#include "reports/search_text_dialog.h"
#include "transit_tracks.h"

int main(int argc, char** argv) {
  using namespace ombra;
  QApplication app(argc, argv);
  QtUi ui;
  SearchTextDialog search_dialog;
  const ReportEnv reports{ui, search_dialog, [] { return std::string("/tmp/"); }, [] { return PrintHeading{}; }};
  StationLists lists;
  test::AddGeneratedTracks(lists);
  StationFitTable fits{};
  Options options;
  options.TestMode = true;
  ExerciseState exercise;
  exercise.PlanetCode = 1;
  exercise.CurrentDataset.JD = test::kTransitDayJD;
  ParallaxAnalysis analysis;
  PlotWindow plot({ui, reports, lists, fits, [] { return PlotDataset{test::kTransitDayJD, 1}; },
                   [&]() -> const Options& { return options; }});
  ObservationTimeWindow time_window(ui, reports, exercise, fits, analysis, ObservationTimeHooksFor(plot));
  EphemerisReportWindow ephemeris(reports, analysis,
                                  {[] { return 46368.5; }, [] { return LoginRec{"Ann Lee", "Cy Ho", "", "", "7", ""}; },
                                   [&] { return options.TestMode; }, [](const std::string&) {}, [] { return false; },
                                   [] {}, [] {}});
  plot.SetHooks(PlotHooksFor(ui, time_window, ephemeris, [&] { return exercise.PlanetCode; }));
  plot.show();
  plot.move(0, 0);
  plot.OnDetail();
  plot.OnLinearFit();
  QTimer::singleShot(500, [&] { plot.OnSelectObservationTime(); });
  return app.exec();
}
