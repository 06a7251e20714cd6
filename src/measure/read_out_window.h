#pragma once
// ReadOutWindow ("Cursor Position"): the cursor's or the located spot's
// offset from the disk centre in display pixels and in solar radii, on four
// signed seven-segment displays.

#include <QLCDNumber>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace ombra {

// A seven-segment display that remembers the text it shows.
class NumberDisplay : public QLCDNumber {
  Q_OBJECT

 public:
  // `digits` places in all, sign and point included.
  explicit NumberDisplay(int digits, QWidget* parent = nullptr);
  void Show(const QString& text);
  const QString& Shown() const { return shown_; }

 private:
  QString shown_;
};

class ReadOutWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ReadOutWindow(QWidget* parent = nullptr);

  // Pixel offsets (dy upward) and solar radii.
  void ShowValues(long double dx, long double dy, long double x, long double y);
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  // Told when the window shows or closes (the image window's menu check).
  void SetShownChanged(std::function<void(bool)> changed) { shown_changed_ = std::move(changed); }

  const NumberDisplay& PixelX() const { return *pixel_x_; }
  const NumberDisplay& PixelY() const { return *pixel_y_; }
  const NumberDisplay& RadiiX() const { return *radii_x_; }
  const NumberDisplay& RadiiY() const { return *radii_y_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  NumberDisplay* pixel_x_;
  NumberDisplay* pixel_y_;
  NumberDisplay* radii_x_;
  NumberDisplay* radii_y_;
  QLabel* coordinate_label_;
  std::function<void(bool)> shown_changed_;
};

}  // namespace ombra
