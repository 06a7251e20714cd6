#pragma once
// A small round indicator lamp: dark, or lit in a colour.

#include <QColor>
#include <QWidget>

namespace ombra {

class Led : public QWidget {
  Q_OBJECT

 public:
  explicit Led(QWidget* parent = nullptr);
  void SetLit(bool lit);
  bool lit() const { return lit_; }
  // The colour when lit (green at first).
  void SetColor(const QColor& color);
  const QColor& color() const { return color_; }
  QSize sizeHint() const override { return {14, 14}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lit_ = false;
  QColor color_{0x00, 0xFF, 0x00};
};

}  // namespace ombra
