// Shows the plot and fit window on the generated tracks of the window tests,
// for looking at it on a real display (not run by ctest):
//   plot_window_demo disk|detail|linear|quadratic|report
// "report" shows the quadratic fit and its report window.

#include <QApplication>

#include "analysis/fit_report_window.h"
#include "analysis/plot_window.h"
#include "platform/qt_ui.h"
#include "reports/search_text_dialog.h"
#include "transit_tracks.h"

int main(int argc, char** argv) {
  using namespace ombra;
  QApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "disk";
  QtUi ui;
  SearchTextDialog search_dialog;
  StationLists lists;
  test::AddGeneratedTracks(lists);
  StationFitTable fits{};
  Options options;
  const long double observation_jd = test::kTransitDayJD + 0.33L;
  PlotWindow window({ui,
                     {ui, search_dialog, [] { return std::string("/tmp/"); }, [] { return PrintHeading{}; }},
                     lists,
                     fits,
                     [] { return PlotDataset{test::kTransitDayJD, 1}; },
                     [&]() -> const Options& { return options; }});
  window.SetHooks({.evaluate_fits = [&] {
    for (int slot = 1; slot <= kStationCount; ++slot) {
      StationFit& fit = fits[slot - 1];
      fit.InSpan = EvaluateFit(fits, slot, observation_jd, fit.XObs, fit.YObs);
    }
  }});
  window.show();
  if (mode != "disk") window.OnDetail();
  if (mode == "linear") window.OnLinearFit();
  if (mode == "quadratic" || mode == "report") window.OnQuadraticFit();
  if (mode == "report") {
    window.OnFitParameters();
    window.FitReport()->move(0, 0);
  }
  return app.exec();
}
