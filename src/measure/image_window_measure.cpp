// The image window in measure mode: the mouse, the read-out, locating the
// spot and moving it with the magnification window.

#include "measure/image_window.h"

#include "config/options.h"
#include "imagefiles/fits_image.h"
#include "imagefiles/image_size_dialog.h"
#include "measure/magnifier_window.h"
#include "measure/read_out_window.h"
#include "measure/record_sink.h"
#include "measure/region_size_dialog.h"
#include "measure/spot_location.h"

namespace ombra {
namespace {

// Magenta marks located spots and regions; green marks a spot as recorded.
const QColor kMagenta(255, 0, 255);
const QColor kRecordedGreen(0, 128, 0);

}  // namespace

void ImageWindow::OnMeasure() { StartMeasuring(); }

// The disk is recomputed at the current display scale, with all zeros when no image is loaded.
// Preferences stays disabled until the window closes. The two Auto Display options decide which
// companions open.
void ImageWindow::StartMeasuring() {
  disk_ = DiskGeometryOf(image_ != nullptr ? image_->ImageDiskX : 0, image_ != nullptr ? image_->ImageDiskY : 0,
                         image_ != nullptr ? image_->ImageDiskRadius : 0, size_dialog_->DisplayScale);
  if (hooks_.set_preferences_enabled) hooks_.set_preferences_enabled(false);
  measuring_ = true;
  Repaint();
  if (options_.ReadOutWindow) read_out_->show();
  if (options_.MagWindow) magnifier_->show();
  records_.ShowIfHidden();
}

void ImageWindow::OnMousePress(Qt::MouseButton button, int x, int y) {
  // Any button starts measure mode, but only the left button begins a drag.
  if (!measuring_) StartMeasuring();
  if (button != Qt::LeftButton) return;
  dragging_ = true;
  UpdateReadOut(x, y);
}

void ImageWindow::OnMouseMove(int x, int y) {
  if (!measuring_ || !dragging_) return;
  // Example for a 400-pixel-wide client: x = 0 is ignored and x = 399 is used.
  if (!StrictlyInside(x, y, canvas_->width(), canvas_->height())) return;
  UpdateReadOut(x, y);
  magnifier_->ShowRegion("Cursor Region", true, x, y);
}

void ImageWindow::OnMouseRelease(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  // Clearing the located markers before locating means only the newest located marker is shown.
  Repaint();
  LocateSpot(x, y);
}

void ImageWindow::UpdateReadOut(int x, int y) {
  // The result is kept even off the disk. The read-out window then keeps its previous values.
  last_read_out_ = ReadOutAt(x, y, disk_);
  if (!last_read_out_.on_disk) return;
  read_out_->SetCaption("Cursor Position");
  read_out_->ShowValues(last_read_out_.DX, last_read_out_.DY, last_read_out_.X, last_read_out_.Y);
}

void ImageWindow::ShowSpotPosition(const MeasRecord& record) {
  read_out_->SetCaption("Spot Position");
  read_out_->ShowValues(record.OffsetX, record.OffsetY, record.X, record.Y);
}

void ImageWindow::LocateSpot(int x, int y) {
  // Needs loaded pixels. Without them the release does nothing.
  if (image_ == nullptr || !image_->Pixels) return;
  // A spot not found leaves the record as it was.
  auto fill_record = [this](long double spot_x, long double spot_y) {
    work_record_->Planet = run_.planet;
    work_record_->Station = run_.station;
    work_record_->ObsTime = image_->ObsTime;
    SetSpot(*work_record_, spot_x, spot_y, disk_);
  };
  // With centroiding, the search starts at the release point and nothing changes if no spot is
  // found. Without centroiding, the release point itself is the spot: a region marker is drawn and
  // the magnifier is brought forward, so its scroll bars can fine-tune the spot through
  // OnFineSpot.
  if (Centroiding()) {
    const CentroidResult spot =
        FindCentroid(SpotImageOf(*image_), size_dialog_->DisplayScale, disk_, spot_params_, x, y);
    if (!spot.found) return;
    AddSpotMarker(spot.x, spot.y, kMagenta);
    magnifier_->ShowRegion("Auto Centroid", true, spot.x, spot.y);
    fill_record(spot.x, spot.y);
    ShowSpotPosition(*work_record_);
    records_.LoadRecord(*work_record_);
    // When the sink's RecordEnabled is false, the spot is also drawn green over the magenta
    // marker.
    if (!records_.RecordEnabled()) AddSpotMarker(spot.x, spot.y, kRecordedGreen);
    records_.ShowIfHidden();
  } else {
    AddRegionMarker(x, y);
    fill_record(x, y);
    ShowSpotPosition(*work_record_);
    records_.LoadRecord(*work_record_);
    records_.ShowIfHidden();
    magnifier_->ShowRegion("Locate Centroid", true, x, y);
    if (magnifier_->isVisible()) magnifier_->activateWindow();
  }
}

void ImageWindow::AddSpotMarker(long double x, long double y, const QColor& colour) {
  markers_.push_back(Marker{colour, RoundToPixel(x), RoundToPixel(y),
                            spot_params_.SearchHalfWidth});
  canvas_->update();
}

void ImageWindow::AddRegionMarker(long double x, long double y) {
  // The marker's half-width is half the region dialog's current size.
  markers_.push_back(Marker{kMagenta, RoundToPixel(x), RoundToPixel(y),
                            region_dialog_->RegionSize() / 2});
  canvas_->update();
}

void ImageWindow::RecordsChanged() {
  if (image_ != nullptr) Repaint();
}

void ImageWindow::OnRegionSizeSet() {
  Repaint();
  // The spot or region is placed again around the magnifier's current region centre, using the new
  // size.
  const int x = magnifier_->RegionCentreX(), y = magnifier_->RegionCentreY();
  if (Centroiding()) {
    if (image_ == nullptr || !image_->Pixels) return;
    const CentroidResult spot =
        FindCentroid(SpotImageOf(*image_), size_dialog_->DisplayScale, disk_, spot_params_, x, y);
    if (spot.found) AddSpotMarker(spot.x, spot.y, kMagenta);
    magnifier_->ShowRegion("Auto Centroid", true, spot.x, spot.y);
  } else {
    AddRegionMarker(x, y);
    magnifier_->ShowRegion("Locate Centroid", true, x, y);
  }
}

void ImageWindow::OnFineSpot(long double x, long double y) {
  // Only the position changes. Planet, station and time stay as the last LocateSpot set them.
  SetSpot(*work_record_, x, y, disk_);
  ShowSpotPosition(*work_record_);
  records_.LoadRecord(*work_record_);
}

}  // namespace ombra
