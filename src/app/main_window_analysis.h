#pragma once
// The analysis as the program joins it to the main window: the station
// fits, the plot and fit window, the observation-time window with the
// parallax report, and the ephemeris and baseline report. Made once at
// start-up, after the measurement data it reads.

#include <memory>

#include "analysis/parallax.h"
#include "analysis/station_fit.h"

namespace ombra {

class EphemerisReportWindow;
class HelpDesk;
class MainWindow;
class MainWindowData;
class ObservationTimeWindow;
class Os;
class PlotWindow;
class Ui;

class MainWindowAnalysis {
 public:
  // help: the program's help; none leaves the windows' Help commands off.
  MainWindowAnalysis(MainWindow& window, MainWindowData& data, Ui& ui, Os& os, HelpDesk* help);
  ~MainWindowAnalysis();
  MainWindowAnalysis(const MainWindowAnalysis&) = delete;
  MainWindowAnalysis& operator=(const MainWindowAnalysis&) = delete;

  PlotWindow& Plot() { return *plot_; }
  StationFitTable& Fits() { return fits_; }

 private:
  StationFitTable fits_{};
  ParallaxAnalysis parallax_;
  std::unique_ptr<PlotWindow> plot_;
  std::unique_ptr<ObservationTimeWindow> time_window_;
  std::unique_ptr<EphemerisReportWindow> ephemeris_;
};

}  // namespace ombra
