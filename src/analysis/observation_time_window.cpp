/*
 * Runs a dialog that picks an observation moment as whole minutes past the earliest measurement,
 * and keeps the fitted tracks and the plot's markers in step with it. Each scroll change rebuilds
 * moment_ from base_serial_ and the scroll value, shows its date and time, reads every station fit
 * off at it, and asks the plot to repaint. The first program-requested showing after construction
 * or DataCleared takes the base from the plot and rewinds to position 0. OK copies moment_ into
 * the analysis record and rebuilds the owned parallax report window.
 */
#include "analysis/observation_time_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt_text.h"
#include "widgets/clock_display.h"

namespace ombra {

// CustomizeWindowHint with only the title and minimize hints gives the dialog no close button, so
// it ends through OK or Cancel. It also stays above other windows.
ObservationTimeWindow::ObservationTimeWindow(Ui& ui, const ReportEnv& report_env, const ExerciseState& exercise,
                                             StationFitTable& fits, ParallaxAnalysis& analysis,
                                             ObservationTimeHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowStaysOnTopHint),
      ui_(ui),
      exercise_(exercise),
      fits_(fits),
      analysis_(analysis),
      hooks_(std::move(hooks)),
      ut_label_(new QLabel("UT:", this)),
      ut_clock_(new ClockDisplay(this)),
      date_panel_(new QLabel(this)),
      time_scroll_bar_(new QScrollBar(Qt::Horizontal, this)),
      ok_button_(new QPushButton("&OK", this)),
      cancel_button_(new QPushButton("&Cancel", this)),
      report_(std::make_unique<ParallaxReportWindow>(report_env)) {
  setObjectName("observationTimeWindow");
  // A window of the analysis never ends the program by closing.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle("Select Observation Time");
  QFont bold = font();
  bold.setPointSize(8);
  bold.setBold(true);
  setFont(bold);

  ut_label_->setObjectName("utLabel");
  ut_clock_->setObjectName("utClock");
  ut_clock_->SetSecondsShown(false);
  ut_clock_->SetSegmentColour(QColor(0, 255, 0));
  date_panel_->setObjectName("datePanel");
  date_panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  date_panel_->setAlignment(Qt::AlignCenter);
  // The width fits a long sample date in the panel's bold font plus 16 pixels, and is set before
  // the dialog's size is fixed.
  date_panel_->setMinimumWidth(date_panel_->fontMetrics().horizontalAdvance("September 30, 2004") + 16);
  auto* slider_panel = new QFrame(this);
  slider_panel->setObjectName("sliderPanel");
  slider_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  time_scroll_bar_->setObjectName("timeScrollBar");
  // Positions run from 0 to 480 inclusive, one a minute over eight hours. Paging moves ten
  // minutes.
  time_scroll_bar_->setRange(0, kObservationMinutes);
  time_scroll_bar_->setSingleStep(1);
  time_scroll_bar_->setPageStep(kObservationPageMinutes);
  ok_button_->setObjectName("okButton");
  ok_button_->setDefault(true);
  cancel_button_->setObjectName("cancelButton");

  auto* time_row = new QHBoxLayout;
  time_row->addWidget(ut_label_);
  time_row->addWidget(ut_clock_);
  time_row->addStretch();
  time_row->addWidget(date_panel_);
  auto* slider_layout = new QVBoxLayout(slider_panel);
  slider_layout->setContentsMargins(6, 6, 6, 6);
  slider_layout->addWidget(time_scroll_bar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(time_row);
  layout->addWidget(slider_panel);
  layout->addLayout(buttons);
  setMinimumWidth(360);
  setFixedSize(sizeHint().expandedTo(minimumSize()));

  // Every value change, by drag, arrow or page, goes through OnScrollChange. Cancel rejects
  // without touching the analysis record, but moment_ and the fits keep the last scrolled moment.
  connect(time_scroll_bar_, &QScrollBar::valueChanged, this, [this] { OnScrollChange(); });
  connect(ok_button_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);

  // Centred across the screen, just above its bottom edge.
  const ScreenSize screen = ui_.Screen();
  // The position is taken once, from the size just fixed. A 1920 x 1080 screen and a 360 x 140
  // dialog give (780, 910).
  move((screen.width - width()) / 2, screen.height - height() - 30);
}

ObservationTimeWindow::~ObservationTimeWindow() = default;

void ObservationTimeWindow::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, such as restoring from minimized. Only a
  // show the program requests resets the window, and only once per DataCleared.
  if (needs_init_ && !event->spontaneous()) {
    base_serial_ = hooks_.earliest_time();
    // Blocks valueChanged so the rewind does not run OnScrollChange. The steps below do that work
    // once, with the new base, while the blocker lasts to the end of this branch.
    const QSignalBlocker quiet(time_scroll_bar_);
    time_scroll_bar_->setValue(0);
    needs_init_ = false;
    UpdateTimeDisplay();
    // The tracks are read off at the moment shown, markers and report alike.
    EvaluateAtObservation();
    hooks_.repaint_plot();
  } else {
    UpdateTimeDisplay();
  }
  QDialog::showEvent(event);
}

void ObservationTimeWindow::UpdateTimeDisplay() {
  // Position 90 gives base_serial_ + 0.0625 day, 1 h 30 m after the earliest measurement.
  SetSerial(moment_, ObservationSerial(base_serial_, time_scroll_bar_->value()));
  date_panel_->setText(ToQString(LongDateStr(moment_)));
  ut_clock_->SetTime(moment_.UT.Hour, moment_.UT.Minute, static_cast<int>(std::floor(moment_.UT.Seconds)));
}

void ObservationTimeWindow::EvaluateAtObservation() { ombra::EvaluateAtObservation(fits_, JulianDate(moment_)); }

void ObservationTimeWindow::OnScrollChange() {
  UpdateTimeDisplay();
  EvaluateAtObservation();
  hooks_.repaint_plot();
}

void ObservationTimeWindow::OnOk() {
  // The moment is stored before the report is built and before accept() ends the modal run.
  analysis_.observation.Moment = moment_;
  BuildParallaxReport();
  accept();
}

void ObservationTimeWindow::BuildParallaxReport() {
  if (report_->isVisible()) report_->close();
  const ombra::ParallaxReport built = ombra::BuildParallaxReport(
      fits_, exercise_.PlanetCode, exercise_.CurrentDataset.JD, moment_, analysis_);
  report_->SetLines(built.lines);
  // With fewer than two listed stations the message is shown, and the report still opens with its
  // one-line explanation.
  if (built.message) ui_.ShowMessage(*built.message);
  report_->show();
}

}  // namespace ombra
