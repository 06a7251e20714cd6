/*
 * Draws a percentage gauge: SetPercent clamps and repaints, and paintEvent fills the frame, then a
 * highlight bar proportional to percent_, then the figure twice so it reads on both colours.
 */
#include "widgets/bar_gauge.h"

#include <QPainter>
#include <algorithm>

namespace ombra {

BarGauge::BarGauge(QWidget* parent) : QWidget(parent) { setMinimumSize(sizeHint()); }

void BarGauge::SetPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  update();
}

void BarGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(frame, palette().base());
  QRect filled = frame.adjusted(1, 1, 0, 0);
  // Integer arithmetic rounds down: at the hinted 260 width the bar area is 258 pixels, so 37%
  // fills 258 * 37 / 100 = 95.
  filled.setWidth(filled.width() * percent_ / 100);
  painter.fillRect(filled, palette().highlight());
  painter.setPen(palette().dark().color());
  painter.drawRect(frame);
  // The figure in the text colour over the empty part, inverted over the bar.
  const QString figure = QString::number(percent_) + "%";
  painter.setPen(palette().text().color());
  painter.drawText(frame, Qt::AlignCenter, figure);
  painter.setClipRect(filled);
  painter.setPen(palette().highlightedText().color());
  painter.drawText(frame, Qt::AlignCenter, figure);
}

}  // namespace ombra
