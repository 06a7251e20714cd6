// The seven-segment clock: what it shows, and that each digit lights its
// own segments.

#include "widgets/clock_display.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

namespace ombra {
namespace {

TEST(ClockDisplay, ShowsHoursAndMinutesAndSecondsWhenAsked) {
  ClockDisplay clock;
  const struct {
    int h, m, s;
    bool seconds;
    const char* text;
  } cases[] = {
      {6, 43, 20, false, "06:43"},
      {6, 43, 20, true, "06:43:20"},
      {23, 59, 59, true, "23:59:59"},
      {24, -1, 60, true, "00:00:00"},  // out of range shows as 0
  };
  for (const auto& c : cases) {
    clock.SetSecondsShown(c.seconds);
    clock.SetTime(c.h, c.m, c.s);
    EXPECT_EQ(clock.Text(), c.text);
  }
}

// Pixels of the lit colour in the face showing 00:0d.
int LitPixels(ClockDisplay& clock, int digit, QImage* image) {
  clock.SetTime(0, digit);
  *image = clock.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int lit = 0;
  for (int y = 0; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) lit += image->pixel(x, y) == qRgb(0, 255, 0);
  }
  return lit;
}

TEST(ClockDisplay, EveryDigitLightsItsOwnSegments) {
  ClockDisplay clock;
  clock.resize(clock.sizeHint());
  std::set<QByteArray> faces;
  int lit[10];
  for (int digit = 0; digit <= 9; ++digit) {
    QImage image;
    lit[digit] = LitPixels(clock, digit, &image);
    faces.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  EXPECT_EQ(faces.size(), 10u);
  for (int digit = 0; digit <= 9; ++digit) {
    if (digit != 8) {
      EXPECT_LT(lit[digit], lit[8]) << digit;  // 8 lights all seven
    }
    if (digit != 1) {
      EXPECT_GT(lit[digit], lit[1]) << digit;  // 1 lights two
    }
  }
}

}  // namespace
}  // namespace ombra
