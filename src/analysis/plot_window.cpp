/*
 * Implements the plot window: a main window whose client area paints an image that Render builds
 * afresh on each paint, from a layout that LayOut recomputes only while needs_layout_ is set. Menu
 * commands change two pieces of state, the view (disk or detail) and the data mode (as recorded,
 * linear or quadratic fit). They then call ShowMenuState to sync the ticks and Redraw to lay out
 * again and repaint. Fitting goes through the station fit functions on the shared lists and fit
 * table, and other windows are reached only through optional hooks. Printing renders the same
 * image in print colours and places it under a text heading.
 */
#include "analysis/plot_window.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>

#include "analysis/fit_report.h"
#include "analysis/fit_report_window.h"
#include "measure/meas_record.h"
#include "platform/qt_text.h"
#include "reports/help_desk.h"

namespace ombra {
namespace {

// The drawing is made at 96 pixels per inch, so its point sizes are those
// of the screen it was laid out for.
constexpr int kDotsPerMeter96 = 3780;

QColor ToQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }
QPoint ToQPoint(PixelPoint p) { return QPoint(p.x, p.y); }

// Every font starts from one family with a sans-serif style hint, so a similar face is chosen
// where that family is absent.
QFont PlotFont() {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  return font;
}
QFont PanelFont() {
  QFont font = PlotFont();
  // A pixel size does not depend on the paint device's resolution, so frame labels keep one size.
  font.setPixelSize(15);
  return font;
}
QFont PointFont(int points) {
  QFont font = PlotFont();
  // Point sizes are resolved against the device's resolution, which Render fixes at 96 per inch
  // for the image.
  font.setPointSize(points);
  return font;
}

// Text placed by its top-left corner.
void WriteAt(QPainter& painter, QPoint at, const std::string& text) {
  // drawText places text by its baseline, so the ascent moves a top-left point down to it: at (10,
  // 10) with an ascent of 12 the baseline is y 22.
  painter.drawText(at + QPoint(0, painter.fontMetrics().ascent()), ToQString(text));
}

}  // namespace

