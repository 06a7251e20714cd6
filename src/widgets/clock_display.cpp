/*
 * Paints a seven-segment clock on a black, sunken panel. SetTime forces each part into range, and
 * every setter calls update; SetSecondsShown also calls updateGeometry because the width changes.
 * paintEvent lays out two or three groups of two digits, with colons between, in cell units. It
 * then scales that layout to fit the contents rect and centres it. Each digit is seven hexagonal
 * segments, lit or dimmed by a bit table, and Text returns the same time as a string.
 */
#include "widgets/clock_display.h"

#include <QPainter>
#include <algorithm>
#include <QPolygonF>
#include <array>
#include <cstdint>

namespace ombra {
namespace {

// Segments a to g of each digit, bit 0 = a (top), then clockwise b, c, d,
// e, f, and g (middle).
constexpr std::array<std::uint8_t, 10> kDigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit cell, in cell units: 10 wide, 18 high, segments 2 thick.
constexpr qreal kCellWidth = 10;
constexpr qreal kCellHeight = 18;
constexpr qreal kColonWidth = 4;
constexpr qreal kGap = 2;

// A flat hexagon two units thick, centred on y, with pointed ends at x and x + length.
QPolygonF Horizontal(qreal x, qreal y, qreal length) {
  return QPolygonF({{x, y}, {x + 1, y - 1}, {x + length - 1, y - 1}, {x + length, y}, {x + length - 1, y + 1},
                    {x + 1, y + 1}});
}

// The upright form of Horizontal: two units wide about x, with pointed ends at y and y + length.
QPolygonF Vertical(qreal x, qreal y, qreal length) {
  return QPolygonF({{x, y}, {x + 1, y + 1}, {x + 1, y + length - 1}, {x, y + length}, {x - 1, y + length - 1},
                    {x - 1, y + 1}});
}

void DrawDigit(QPainter& painter, int digit, qreal left, const QColor& lit, const QColor& unlit) {
  const qreal half = kCellHeight / 2;
  const std::array<QPolygonF, 7> segments = {
      Horizontal(left + 1.5, 1, kCellWidth - 3),         // a
      Vertical(left + kCellWidth - 1, 1.5, half - 1.5),  // b
      Vertical(left + kCellWidth - 1, half, half - 1.5),  // c
      Horizontal(left + 1.5, kCellHeight - 1, kCellWidth - 3),  // d
      Vertical(left + 1, half, half - 1.5),               // e
      Vertical(left + 1, 1.5, half - 1.5),                // f
      Horizontal(left + 1.5, half, kCellWidth - 3),       // g
  };
  for (std::size_t s = 0; s < segments.size(); ++s) {
    // Bit s of the digit's table entry picks lit or unlit for segment s. digit must be 0 to 9,
    // which the /10 and %10 in paintEvent guarantee because InRange caps each value at 59.
    painter.setBrush((kDigitSegments[static_cast<std::size_t>(digit)] >> s) & 1 ? lit : unlit);
    painter.drawPolygon(segments[s]);
  }
}

void DrawColon(QPainter& painter, qreal left, const QColor& lit) {
  painter.setBrush(lit);
  painter.drawEllipse(QPointF(left + kColonWidth / 2, kCellHeight * 0.32), 0.9, 0.9);
  painter.drawEllipse(QPointF(left + kColonWidth / 2, kCellHeight * 0.68), 0.9, 0.9);
}

// Anything outside 0..last becomes 0 rather than being clamped, so SetTime(25, 61) shows 00:00.
int InRange(int value, int last) { return value >= 0 && value <= last ? value : 0; }

}  // namespace

ClockDisplay::ClockDisplay(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette face = palette();
  face.setColor(QPalette::Window, Qt::black);
  setPalette(face);
}

void ClockDisplay::SetTime(int hours, int minutes, int seconds) {
  hours_ = InRange(hours, 23);
  minutes_ = InRange(minutes, 59);
  seconds_ = InRange(seconds, 59);
  update();
}

void ClockDisplay::SetSecondsShown(bool shown) {
  seconds_shown_ = shown;
  updateGeometry();
  update();
}

void ClockDisplay::SetSegmentColour(const QColor& colour) {
  segment_colour_ = colour;
  update();
}

QString ClockDisplay::Text() const {
  QString text = QString("%1:%2").arg(hours_, 2, 10, QChar('0')).arg(minutes_, 2, 10, QChar('0'));
  if (seconds_shown_) text += QString(":%1").arg(seconds_, 2, 10, QChar('0'));
  return text;
}

QSize ClockDisplay::sizeHint() const {
  const int groups = seconds_shown_ ? 3 : 2;
  // Two groups give 2*2*12 + 4 + 2 = 54 units and three give 72 + 8 + 2 = 82; the height adds one
  // gap above and one below the 18-unit cell.
  const qreal width = groups * 2 * (kCellWidth + kGap) + (groups - 1) * kColonWidth + kGap;
  // Three pixels a cell unit, inside the border.
  return {static_cast<int>(width * 3) + 2 * frameWidth(), static_cast<int>((kCellHeight + 2 * kGap) * 3) +
                                                             2 * frameWidth()};
}

void ClockDisplay::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF face = contentsRect();
  const int groups = seconds_shown_ ? 3 : 2;
  const qreal width = groups * 2 * (kCellWidth + kGap) + (groups - 1) * kColonWidth + kGap;
  // Taking the smaller ratio keeps the digits undistorted: the layout fills one dimension and is
  // centred in the other.
  const qreal scale = std::min(face.width() / width, face.height() / (kCellHeight + 2 * kGap));
  painter.translate(face.center().x() - width * scale / 2, face.center().y() - kCellHeight * scale / 2);
  painter.scale(scale, scale);

  // Unlit segments are drawn too, in a much darker shade, so the unused strokes stay faintly
  // visible.
  const QColor unlit = segment_colour_.darker(600);
  const std::array<int, 3> values = {hours_, minutes_, seconds_};
  qreal x = kGap;
  for (int group = 0; group < groups; ++group) {
    if (group > 0) {
      // The colon is drawn half a gap back from x, next to the previous digit's trailing gap; x
      // then advances past the colon's own width.
      DrawColon(painter, x - kGap / 2, segment_colour_);
      x += kColonWidth;
    }
    DrawDigit(painter, values[static_cast<std::size_t>(group)] / 10, x, segment_colour_, unlit);
    x += kCellWidth + kGap;
    DrawDigit(painter, values[static_cast<std::size_t>(group)] % 10, x, segment_colour_, unlit);
    x += kCellWidth + kGap;
  }
}

}  // namespace ombra
