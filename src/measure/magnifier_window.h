#pragma once
// MagnifierWindow ("Cursor Region"): an enlarged copy of the image window
// around the cursor or the located spot, with an inverted cross-hair. With
// centroiding off its scroll bars move the spot in steps of one view pixel.

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "measure/magnifier_geometry.h"

class QAction;
class QScrollBar;

namespace ombra {

class RegionSizeDialog;
class Ui;

struct MagnifierHooks {
  std::function<QImage()> canvas;                            // the image window's client area as drawn
  std::function<bool()> centroiding;                         // the option, read on showing
  std::function<void()> region_size_set;                     // after the region-size dialog's OK
  std::function<void(long double, long double)> fine_spot;   // the spot moved by the scroll bars
  std::function<void(bool)> shown_changed;                   // the image window's menu check
};

class MagnifierWindow : public QMainWindow {
  Q_OBJECT

 public:
  MagnifierWindow(Ui& ui, RegionSizeDialog& region_dialog, MagnifierHooks hooks, QWidget* parent = nullptr);

  // Shows the region around display point (x, y) under `caption`; a new
  // centre becomes the base of the scroll bars, which go back to 0. Nothing
  // happens while the window is hidden.
  void ShowRegion(const QString& caption, bool new_centre, long double x, long double y);

  int RegionCentreX() const { return view_.centre_x; }
  int RegionCentreY() const { return view_.centre_y; }
  // The view as it is drawn: 200 x 200 pixels, black before any region.
  QImage View() const;

  // "&Magnification...": the region-size dialog.
  void OnSetRegionSize();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class ViewArea;
  void OnScroll();

  Ui& ui_;
  RegionSizeDialog& region_dialog_;
  MagnifierHooks hooks_;
  MagnifierView view_;
  QString region_caption_;
  long double base_x_ = 0;
  long double base_y_ = 0;

  QAction* set_region_size_action_;
  QWidget* view_area_;  // a ViewArea
  QScrollBar* horizontal_scroll_;
  QScrollBar* vertical_scroll_;
};

}  // namespace ombra
