/*
 * Pure placement arithmetic for the measurement window. It works out the first display size from
 * the screen and image widths, scales the disk from image to window pixels, and reads the cursor
 * relative to that disk. It also places the window boxes from the desktop size.
 */
#include "measure/display_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr int kScreenMargin = 8;
constexpr int kImageWindowLift = 32;
constexpr int kMagnifierLift = 75;
constexpr int kCentroidingShift = 16;

// Half-to-even rounding into 32 bits; a header value that is not a number
// gives 0 rather than undefined behaviour.
std::int32_t RoundToInt32(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  // Clamping before rounding keeps out-of-range values and infinities defined: 3e9 gives
  // 2147483647.
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(x, kLow, kHigh)));
}

}  // namespace

DisplaySize FirstImageDisplaySize(int screen_width, int image_width, int image_height) {
  DisplaySize size;
  // The width is half the screen less the margin, no wider than the image, within 1..65535. A 1920
  // screen and a 2048-by-1536 image give width 952, height 714 and scale 0.46484375; an image
  // width of 0 gives aspect and scale 1.
  const int width = std::clamp(std::min(screen_width / 2 - kScreenMargin, image_width), 1,
                               static_cast<int>(std::numeric_limits<std::uint16_t>::max()));
  size.width = static_cast<std::uint16_t>(width);
  size.aspect_ratio = image_width > 0 ? static_cast<long double>(image_height) / image_width : 1.0L;
  size.height = static_cast<std::uint16_t>(
      std::clamp<std::int64_t>(RoundHalfEven(width * size.aspect_ratio), 1, std::numeric_limits<std::uint16_t>::max()));
  size.scale = image_width > 0 ? static_cast<long double>(width) / image_width : 1.0L;
  return size;
}

DiskGeometry DiskGeometryOf(float image_disk_x, float image_disk_y, float image_disk_radius, long double scale) {
  DiskGeometry disk;
  const long double x = image_disk_x * scale;
  const long double y = image_disk_y * scale;
  disk.Radius = image_disk_radius * scale;
  disk.CentreX = RoundToInt32(x);
  disk.CentreY = RoundToInt32(y);
  disk.LimbLeft = RoundToInt32(x - disk.Radius);
  // Each limb is rounded on its own, so its distance from the rounded centre need not equal the
  // radius.
  disk.LimbRight = RoundToInt32(x + disk.Radius);
  disk.LimbTop = RoundToInt32(y - disk.Radius);
  disk.LimbBottom = RoundToInt32(y + disk.Radius);
  return disk;
}

ReadOut ReadOutAt(int x, int y, const DiskGeometry& disk) {
  ReadOut read_out;
  read_out.DX = x - disk.CentreX;
  // Window y grows downward, so DY is reversed to grow upward.
  read_out.DY = disk.CentreY - y;
  // X and Y are in radii: centre (200,150), radius 100 and point (260,70) give 0.6 and 0.8,
  // distance 1, which counts as on the disk.
  read_out.X = read_out.DX / disk.Radius;
  read_out.Y = read_out.DY / disk.Radius;
  // A radius of 0 gives no number: off the disk.
  read_out.on_disk = std::sqrt(read_out.X * read_out.X + read_out.Y * read_out.Y) <= 1;
  return read_out;
}

bool StrictlyInside(int x, int y, int client_width, int client_height) {
  return x > 0 && x < client_width && y > 0 && y < client_height;
}

WindowBox ImageWindowBox(int desktop_width, int desktop_height, int frame_width, int frame_height) {
  return WindowBox{desktop_width - frame_width, desktop_height - frame_height - kImageWindowLift, frame_width,
                   frame_height};
}

WindowBox ReadOutBox(const WindowBox& image_window, int width, int height) {
  // Centred over the image window and just above it, held at the desktop top when there is no
  // room.
  return WindowBox{image_window.left + (image_window.width - width) / 2, std::max(image_window.top - height, 0), width,
                   height};
}

WindowBox MagnifierBox(const WindowBox& image_window, int desktop_height, int record_dialog_height, int width,
                       int height, bool centroiding) {
  // The right edge meets the image window's left edge; centroiding moves the box kCentroidingShift
  // right and down.
  WindowBox box{image_window.left - width, desktop_height - record_dialog_height - height - kMagnifierLift, width,
                height};
  if (centroiding) {
    box.left += kCentroidingShift;
    box.top += kCentroidingShift;
  }
  return box;
}

}  // namespace ombra
