/*
 * Shows an always-on-top, enlarged copy of the image window's drawing around a display point, with
 * an inverted cross-hair. ShowRegion stores the caption and view, moves the base only for a new
 * centre, and repaints. Each paint asks View for a fresh image built from the base, the current
 * region size and both scroll values. A scroll change runs OnScroll, which redraws around the same
 * base and reports the shifted spot through the fine_spot hook. Showing and closing report through
 * shown_changed.
 */
#include "measure/magnifier_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "measure/region_size_dialog.h"
#include "platform/ui.h"

namespace ombra {
namespace {

// Thickness of each bar in pixels; its long side is fixed to kMagnifierViewSide so the bar spans
// the view exactly.
constexpr int kScrollBarWidth = 16;
constexpr int kScrollPageStep = 10;

}  // namespace

// The view: the enlarged region and its cross-hair, drawn on every paint.
class MagnifierWindow::ViewArea : public QWidget {
 public:
  explicit ViewArea(MagnifierWindow& window) : window_(window) {
    setFixedSize(kMagnifierViewSide, kMagnifierViewSide);
  }

 protected:
  // Nothing is cached: View() is rebuilt on every paint, so a new canvas, region size or scroll
  // value shows on the next repaint.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, window_.View());
  }

 private:
  MagnifierWindow& window_;
};

MagnifierWindow::MagnifierWindow(Ui& ui, RegionSizeDialog& region_dialog, MagnifierHooks hooks, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      ui_(ui),
      region_dialog_(region_dialog),
      hooks_(std::move(hooks)) {
  setObjectName("magnifierWindow");
  setWindowTitle("Cursor Region");
  set_region_size_action_ = menuBar()->addAction("&Magnification...");
  set_region_size_action_->setObjectName("setRegionSizeAction");
  connect(set_region_size_action_, &QAction::triggered, this, &MagnifierWindow::OnSetRegionSize);

  view_area_ = new ViewArea(*this);
  view_area_->setObjectName("magnifierView");
  horizontal_scroll_ = new QScrollBar(Qt::Horizontal);
  horizontal_scroll_->setObjectName("horizontalScroll");
  vertical_scroll_ = new QScrollBar(Qt::Vertical);
  vertical_scroll_->setObjectName("verticalScroll");
  for (QScrollBar* bar : {horizontal_scroll_, vertical_scroll_}) {
    // The range is symmetric, so 0, the value with no shift, sits in the middle; it is also the
    // value ShowRegion resets to.
    bar->setRange(-kMagnifierScrollRange, kMagnifierScrollRange);
    bar->setPageStep(kScrollPageStep);
    // Both bars share OnScroll, which reads both values, so a move on either bar recomputes the
    // whole spot.
    connect(bar, &QScrollBar::valueChanged, this, &MagnifierWindow::OnScroll);
  }
  horizontal_scroll_->setFixedSize(kMagnifierViewSide, kScrollBarWidth);
  vertical_scroll_->setFixedSize(kScrollBarWidth, kMagnifierViewSide);

  auto* client = new QWidget;
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(view_area_, 0, 0);
  grid->addWidget(vertical_scroll_, 0, 1);
  grid->addWidget(horizontal_scroll_, 1, 0);
  // The client is exactly as large as its widgets, so hiding the bars in showEvent shrinks the
  // window instead of leaving gaps.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  setCentralWidget(client);
}

void MagnifierWindow::ShowRegion(const QString& caption, bool new_centre, long double x, long double y) {
  if (!isVisible()) return;
  region_caption_ = caption;
  // view_ follows (x, y) on every call, but the base moves only with a new centre; OnScroll passes
  // the base back in.
  view_ = MagnifierViewAt(x, y, region_dialog_.RegionSize());
  if (new_centre) {
    base_x_ = x;
    base_y_ = y;
    // The blockers keep the reset from firing OnScroll, which would report a fine spot the user
    // never chose.
    const QSignalBlocker horizontal(horizontal_scroll_);
    const QSignalBlocker vertical(vertical_scroll_);
    horizontal_scroll_->setValue(0);
    vertical_scroll_->setValue(0);
  }
  setWindowTitle(region_caption_.isEmpty() ? QString("Cursor Region") : region_caption_);
  // repaint() paints at once, so the view matches the new region before this returns.
  view_area_->repaint();
}

QImage MagnifierWindow::View() const {
  QImage view(kMagnifierViewSide, kMagnifierViewSide, QImage::Format_RGB32);
  view.fill(Qt::black);
  // All black until a region has been shown: a centre at or above and left of the origin with no
  // caption counts as none yet.
  if (view_.centre_x <= 0 && view_.centre_y <= 0 && region_caption_.isEmpty()) return view;
  // Taken from the base rather than view_, so the picture stays put while the scroll bars move
  // only the cross-hair.
  const MagnifierView region = MagnifierViewAt(base_x_, base_y_, region_dialog_.RegionSize());
  // The square of the image window as drawn, black where it passes the edge.
  QImage source(region.source_side, region.source_side, QImage::Format_RGB32);
  source.fill(Qt::black);
  if (hooks_.canvas) {
    QPainter copy(&source);
    // Drawing the canvas offset by the region's top-left copies just the region; parts outside the
    // canvas keep the black fill.
    copy.drawImage(QPoint(-region.source_left, -region.source_top), hooks_.canvas());
  }
  // Nearest-neighbour scaling keeps each source pixel a sharp block in the view.
  view = source.scaled(kMagnifierViewSide, kMagnifierViewSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // The cross-hair inverts every pixel under it.
  QPainter cross(&view);
  cross.setCompositionMode(QPainter::RasterOp_NotDestination);
  cross.setPen(QPen(Qt::white, 1, Qt::SolidLine));
  const ViewPoint at = CrossHairAt(region, horizontal_scroll_->value(), vertical_scroll_->value());
  // Lines run a client's width beyond the cross point each way, so they always reach the view's
  // edges.
  const int reach = centralWidget()->width();
  cross.drawLine(at.x - reach, at.y, at.x + reach, at.y);
  cross.drawLine(at.x, at.y - reach, at.x, at.y + reach);
  return view;
}

void MagnifierWindow::OnScroll() {
  ShowRegion(region_caption_, false, base_x_, base_y_);
  const SpotPoint spot =
      FinePositionedSpot(base_x_, base_y_, view_, horizontal_scroll_->value(), vertical_scroll_->value());
  if (hooks_.fine_spot) hooks_.fine_spot(spot.x, spot.y);
}

void MagnifierWindow::OnSetRegionSize() {
  if (ui_.RunModal(region_dialog_) == QDialog::Accepted && hooks_.region_size_set) hooks_.region_size_set();
}

void MagnifierWindow::showEvent(QShowEvent* event) {
  // The bars show only when a centroiding hook exists and reports off; with no hook they stay
  // hidden.
  const bool manual = hooks_.centroiding && !hooks_.centroiding();
  horizontal_scroll_->setVisible(manual);
  vertical_scroll_->setVisible(manual);
  centralWidget()->adjustSize();
  adjustSize();
  if (hooks_.shown_changed) hooks_.shown_changed(true);
  QMainWindow::showEvent(event);
}

void MagnifierWindow::closeEvent(QCloseEvent* event) {
  if (hooks_.shown_changed) hooks_.shown_changed(false);
  QMainWindow::closeEvent(event);
}

}  // namespace ombra
