#pragma once
// A horizontal bar that fills from the left with a whole percentage, the
// figure written in its middle.

#include <QWidget>

namespace ombra {

class BarGauge : public QWidget {
  Q_OBJECT

 public:
  explicit BarGauge(QWidget* parent = nullptr);
  // Clamped to 0..100.
  void SetPercent(int percent);
  int percent() const { return percent_; }
  QSize sizeHint() const override { return {260, 22}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_ = 0;
};

}  // namespace ombra
