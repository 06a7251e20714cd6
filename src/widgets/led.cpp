/*
 * Draws a fixed-size round lamp. The setters store the value and repaint, and paintEvent fills a
 * circle with a radial gradient, brighter toward the upper left, in the lit colour or a darkened
 * copy of it.
 */
#include "widgets/led.h"

#include <QPainter>

namespace ombra {

Led::Led(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

void Led::SetLit(bool lit) {
  lit_ = lit;
  update();
}

void Led::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void Led::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = lit_ ? color_ : color_.darker(400);
  QRadialGradient glow(width() * 0.35, height() * 0.35, width() * 0.6);
  glow.setColorAt(0, colour.lighter(160));
  glow.setColorAt(1, colour);
  painter.setBrush(glow);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

}  // namespace ombra
