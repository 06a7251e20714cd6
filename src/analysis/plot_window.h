#pragma once
// PlotWindow: the plot and fit window. It draws every station's measured
// positions on the whole solar disk or, magnified, along the transit chord;
// in the detail view it fits a line or a parabola to each station's track,
// draws the fitted tracks, reports their parameters, prints itself, and
// leads on to the observation time and the ephemeris report. One window for
// the whole run; closing only hides it.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "analysis/plot_layout.h"
#include "analysis/station_fit.h"
#include "config/options.h"
#include "reports/report_window.h"

class QAction;
class QMenu;
class QPainter;
class QPrinter;

namespace ombra {

class FitReportWindow;
class HelpDesk;
struct HelpList;

// The run in use.
struct PlotDataset {
  long double jd = 0;            // Julian date of 0h UT of the transit date
  std::uint8_t planet_code = 0;  // 1 Venus, 2 Mercury
};

struct PlotEnv {
  Ui& ui;
  ReportEnv reports;                        // for the fit report window
  StationLists& lists;                      // the program's measurement lists
  StationFitTable& fits;                    // the program's fit table
  std::function<PlotDataset()> dataset;
  std::function<const Options&()> options;  // MonochromeDisplay, PrintInColor, AnalysisHelpList
  HelpDesk* help = nullptr;                 // the program's help; none: Help stays disabled
};

// The windows this one leads to and that live elsewhere. An empty hook is
// a window not there: its part is skipped.
struct PlotHooks {
  std::function<void()> evaluate_fits{};              // every fit at the chosen observation time
  std::function<bool()> parallax_report_visible{};
  std::function<void()> close_parallax_report{};
  std::function<void()> rebuild_parallax_report{};
  std::function<bool()> select_observation_time{};    // modal; true when closed with OK
  std::function<void()> show_ephemeris_report{};      // "Sun, Planet, Baseline Data..."
  std::function<void()> close_ephemeris_report{};
};

class PlotWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit PlotWindow(PlotEnv env, QWidget* parent = nullptr);
  ~PlotWindow() override;
  void SetHooks(PlotHooks hooks) { hooks_ = std::move(hooks); }

  // --- commands ---
  void OnSolarDisk();
  void OnDetail();
  void OnPrint();
  void OnAsRecorded();
  void OnLinearFit();
  void OnQuadraticFit();
  void OnFitParameters();
  void OnSelectObservationTime();
  void OnPositionData();
  void OnHelp();
  // All measurements were cleared: the data commands off, back to the disk view.
  void OnDataCleared();
  // The measurements changed: drawn again; the fits stay until the next fit command.
  void Redraw();

  // --- state ---
  enum class DataMode { AsRecorded, Linear, Quadratic };
  bool DetailView() const { return detail_view_; }
  DataMode Mode() const { return mode_; }
  bool FitShown() const { return mode_ != DataMode::AsRecorded; }
  bool PrintColors() const { return print_colors_; }
  const StationResiduals& Residuals() const { return residuals_; }
  // The earliest measurement's serial date-time, as of the last detail layout.
  double EarliestTime() const { return extents_.EarliestTime; }
  // The geometry of the next drawing (laid out first when needed).
  const PlotLayout& Layout();
  std::string Caption() const;
  FitReportWindow* FitReport() const { return fit_report_.get(); }

  // The drawing in the current colours, the size of the client area.
  QImage Render();
  // Heading, caption, view and the drawing in the printer's colours (black
  // on white unless PrintInColor); false when the printer failed.
  bool PrintWindow(QPrinter& printer);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Canvas;
  void BuildMenus();
  void ShowMenuState();
  void RunFits(FitKind kind);
  void LayOut();
  void DrawFrame(QPainter& painter, const PlotScheme& scheme) const;
  void DrawData(QPainter& painter, const PlotScheme& scheme);
  void DrawStation(QPainter& painter, const PlotScheme& scheme, int slot, int legend_index);

  PlotEnv env_;
  PlotHooks hooks_;
  bool detail_view_ = false;
  DataMode mode_ = DataMode::AsRecorded;
  bool needs_layout_ = true;
  bool print_colors_ = false;
  bool centred_ = false;
  PlotLayout layout_;
  PlotExtents extents_;
  StationResiduals residuals_;
  std::unique_ptr<FitReportWindow> fit_report_;
  std::shared_ptr<HelpList> help_list_;  // the analysis topics, loaded on showing

  Canvas* canvas_;
  QMenu* view_menu_;
  QAction* solar_disk_action_;
  QAction* detail_action_;
  QAction* print_window_action_;
  QAction* close_action_;
  QMenu* data_menu_;
  QAction* as_recorded_action_;
  QMenu* curve_fit_menu_;
  QAction* linear_action_;
  QAction* quadratic_action_;
  QAction* fit_parameters_action_;
  QAction* select_observation_time_action_;
  QAction* position_data_action_;
  QAction* help_action_;
};

}  // namespace ombra
