#pragma once
// A seven-segment clock: hours and minutes (seconds when asked for) in lit
// segments on a dark face inside a lowered border.

#include <QColor>
#include <QFrame>
#include <QString>

namespace ombra {

class ClockDisplay : public QFrame {
  Q_OBJECT

 public:
  explicit ClockDisplay(QWidget* parent = nullptr);
  // hours 0 to 23, minutes and seconds 0 to 59; out-of-range parts show as 0.
  void SetTime(int hours, int minutes, int seconds = 0);
  void SetSecondsShown(bool shown);
  void SetSegmentColour(const QColor& colour);
  // What the face shows: "06:43" or "06:43:20".
  QString Text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int hours_ = 0;
  int minutes_ = 0;
  int seconds_ = 0;
  bool seconds_shown_ = false;
  QColor segment_colour_{0, 255, 0};
};

}  // namespace ombra