// The client area: shows the window's drawing.
class PlotWindow::Canvas : public QWidget {
 public:
  explicit Canvas(PlotWindow& window) : QWidget(&window), window_(window) { setObjectName("plotCanvas"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The whole image is rebuilt on every paint event; nothing is cached between paints.
    painter.drawImage(0, 0, window_.Render());
  }

 private:
  PlotWindow& window_;
};

PlotWindow::PlotWindow(PlotEnv env, QWidget* parent)
    : QMainWindow(parent, Qt::Window), env_(std::move(env)), canvas_(new Canvas(*this)) {
  // With this off, closing the plot window does not end the application even when it is the last
  // window shown.
  setAttribute(Qt::WA_QuitOnClose, false);
  setCentralWidget(canvas_);
  BuildMenus();
  // The three data commands start disabled; they become usable only after a fit or an accepted
  // observation time.
  fit_parameters_action_->setEnabled(false);
  select_observation_time_action_->setEnabled(false);
  position_data_action_->setEnabled(false);
  ShowMenuState();
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::BuildMenus() {
  // Builds one menu entry whose handler is a member function pointer; after the handler runs, the
  // ticks are redrawn from state.
  const auto entry = [this](QMenu* menu, const char* name, const char* text, void (PlotWindow::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, handler] {
      (this->*handler)();
      ShowMenuState();  // Qt flipped the clicked tick; the state decides it
    });
    return action;
  };
  const auto submenu = [](QMenu* menu, const char* name) {
    menu->setObjectName(name);
    return menu;
  };

  view_menu_ = submenu(menuBar()->addMenu("&View"), "viewMenu");
  solar_disk_action_ = entry(view_menu_, "solarDiskAction", "&Solar Disk", &PlotWindow::OnSolarDisk);
  detail_action_ = entry(view_menu_, "detailAction", "&Detail", &PlotWindow::OnDetail);
  print_window_action_ = entry(view_menu_, "printWindowAction", "&Print Window...", &PlotWindow::OnPrint);
  // Close bypasses entry: it calls QWidget::close, which ends in closeEvent, and leaves no menu
  // state to refresh.
  close_action_ = view_menu_->addAction("&Close");
  close_action_->setObjectName("closeAction");
  connect(close_action_, &QAction::triggered, this, &QWidget::close);

  data_menu_ = submenu(menuBar()->addMenu("&Data"), "dataMenu");
  as_recorded_action_ = entry(data_menu_, "asRecordedAction", "As &Recorded", &PlotWindow::OnAsRecorded);
  curve_fit_menu_ = submenu(data_menu_->addMenu("Curve &Fit"), "curveFitMenu");
  linear_action_ = entry(curve_fit_menu_, "linearAction", "&Linear", &PlotWindow::OnLinearFit);
  quadratic_action_ = entry(curve_fit_menu_, "quadraticAction", "&Quadratic", &PlotWindow::OnQuadraticFit);
  fit_parameters_action_ =
      entry(data_menu_, "fitParametersAction", "View Fit &Parameters", &PlotWindow::OnFitParameters);
  select_observation_time_action_ = entry(data_menu_, "selectObservationTimeAction", "Select Observation &Time...",
                                          &PlotWindow::OnSelectObservationTime);
  position_data_action_ =
      entry(data_menu_, "positionDataAction", "Sun, Planet, Baseline Data...", &PlotWindow::OnPositionData);

  help_action_ = menuBar()->addAction("&Help");
  help_action_->setObjectName("helpAction");
  connect(help_action_, &QAction::triggered, this, [this] { OnHelp(); });

  // The Curve Fit submenu's own action is checkable too, so it can show a tick while either fit
  // mode is on.
  for (QAction* tickable : {solar_disk_action_, detail_action_, as_recorded_action_, curve_fit_menu_->menuAction(),
                            linear_action_, quadratic_action_})
    tickable->setCheckable(true);
}

// Derives every tick and the Data menu's enabled state from detail_view_ and mode_ alone; with
// mode Quadratic, As Recorded and Linear are unticked while Curve Fit and Quadratic are ticked.
void PlotWindow::ShowMenuState() {
  solar_disk_action_->setChecked(!detail_view_);
  detail_action_->setChecked(detail_view_);
  // The Data menu and its Curve Fit submenu can be used only in the detail view.
  data_menu_->menuAction()->setEnabled(detail_view_);
  curve_fit_menu_->menuAction()->setEnabled(detail_view_);
  as_recorded_action_->setChecked(mode_ == DataMode::AsRecorded);
  curve_fit_menu_->menuAction()->setChecked(mode_ != DataMode::AsRecorded);
  linear_action_->setChecked(mode_ == DataMode::Linear);
  quadratic_action_->setChecked(mode_ == DataMode::Quadratic);
}

// --- commands ---

void PlotWindow::OnSolarDisk() {
  if (!detail_view_) return;
  detail_view_ = false;
  needs_layout_ = true;
  // Leaving the detail view also drops back to the recorded data, so the disk view never shows
  // fitted tracks.
  mode_ = DataMode::AsRecorded;
  ShowMenuState();
  Redraw();
}

void PlotWindow::OnDetail() {
  // Entering the detail view keeps the current data mode.
  if (detail_view_) return;
  detail_view_ = true;
  needs_layout_ = true;
  ShowMenuState();
  Redraw();
}

void PlotWindow::OnAsRecorded() {
  mode_ = DataMode::AsRecorded;
  fit_parameters_action_->setEnabled(false);
  select_observation_time_action_->setEnabled(false);
  ShowMenuState();
  Redraw();
}

void PlotWindow::OnLinearFit() { RunFits(FitKind::Linear); }

void PlotWindow::OnQuadraticFit() { RunFits(FitKind::Quadratic); }

// The steps run in this order for a reason. Fitted is cleared because FitStations skips fitted
// slots, so this makes every slot refit. A visible parallax report is closed before the fit table
// changes and rebuilt only after the new fits, residuals and evaluation at the observation time
// are in place.
void PlotWindow::RunFits(FitKind kind) {
  mode_ = kind == FitKind::Linear ? DataMode::Linear : DataMode::Quadratic;
  ShowMenuState();
  ClearFitted(env_.fits);
  // Each hook is tested before it is called, because an empty std::function throws when called.
  const bool parallax_shown = hooks_.parallax_report_visible && hooks_.parallax_report_visible();
  if (parallax_shown && hooks_.close_parallax_report) hooks_.close_parallax_report();
  FitStations(env_.lists, kind, env_.dataset().jd, env_.fits);
  residuals_ = ComputeResiduals(env_.lists, env_.fits);
  if (hooks_.evaluate_fits) hooks_.evaluate_fits();
  fit_parameters_action_->setEnabled(true);
  select_observation_time_action_->setEnabled(true);
  Redraw();
  if (parallax_shown && hooks_.rebuild_parallax_report) hooks_.rebuild_parallax_report();
}

void PlotWindow::OnFitParameters() {
  if (mode_ == DataMode::AsRecorded) return;
  const FitKind kind = mode_ == DataMode::Linear ? FitKind::Linear : FitKind::Quadratic;
  // The report window is created on first use and reused afterwards.
  if (!fit_report_) fit_report_ = std::make_unique<FitReportWindow>(env_.reports);
  fit_report_->ShowReport(FitReportFileName(kind), FitReportLines(kind, Caption(), env_.dataset().jd, env_.fits,
                                                                  residuals_, env_.lists));
}

void PlotWindow::OnSelectObservationTime() {
  if (!hooks_.select_observation_time) return;
  // Position data stays usable only while the last observation time dialog closed with OK; a
  // cancel disables it again.
  position_data_action_->setEnabled(hooks_.select_observation_time());
}

void PlotWindow::OnPositionData() {
  if (hooks_.show_ephemeris_report) hooks_.show_ephemeris_report();
}

void PlotWindow::OnHelp() {
  if (env_.help != nullptr) env_.help->ChooseTopic(help_list_);
}

void PlotWindow::OnPrint() {
  // An early return on setup failure or cancel leaves the window untouched.
  QPrinter printer(QPrinter::HighResolution);
  if (!env_.ui.SetUpPrinter(printer)) return;
  BusyCursor busy(env_.ui);
  // The window is disabled while it prints, so no command can change state mid-render. The redraw
  // afterwards repaints with the display colours, since PrintWindow changes print_colors_.
  setEnabled(false);
  PrintWindow(printer);
  setEnabled(true);
  Redraw();
}

void PlotWindow::OnDataCleared() {
  fit_parameters_action_->setEnabled(false);
  select_observation_time_action_->setEnabled(false);
  position_data_action_->setEnabled(false);
  OnSolarDisk();
}

void PlotWindow::Redraw() {
  // New measurements can move the detail view's extents.
  if (detail_view_) needs_layout_ = true;
  if (needs_layout_) LayOut();
  canvas_->update();
}

// --- layout and drawing ---

std::string PlotWindow::Caption() const {
  // The dataset is fetched through the callback on each call, so the caption follows the current
  // run.
  const PlotDataset dataset = env_.dataset();
  return PlotCaption(dataset.planet_code, dataset.jd);
}

const PlotLayout& PlotWindow::Layout() {
  if (needs_layout_) LayOut();
  return layout_;
}

void PlotWindow::LayOut() {
  const int screen_width = env_.ui.Screen().width;
  if (detail_view_) {
    // Extents are measured only in the detail view, so EarliestTime reflects the last detail
    // layout.
    extents_ = MeasureExtents(env_.lists, env_.dataset().jd);
    layout_ = DetailLayout(screen_width, extents_.WidthFactor, extents_.HeightFactor);
  } else {
    layout_ = DiskLayout(screen_width);
  }
  // The canvas is square and fixed, and adjustSize then fits the window to the menu bar plus the
  // canvas.
  canvas_->setFixedSize(layout_.PlotSize, layout_.PlotSize);
  adjustSize();
  needs_layout_ = false;
}

QImage PlotWindow::Render() {
  // Going through Layout lays out first when flagged, so the image size always matches the canvas.
  const PlotLayout& layout = Layout();
  // print_colors_ picks the print scheme. showEvent sets it from MonochromeDisplay, so a
  // monochrome display also uses it on screen.
  const PlotScheme scheme = print_colors_ ? PrintScheme() : ScreenScheme();
  QImage image(layout.PlotSize, layout.PlotSize, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter96);
  image.setDotsPerMeterY(kDotsPerMeter96);
  image.fill(ToQColor(scheme.background));
  QPainter painter(&image);
  // Ellipses take the brush, so the limb and the station markers are filled with the background
  // rather than left transparent.
  painter.setBrush(ToQColor(scheme.background));
  DrawFrame(painter, scheme);
  // Without any measurements only the frame is drawn.
  if (!env_.lists.AllEmpty()) DrawData(painter, scheme);
  return image;
}

void PlotWindow::DrawFrame(QPainter& painter, const PlotScheme& scheme) const {
  const PlotLayout& l = layout_;
  const PlotFrame frame =
      l.Detail ? DetailFrame(l, extents_.WidthFactor, extents_.HeightFactor) : DiskFrame(l);
  if (frame.limb) {
    painter.setPen(QPen(ToQColor(scheme.limb), 1));
    painter.drawEllipse(QRect(QPoint(l.BoxLeft, l.BoxTop), QPoint(l.BoxRight, l.BoxBottom)));
  }
  painter.setPen(QPen(ToQColor(scheme.frame), 1));
  for (const FrameLine& line : frame.lines) painter.drawLine(ToQPoint(line.from), ToQPoint(line.to));
  painter.setFont(PanelFont());
  // Each label stands on its own patch of background, so the limb circle
  // that passes under "1.0" and "-1.0" does not cut through the text.
  painter.setBackground(ToQColor(scheme.background));
  painter.setBackgroundMode(Qt::OpaqueMode);
  for (const FrameLabel& label : frame.labels) WriteAt(painter, ToQPoint(label.at), label.text);
  // Restores transparent text so that the titles and legends drawn afterwards get no background
  // patches.
  painter.setBackgroundMode(Qt::TransparentMode);
}

void PlotWindow::DrawData(QPainter& painter, const PlotScheme& scheme) {
  painter.setPen(ToQColor(scheme.title));
  painter.setFont(PointFont(8));
  const char* title = "Measured Position Data";
  // The fit titles appear only in the detail view; the disk view always shows measured data.
  if (detail_view_ && mode_ == DataMode::Linear) title = "Linear Fit to Position Data";
  if (detail_view_ && mode_ == DataMode::Quadratic) title = "Quadratic Fit to Position Data";
  WriteAt(painter, {10, 10}, title);
  WriteAt(painter, {10, 30}, "Unit is Solar Radius");
  int legend_index = 0;
  // legend_index counts only the stations drawn, so legends pack without gaps: with slots 1 and 3
  // filled and slot 2 empty, they get indices 0 and 1.
  for (int slot = 1; slot <= kStationCount; ++slot) {
    if (env_.lists.Station(slot).IsEmpty()) continue;
    DrawStation(painter, scheme, slot, legend_index++);
  }
}

void PlotWindow::DrawStation(QPainter& painter, const PlotScheme& scheme, int slot, int legend_index) {
  const QColor colour = ToQColor(scheme.station[slot - 1]);
  const StationRec& station = Station(slot);
  const std::string code(station.Code);
  painter.setPen(QPen(colour, 1));

  const QPoint legend = ToQPoint(LegendPosition(layout_, legend_index));
  painter.setFont(PointFont(10));
  if (detail_view_) {
    // In the detail view the code is drawn in the station colour, then the legend text 40 pixels
    // right in the title colour and a smaller font; pen and font are then set back for the points.
    WriteAt(painter, legend, code + " - ");
    painter.setPen(ToQColor(scheme.title));
    painter.setFont(PointFont(8));
    WriteAt(painter, legend + QPoint(40, 2), StationLegendText(station));
    painter.setPen(QPen(colour, 1));
    painter.setFont(PointFont(10));
  } else {
    WriteAt(painter, legend, code);
  }

  QPolygon points;
  MeasList& list = env_.lists.Station(slot);
  // Reset rewinds the list's cursor before Next walks it.
  list.Reset();
  while (const MeasRecord* r = list.Next()) points << ToQPoint(MapToPixel(layout_, r->X, r->Y));
  // points is never empty here, because DrawData skips empty lists before calling this.
  if (detail_view_) WriteAt(painter, points.first() + QPoint(-30, -10), code);
  // Recorded points are joined only while no fit is shown; with a fit, the fitted track replaces
  // the joining line.
  if (!FitShown()) painter.drawPolyline(points);
  for (const QPoint& p : points) painter.drawEllipse(p, 3, 3);

  if (!FitShown()) return;
  const StationFit& fit = env_.fits[slot - 1];
  // A slot can lack a fit, for example when it has too few distinct times, and then shows only its
  // markers.
  if (!fit.Fitted) return;
  QPolygon track;
  const auto add_fitted = [&](long double jd) {
    long double x = 0, y = 0;
    if (EvaluateFit(env_.fits, slot, jd, x, y)) track << ToQPoint(MapToPixel(layout_, x, y));
  };
  // A linear track is straight, so its two end points are enough. A parabola is sampled at the
  // times QuadraticTrackTimes gives, and any time EvaluateFit rejects is skipped.
  if (fit.Kind == 0) {
    add_fitted(fit.FirstJD);
    add_fitted(fit.LastJD);
  } else {
    for (const long double jd : QuadraticTrackTimes(fit.FirstJD, fit.LastJD)) add_fitted(jd);
  }
  painter.drawPolyline(track);
  // Marks the fitted position at the chosen observation time with a larger circle, only when that
  // time lies within the data span.
  if (fit.InSpan) {
    painter.setPen(QPen(ToQColor(scheme.title), 1));
    painter.drawEllipse(ToQPoint(MapToPixel(layout_, fit.XObs, fit.YObs)), 5, 5);
  }
}

// --- printing ---

bool PlotWindow::PrintWindow(QPrinter& printer) {
  const PrintHeading heading = env_.reports.print_heading();
  // The job name is cut to 64 characters.
  printer.setDocName(ToQString(PrintJobTitle(heading).substr(0, 64)));
  // The print scheme is used unless PrintInColor is set, and the display setting is restored right
  // after rendering so later screen paints are unaffected.
  print_colors_ = !env_.options().PrintInColor;
  const QImage image = Render();
  print_colors_ = env_.options().MonochromeDisplay;
  QPainter painter;
  // Returns before anything is printed when the painter cannot start on the printer.
  if (!painter.begin(&printer)) return false;
  QFont font = PlotFont();
  font.setPointSize(10);
  font.setBold(true);
  painter.setFont(font);
  const std::vector<std::string> heading_lines = PrintHeadingLines(heading);
  const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  const PlotPrintLayout page =
      LayOutPlotPrint(painter.fontMetrics().height(), static_cast<int>(heading_lines.size()), landscape,
                      printer.width(), printer.height(), image.width(), image.height());
  for (std::size_t i = 0; i < heading_lines.size(); ++i)
    WriteAt(painter, {page.left, page.heading_y[i]}, heading_lines[i]);
  WriteAt(painter, {page.left, page.caption_y}, Caption());
  WriteAt(painter, {page.left, page.view_y}, detail_view_ ? "Detail View" : "Solar Disk View");
  // When the page layout calls for it, the heading and a note go on page 1, and the image goes on
  // page 2 under a name line cut to 49 characters.
  if (page.second_page) {
    WriteAt(painter, ToQPoint(page.note_at), "(Screen Image Printed on Next Page)");
    printer.newPage();
    WriteAt(painter, {page.left, 0}, (heading.names[0] + " - Page 2").substr(0, 49));
  }
  // The image is scaled into the rectangle the page layout chose.
  painter.drawImage(QRect(page.image_x, page.image_y, page.image_width, page.image_height), image);
  return painter.end();
}

// --- events ---

void PlotWindow::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, such as restoring from minimised; state
  // is refreshed only on shows the program itself requests.
  if (!event->spontaneous()) {
    if (needs_layout_) LayOut();
    ShowMenuState();
    setWindowTitle(ToQString(Caption()));
    // Reread on each show, so a changed display option takes effect the next time the window
    // opens.
    print_colors_ = env_.options().MonochromeDisplay;
    const std::string& help_list = env_.options().AnalysisHelpList;
    // Help is enabled only with both a topic list name and a help desk, and the list is loaded
    // again on each show.
    help_action_->setEnabled(!help_list.empty() && env_.help != nullptr);
    if (help_action_->isEnabled()) help_list_ = env_.help->LoadList(help_list);
    // The window is centred only on its first show, so later shows keep wherever the user moved
    // it. For example, a 1024 by 768 screen with a 600 by 650 window gives (212, 59).
    if (!centred_) {
      const ScreenSize screen = env_.ui.Screen();
      move((screen.width - width()) / 2, (screen.height - height()) / 2);
      centred_ = true;
    }
  }
  QMainWindow::showEvent(event);
}

void PlotWindow::closeEvent(QCloseEvent* event) {
  // The dependent report windows are closed first, then the window is hidden.
  if (hooks_.close_parallax_report) hooks_.close_parallax_report();
  if (hooks_.close_ephemeris_report) hooks_.close_ephemeris_report();
  hide();
  QMainWindow::closeEvent(event);
}

}  // namespace ombra
