#pragma once
// ImageWindow: the measurement window. It shows one loaded image scaled to
// the screen, marks the solar disk's centre and limb in measure mode,
// follows a held-down cursor with the read-out, and on the release locates
// the planet and hands the record to the record dialog. It owns its read-out
// window, magnification window and region-size dialog.

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/image_view.h"
#include "imagefiles/display_params.h"
#include "measure/display_geometry.h"
#include "measure/spot_params.h"

class QAction;
class QMenu;

namespace ombra {

class FitsImage;
struct HelpList;
class ImageSizeDialog;
class MagnifierWindow;
class ReadOutWindow;
class RecordSink;
struct MeasRecord;
class RegionSizeDialog;
struct Options;
class Ui;

// The run the images belong to: each record takes its planet and station,
// and the planet sets the spot parameters.
struct ExerciseRun {
  std::uint8_t planet = 0;   // PlanetCode: 0 none, 1 Venus, 2 Mercury
  std::uint8_t station = 0;  // 1 ... 7
};

// What the window asks of the main window.
struct ImageWindowHooks {
  std::function<ExerciseRun()> current_run;            // read when an image is shown
  std::function<void(bool)> set_preferences_enabled;  // the Preferences command, when it is visible
  std::function<void()> animation_on;                 // the animation commands
  std::function<void()> animation_off;
  std::function<void()> set_animation_rate;
  std::function<void()> stop_animation;                  // closing the window stops the animation
  std::function<int()> current_image_position;          // CurrentImage: the image's index in the list
  std::function<void(const FitsImage&)> view_header;    // "View FITS &Header..."
  // The Help menu, as the help desk serves it: the topic list named in the
  // options, loaded when the window shows (nothing when it cannot be read),
  // and the topic dialog on it.
  std::function<std::shared_ptr<HelpList>(const std::string& file_name)> load_help_list;
  std::function<void(const std::shared_ptr<HelpList>&)> choose_help_topic;
  std::function<int()> record_dialog_height;            // for placing the magnification window
};

class ImageWindow : public QMainWindow, public ImageView {
  Q_OBJECT

 public:
  // `working_options`: the main window's working copy (Centroiding,
  // MagWindow, ReadOutWindow, MagRegionSize, the help lists, ProgramFolder,
  // DisplayDefaults); the two "Auto Display" entries write into it.
  ImageWindow(Ui& ui, Options& working_options, RecordSink& records, ImageWindowHooks hooks,
              QWidget* parent = nullptr);
  ~ImageWindow() override;

  // ImageView.
  void ShowImage(FitsImage& image) override;
  bool IsShowing(const FitsImage& image) const override;
  bool FirstImagePending() const override { return first_image_; }
  void CloseView() override { close(); }
  void SetAnimationEnabled(bool enabled) override;
  void SetAnimating(bool animating) override;

  // The spot parameters: the run's planet's, or the options' box for any
  // other body; taken when an image is shown.
  const SpotParams& Spot() const { return spot_params_; }

  // The display record of whatever image is shown (reset by each load).
  DisplayParams& DisplayRecord() { return display_record_; }
  ImageSizeDialog& SizeDialog() { return *size_dialog_; }
  ReadOutWindow& ReadOutPanel() { return *read_out_; }
  MagnifierWindow& Magnifier() { return *magnifier_; }
  RegionSizeDialog& RegionDialog() { return *region_dialog_; }

  bool Measuring() const { return measuring_; }
  // The image shown, none while the window is hidden.
  const FitsImage* ShownImage() const { return isVisible() ? image_ : nullptr; }
  const DiskGeometry& Disk() const { return disk_; }
  const MeasRecord& WorkRecord() const { return *work_record_; }
  // The client area as drawn: the image with every mark and marker.
  QImage Canvas() const;

  // Menu commands.
  void OnAdjust();
  void OnMeasure();
  void OnViewFitsHeader();
  void OnMagnification();
  void OnAutoDisplayMagnification();
  void OnCursorReadOut();
  void OnAutoDisplayReadOut();
  void OnHelp();

  // The mouse on the client area (display pixels).
  void OnMousePress(Qt::MouseButton button, int x, int y);
  void OnMouseMove(int x, int y);
  void OnMouseRelease(Qt::MouseButton button, int x, int y);

  // The read-out: the cursor (shown only on the disk) and the located spot.
  void UpdateReadOut(int x, int y);
  void ShowSpotPosition(const MeasRecord& record);
  // Locates the spot at a release point (centroiding on or off).
  void LocateSpot(int x, int y);
  // The station lists changed (a spot recorded, the data erased): the
  // located markers go and this image's recorded spots are marked afresh.
  void RecordsChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class ClientArea;
  struct Marker {
    QColor colour;
    int x = 0;  // centre, display pixels
    int y = 0;
    int half = 0;
  };

  void BuildMenus();
  void SizeFirstImage(const FitsImage& image);
  // Rewrites the bitmap's palette from the display record and reloads it.
  void ApplyDisplayMapping();
  // The program's own repaint: the located markers go, the recorded spots
  // of this image are marked and loaded into the record dialog.
  void Repaint();
  void Paint(QPainter& painter) const;
  void StartMeasuring();
  void AddSpotMarker(long double x, long double y, const QColor& colour);
  void AddRegionMarker(long double x, long double y);
  void OnRegionSizeSet();
  void OnFineSpot(long double x, long double y);
  void ShowOrClose(QWidget& window);
  bool Centroiding() const;
  // The option's region size, or 24 when it is below 2.
  int OptionRegionSize() const;

  Ui& ui_;
  Options& options_;
  RecordSink& records_;
  ImageWindowHooks hooks_;

  FitsImage* image_ = nullptr;
  QImage bitmap_;
  bool first_image_ = true;
  DiskGeometry disk_;
  bool measuring_ = false;
  bool dragging_ = false;
  ReadOut last_read_out_;
  // Held apart so this header need not bring in the record lists.
  std::unique_ptr<MeasRecord> work_record_;
  DisplayParams display_record_;
  SpotParams spot_params_;
  ExerciseRun run_;
  std::vector<Marker> markers_;   // drawn since the last repaint
  std::vector<Marker> recorded_;  // this image's recorded spots
  std::shared_ptr<HelpList> help_topics_;

  ImageSizeDialog* size_dialog_;
  ReadOutWindow* read_out_;
  RegionSizeDialog* region_dialog_;
  MagnifierWindow* magnifier_;
  QWidget* canvas_;  // a ClientArea

  QMenu* file_menu_;
  QAction* adjust_action_;
  QAction* measure_action_;
  QAction* view_header_action_;
  QAction* exit_action_;
  QMenu* animation_menu_;
  QAction* animation_on_action_;
  QAction* animation_off_action_;
  QAction* set_rate_action_;
  QMenu* window_menu_;
  QMenu* magnification_menu_;
  QAction* magnification_show_action_;
  QAction* magnification_auto_action_;
  QMenu* read_out_menu_;
  QAction* read_out_show_action_;
  QAction* read_out_auto_action_;
  QMenu* help_menu_;
  QAction* help_action_;
};

}  // namespace ombra
