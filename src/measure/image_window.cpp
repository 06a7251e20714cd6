/*
 * Builds and runs the measurement window. The constructor creates the client area, the size
 * dialog, the read-out window, the region-size dialog and the magnifier, ties them back to this
 * window through lambdas, then builds the menus. ShowImage is the step taken for each image: it
 * clears the record fields, reads the run and its spot parameters, sizes and places the windows
 * for the first image only, computes the disk in display pixels, applies the palette and repaints.
 * Paint does all drawing, both on screen and for Canvas, which the magnifier copies from. Closing
 * cancels the record sink and closes the companion windows.
 */
#include "measure/image_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "config/options.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/image_adjust_dialog.h"
#include "imagefiles/image_size_dialog.h"
#include "measure/magnifier_window.h"
#include "measure/meas_record.h"
#include "measure/read_out_window.h"
#include "measure/record_sink.h"
#include "measure/recorded_spots.h"
#include "measure/region_size_dialog.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/help_text.h"

namespace ombra {
namespace {

// Used both as the region dialog's starting size and whenever the option's region size is below 2.
constexpr int kDefaultRegionSize = 24;
constexpr int kMarkArm = 15;  // the centre cross and limb ticks, pixels each way
const QColor kMagenta(255, 0, 255);

}  // namespace

// The client area: the image and what is drawn on it, and the mouse.
class ImageWindow::ClientArea : public QWidget {
 public:
  // With tracking off, Qt delivers move events only while a button is held, so OnMouseMove sees
  // only drags.
  explicit ClientArea(ImageWindow& window) : window_(window) { setMouseTracking(false); }

