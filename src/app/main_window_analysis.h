#pragma once
// The analysis as the program joins it to the main window: the station
// fits, the plot and fit window, the observation-time window with the
// parallax report, and the ephemeris and baseline report. Made once at
// start-up, after the measurement data it reads.

#include <functional>
#include <memory>
#include <string>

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
class SearchTextDialog;
class Ui;

class MainWindowAnalysis {
 public:
  // help: the program's help; none leaves the windows' Help commands off.
  MainWindowAnalysis(MainWindow& window, MainWindowData& data, Ui& ui, Os& os, SearchTextDialog& search_dialog,
                     HelpDesk* help);
  ~MainWindowAnalysis();
  MainWindowAnalysis(const MainWindowAnalysis&) = delete;
  MainWindowAnalysis& operator=(const MainWindowAnalysis&) = delete;

  PlotWindow& Plot() { return *plot_; }
  StationFitTable& Fits() { return fits_; }

  // What the spreadsheet command supplies, when it exists; each may stay empty.
  std::function<void(const std::string& path)> spreadsheet_file_written;
  std::function<bool()> spreadsheet_enabled;
  std::function<void()> run_spreadsheet;
  std::function<void()> formatting_help;

 private:
  StationFitTable fits_{};
  ParallaxAnalysis parallax_;
  std::unique_ptr<PlotWindow> plot_;
  std::unique_ptr<ObservationTimeWindow> time_window_;
  std::unique_ptr<EphemerisReportWindow> ephemeris_;
};

}  // namespace ombra
