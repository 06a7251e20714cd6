/*
 * Builds the always-on-top "Cursor Position" window, a grid with pixel offsets in the left pair of
 * displays and solar-radius offsets in the right pair. Each NumberDisplay keeps the text it was
 * last given, so the shown values can be read back through Shown. ShowValues formats and pushes
 * all four values at once. showEvent and closeEvent report visibility through shown_changed_,
 * which may be left unset.
 */
#include "measure/read_out_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include "foundation/text_format.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

// Digits per display before the extra places for sign and point are added in the constructor.
constexpr int kPixelDigits = 5;
constexpr int kRadiiDigits = 7;
constexpr int kRadiiDecimals = 5;
constexpr int kWindowWidth = 352;

}  // namespace

NumberDisplay::NumberDisplay(int digits, QWidget* parent) : QLCDNumber(digits, parent) {
  setSegmentStyle(QLCDNumber::Flat);
  setMinimumHeight(36);
}

void NumberDisplay::Show(const QString& text) {
  // Kept before display so that Shown returns exactly the text passed, whatever the seven segments
  // can draw.
  shown_ = text;
  display(text);
}

ReadOutWindow::ReadOutWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Cursor Position");
  // The sign and the point take places of their own.
  pixel_x_ = new NumberDisplay(kPixelDigits + 1);
  pixel_x_->setObjectName("pixelXDisplay");
  pixel_y_ = new NumberDisplay(kPixelDigits + 1);
  pixel_y_->setObjectName("pixelYDisplay");
  // Example: seven digits plus sign and point gives nine places, room for an eight-character value
  // such as -0.98765.
  radii_x_ = new NumberDisplay(kRadiiDigits + 2);
  radii_x_->setObjectName("radiiXDisplay");
  radii_y_ = new NumberDisplay(kRadiiDigits + 2);
  radii_y_->setObjectName("radiiYDisplay");
  coordinate_label_ = new QLabel;
  coordinate_label_->setObjectName("coordinateLabel");
  auto* pixels_label = new QLabel("Pixels");

  auto* layout = new QGridLayout(this);
  layout->addWidget(pixels_label, 0, 0, 1, 2, Qt::AlignHCenter);
  layout->addWidget(coordinate_label_, 0, 2, 1, 2, Qt::AlignHCenter);
  layout->addWidget(new QLabel("X"), 1, 0, Qt::AlignRight);
  layout->addWidget(pixel_x_, 1, 1);
  layout->addWidget(new QLabel("X"), 1, 2, Qt::AlignRight);
  layout->addWidget(radii_x_, 1, 3);
  layout->addWidget(new QLabel("Y"), 2, 0, Qt::AlignRight);
  layout->addWidget(pixel_y_, 2, 1);
  layout->addWidget(new QLabel("Y"), 2, 2, Qt::AlignRight);
  layout->addWidget(radii_y_, 2, 3);
  layout->setColumnStretch(1, 2);
  layout->setColumnStretch(3, 3);
  // The displays start at zero rather than blank.
  ShowValues(0, 0, 0, 0);
}

void ReadOutWindow::ShowValues(long double dx, long double dy, long double x, long double y) {
  // Pixel offsets are written with no decimals and radii with five.
  pixel_x_->Show(ToQString(FixedStr(dx, 0)));
  pixel_y_->Show(ToQString(FixedStr(dy, 0)));
  radii_x_->Show(ToQString(FixedStr(x, kRadiiDecimals)));
  radii_y_->Show(ToQString(FixedStr(y, kRadiiDecimals)));
}

// Every show makes the radius displays and their label visible again, relabels them and fixes the
// width before telling the listener.
void ReadOutWindow::showEvent(QShowEvent* event) {
  radii_x_->setVisible(true);
  radii_y_->setVisible(true);
  coordinate_label_->setVisible(true);
  coordinate_label_->setText("Solar Radii");
  setFixedWidth(kWindowWidth);
  if (shown_changed_) shown_changed_(true);
  QWidget::showEvent(event);
}

void ReadOutWindow::closeEvent(QCloseEvent* event) {
  // Only a close reports false; hiding the window by other means leaves the listener believing it
  // is shown.
  if (shown_changed_) shown_changed_(false);
  QWidget::closeEvent(event);
}

}  // namespace ombra