 protected:
  // All drawing is delegated to Paint so that Canvas can repeat it on an offscreen image.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    window_.Paint(painter);
  }
  // toPoint rounds the floating position to whole display pixels before the window sees it.
  void mousePressEvent(QMouseEvent* event) override {
    window_.OnMousePress(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    window_.OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    window_.OnMouseRelease(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
  }

 private:
  ImageWindow& window_;
};

// The window stays on top and has a fixed size. work_record_ is allocated here, so WorkRecord
// always has a record to return. The region dialog is built before the magnifier, which takes it
// by reference; the lambdas reach magnifier_ and the menus through this only when they run.
ImageWindow::ImageWindow(Ui& ui, Options& working_options, RecordSink& records, ImageWindowHooks hooks,
                         QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(ui),
      options_(working_options),
      records_(records),
      hooks_(std::move(hooks)),
      work_record_(std::make_unique<MeasRecord>()) {
  setObjectName("imageWindow");
  canvas_ = new ClientArea(*this);
  canvas_->setObjectName("imageCanvas");
  setCentralWidget(canvas_);

  size_dialog_ = new ImageSizeDialog(ui_.Screen(), this);
  read_out_ = new ReadOutWindow(this);
  read_out_->setObjectName("readOutWindow");
  region_dialog_ = new RegionSizeDialog(
      kDefaultRegionSize, [this] { return OptionRegionSize(); }, [this] { magnifier_->update(); }, this);
  region_dialog_->setObjectName("regionSizeDialog");
  magnifier_ = new MagnifierWindow(ui_, *region_dialog_,
                                   MagnifierHooks{[this] { return Canvas(); }, [this] { return Centroiding(); },
                                                  [this] { OnRegionSizeSet(); },
                                                  [this](long double x, long double y) { OnFineSpot(x, y); },
                                                  [this](bool shown) { magnification_menu_->menuAction()->setChecked(shown); }},
                                   this);
  BuildMenus();
  // The read-out reports its shown state into the submenu's check mark, so BuildMenus must already
  // have created read_out_menu_.
  read_out_->SetShownChanged([this](bool shown) { read_out_menu_->menuAction()->setChecked(shown); });
}

ImageWindow::~ImageWindow() = default;

void ImageWindow::BuildMenus() {
  // Every action gets an object name. A null handler leaves the connection to the caller, as with
  // Exit and the three animation commands.
  auto action = [this](QMenu* menu, const char* name, const char* caption, void (ImageWindow::*handler)()) {
    QAction* added = menu->addAction(caption);
    added->setObjectName(name);
    if (handler != nullptr) connect(added, &QAction::triggered, this, handler);
    return added;
  };
  auto submenu = [](QMenu* parent, const char* name, const char* caption) {
    QMenu* added = parent->addMenu(caption);
    added->setObjectName(name);
    return added;
  };
  file_menu_ = menuBar()->addMenu("&File");
  file_menu_->setObjectName("fileMenu");
  QMenu* image_menu = submenu(file_menu_, "imageMenu", "&Image");
  adjust_action_ = action(image_menu, "adjustAction", "&Adjust...", &ImageWindow::OnAdjust);
  measure_action_ = action(image_menu, "measureAction", "&Measure...", &ImageWindow::OnMeasure);
  view_header_action_ = action(image_menu, "viewFitsHeaderAction", "View FITS &Header...", &ImageWindow::OnViewFitsHeader);
  file_menu_->addSeparator();
  exit_action_ = action(file_menu_, "exitAction", "E&xit", nullptr);
  // Exit goes through close, so closeEvent's clean-up runs just as it does for the frame's close
  // button.
  connect(exit_action_, &QAction::triggered, this, &QWidget::close);

  animation_menu_ = menuBar()->addMenu("&Animation");
  animation_menu_->setObjectName("animationMenu");
  animation_on_action_ = action(animation_menu_, "animationOnAction", "&On", nullptr);
  animation_off_action_ = action(animation_menu_, "animationOffAction", "O&ff", nullptr);
  set_rate_action_ = action(animation_menu_, "setAnimationRateAction", "Set Rate...", nullptr);
  connect(animation_on_action_, &QAction::triggered, this, [this] { if (hooks_.animation_on) hooks_.animation_on(); });
  connect(animation_off_action_, &QAction::triggered, this, [this] { if (hooks_.animation_off) hooks_.animation_off(); });
  connect(set_rate_action_, &QAction::triggered, this,
          [this] { if (hooks_.set_animation_rate) hooks_.set_animation_rate(); });
  // Stays disabled until the main window calls SetAnimationEnabled.
  animation_menu_->setEnabled(false);

  window_menu_ = menuBar()->addMenu("&Window");
  window_menu_->setObjectName("windowMenu");
  magnification_menu_ = submenu(window_menu_, "magnificationMenu", "&Magnification");
  // The submenu's own check mark shows whether the magnifier is visible; the magnifier's
  // shown-changed hook sets it.
  magnification_menu_->menuAction()->setCheckable(true);
  magnification_show_action_ =
      action(magnification_menu_, "magnificationShowAction", "&Show/Hide", &ImageWindow::OnMagnification);
  magnification_auto_action_ = action(magnification_menu_, "magnificationAutoDisplayAction", "&Auto Display",
                                      &ImageWindow::OnAutoDisplayMagnification);
  magnification_auto_action_->setCheckable(true);
  read_out_menu_ = submenu(window_menu_, "cursorReadOutMenu", "Cursor &Read-Out");
  read_out_menu_->menuAction()->setCheckable(true);
  read_out_show_action_ = action(read_out_menu_, "cursorReadOutShowAction", "&Show/Hide", &ImageWindow::OnCursorReadOut);
  read_out_auto_action_ =
      action(read_out_menu_, "cursorReadOutAutoDisplayAction", "&Auto Display", &ImageWindow::OnAutoDisplayReadOut);
  read_out_auto_action_->setCheckable(true);

  help_menu_ = menuBar()->addMenu("&Help");
  help_menu_->setObjectName("helpMenu");
  help_action_ = action(help_menu_, "helpAction", "&Help", &ImageWindow::OnHelp);
}

bool ImageWindow::Centroiding() const { return options_.Centroiding; }

// For example, a MagRegionSize of 0 or 1 gives 24, and 10 gives 10.
int ImageWindow::OptionRegionSize() const {
  return options_.MagRegionSize >= 2 ? options_.MagRegionSize : kDefaultRegionSize;
}

void ImageWindow::ShowImage(FitsImage& image) {
  // The record fields are cleared first. Repaint at the end then loads this image's recorded spots
  // back into the sink.
  records_.EmptyFields();
  read_out_->SetCaption("Cursor Position");
  magnifier_->update();
  image_ = &image;
  // Without the hook, run_ keeps whatever run was read last.
  if (hooks_.current_run) run_ = hooks_.current_run();
  // The options are read at start-up, after this window is made.
  spot_params_ = SpotParamsForPlanet(run_.planet, SpotParamsFromBox(options_.BoxParams));
  // Only the first image sets the display size. Later images are stretched to the same canvas.
  if (first_image_) SizeFirstImage(image);
  disk_ = DiskGeometryOf(image.ImageDiskX, image.ImageDiskY, image.ImageDiskRadius, size_dialog_->DisplayScale);
  setWindowTitle(ToQString(image.Keywords.DateObsText + image.Keywords.TimeObsText));
  ApplyDisplayMapping();
  // Each new image leaves measure mode and ends any drag, so the disk marks stay hidden until
  // OnMeasure or a mouse press.
  measuring_ = false;
  dragging_ = false;
  Repaint();
  if (isHidden()) show();
}

bool ImageWindow::IsShowing(const FitsImage& image) const { return isVisible() && image_ == &image; }

// Example: a 1920-pixel screen and a 2048 x 2048 image give width min(960 - 8, 2048) = 952, height
// 952 and scale 952 / 2048, about 0.465.
void ImageWindow::SizeFirstImage(const FitsImage& image) {
  const DisplaySize size = FirstImageDisplaySize(ui_.Screen().width, image.Width, image.Height);
  size_dialog_->MaxWidth = static_cast<std::uint16_t>(std::max(image.Width, 1));
  size_dialog_->DisplayWidth = size.width;
  size_dialog_->AspectRatio = size.aspect_ratio;
  size_dialog_->DisplayHeight = size.height;
  size_dialog_->DisplayScale = size.scale;
  size_dialog_->DefaultWidth = size.width;
  // The canvas is fixed first. adjustSize then fits the main window around the menu bar and
  // canvas, and that frame size is fixed, so width() and height() below are the final frame.
  canvas_->setFixedSize(size.width, size.height);
  adjustSize();
  setFixedSize(sizeHint());

  const ScreenSize desktop = ui_.Desktop();
  const WindowBox box = ImageWindowBox(desktop.width, desktop.height, width(), height());
  move(box.left, box.top);
  // The companions are sized before placing, because their boxes depend on their own widths and
  // heights.
  read_out_->adjustSize();
  const WindowBox read_out = ReadOutBox(box, read_out_->width(), read_out_->height());
  read_out_->move(read_out.left, read_out.top);
  magnifier_->adjustSize();
  // Without the hook, the record dialog's height counts as 0.
  const WindowBox magnifier = MagnifierBox(box, desktop.height, hooks_.record_dialog_height ? hooks_.record_dialog_height() : 0, magnifier_->width(),
                                           magnifier_->height(), Centroiding());
  magnifier_->move(magnifier.left, magnifier.top);
  // The options are read at start-up, after this window is made.
  region_dialog_->SetRegionSize(OptionRegionSize());
  // Cleared last, so FirstImagePending stays true until sizing and placement are done.
  first_image_ = false;
}

// Only the palette changes, never the pixels. The palette is built from the record's offset and
// top once UpdateDerived has run, written into the temporary bitmap file, and the file is read
// back from disk. The adjust dialog calls this on each change, so edits show at once.
void ImageWindow::ApplyDisplayMapping() {
  if (image_ == nullptr) return;
  UpdateDerived(display_record_);
  image_->BitmapFile.SetPalette(ComputePalette(display_record_.PaletteOffset, display_record_.PaletteTop));
  const BmpFileResult rewritten = image_->BitmapFile.RewritePalette();
  // A failed rewrite is reported, but the file is still reloaded as it stands.
  if (rewritten.failure) ui_.ShowMessage(*rewritten.failure);
  bitmap_ = QImage(PathToQString(image_->BitmapFile.TempFileName()));
  canvas_->update();
}

// Both marker lists are emptied. Recorded spots are marked only for a station from 1 to
// kStationCount. Each record of that station at this image's observation time gets a green square,
// SearchHalfWidth pixels each way, and is loaded into the sink.
void ImageWindow::Repaint() {
  markers_.clear();
  recorded_.clear();
  if (image_ != nullptr && run_.station >= 1 && run_.station <= kStationCount) {
    for (const MeasRecord& record : RecordsAtTime(records_.Lists().Station(run_.station), image_->ObsTime)) {
      recorded_.push_back(Marker{QColor(0, 128, 0), RoundToPixel(record.PixelX),
                                 RoundToPixel(record.PixelY), spot_params_.SearchHalfWidth});
      records_.LoadRecord(record);
    }
  }
  canvas_->update();
}

void ImageWindow::Paint(QPainter& painter) const {
  // With no bitmap nothing is drawn, and Canvas then returns plain black.
  if (bitmap_.isNull()) return;
  const QRect client(0, 0, canvas_->width(), canvas_->height());
  // Inversion works on a converted copy at every paint, so bitmap_ itself is never inverted.
  if (display_record_.Invert) {
    QImage inverted = bitmap_.convertToFormat(QImage::Format_RGB32);
    inverted.invertPixels();
    painter.drawImage(client, inverted);
  } else {
    painter.drawImage(client, bitmap_);
  }
  if (measuring_) {
    painter.setPen(QPen(kMagenta, 1));
    painter.drawLine(disk_.CentreX - kMarkArm, disk_.CentreY, disk_.CentreX + kMarkArm, disk_.CentreY);
    painter.drawLine(disk_.CentreX, disk_.CentreY - kMarkArm, disk_.CentreX, disk_.CentreY + kMarkArm);
    // Left and right limbs get vertical ticks at the centre's height; top and bottom limbs get
    // horizontal ticks at the centre's column.
    for (const int x : {disk_.LimbLeft, disk_.LimbRight})
      painter.drawLine(x, disk_.CentreY - kMarkArm, x, disk_.CentreY + kMarkArm);
    for (const int y : {disk_.LimbTop, disk_.LimbBottom})
      painter.drawLine(disk_.CentreX - kMarkArm, y, disk_.CentreX + kMarkArm, y);
  }
  painter.setBrush(Qt::NoBrush);
  // Recorded spots are drawn first and located markers after, so a located marker lies on top. A
  // marker with half 12 is a 24-pixel square centred on its point.
  for (const std::vector<Marker>* list : {&recorded_, &markers_}) {
    for (const Marker& marker : *list) {
      painter.setPen(QPen(marker.colour, 1));
      painter.drawRect(marker.x - marker.half, marker.y - marker.half, 2 * marker.half, 2 * marker.half);
    }
  }
}

QImage ImageWindow::Canvas() const {
  QImage picture(canvas_->size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  Paint(painter);
  return picture;
}

void ImageWindow::SetAnimationEnabled(bool enabled) { animation_menu_->setEnabled(enabled); }

// While animating, the File and Window menus are disabled and only Off can be chosen.
void ImageWindow::SetAnimating(bool animating) {
  animation_on_action_->setEnabled(!animating);
  animation_off_action_->setEnabled(animating);
  file_menu_->setEnabled(!animating);
  window_menu_->setEnabled(!animating);
}

void ImageWindow::OnAdjust() {
  if (image_ == nullptr) return;
  // The dialog edits display_record_ in place, and its callback reapplies the palette after each
  // change.
  ImageAdjustDialog dialog(display_record_, options_.DisplayDefaults, true, ui_.Screen(),
                           [this] { ApplyDisplayMapping(); }, this);
  const int position = hooks_.current_image_position ? hooks_.current_image_position() : 0;
  // The position is shown counting from 1. Without the hook the title reads Image 1.
  dialog.setWindowTitle(QString("Adjust Image %1 Display Parameters").arg(position + 1));
  ui_.RunModal(dialog);
}

void ImageWindow::OnViewFitsHeader() {
  if (image_ != nullptr && hooks_.view_header) hooks_.view_header(*image_);
}

// Acts as a three-way toggle: a hidden window is shown, a minimized one is restored, and a visible
// one is closed.
void ImageWindow::ShowOrClose(QWidget& window) {
  if (window.isHidden()) {
    window.show();
  } else if (window.isMinimized()) {
    window.showNormal();
  } else {
    window.close();
  }
}

void ImageWindow::OnMagnification() { ShowOrClose(*magnifier_); }

void ImageWindow::OnCursorReadOut() { ShowOrClose(*read_out_); }

void ImageWindow::OnAutoDisplayMagnification() {
  // Only the working options change here. StartMeasuring reads them to decide which companions to
  // open.
  options_.MagWindow = !options_.MagWindow;
  magnification_auto_action_->setChecked(options_.MagWindow);
}

void ImageWindow::OnAutoDisplayReadOut() {
  options_.ReadOutWindow = !options_.ReadOutWindow;
  read_out_auto_action_->setChecked(options_.ReadOutWindow);
}

void ImageWindow::OnHelp() {
  if (help_topics_ && hooks_.choose_help_topic) hooks_.choose_help_topic(help_topics_);
}

// The check marks are synced from the options at every show. The help list is chosen by mode: an
// empty name disables Help, and a missing loader leaves help_topics_ null, so OnHelp then does
// nothing.
void ImageWindow::showEvent(QShowEvent* event) {
  magnification_auto_action_->setChecked(options_.MagWindow);
  read_out_auto_action_->setChecked(options_.ReadOutWindow);
  const std::string& list = Centroiding() ? options_.CentroidHelpList : options_.MeasHelpList;
  help_action_->setEnabled(!list.empty());
  help_topics_ = !list.empty() && hooks_.load_help_list ? hooks_.load_help_list(list) : nullptr;
  QMainWindow::showEvent(event);
}

// Any pending record is cancelled, the companions close, and Preferences is enabled again, since
// StartMeasuring disabled it.
void ImageWindow::closeEvent(QCloseEvent* event) {
  records_.Cancel();
  read_out_->close();
  magnifier_->close();
  if (hooks_.stop_animation) hooks_.stop_animation();
  if (hooks_.set_preferences_enabled) hooks_.set_preferences_enabled(true);
  QMainWindow::closeEvent(event);
}

}  // namespace ombra
