#pragma once
// A small round indicator lamp.

#include <QColor>
#include <QWidget>

namespace ombra {

class Led : public QWidget {
  Q_OBJECT

 public:
  explicit Led(QWidget* parent = nullptr);
  void SetLit(bool lit);
  bool lit() const { return lit_; }
  QSize sizeHint() const override { return {14, 14}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lit_ = false;
};

}  // namespace ombra
