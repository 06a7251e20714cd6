#pragma once
// Where the image window shows an image and its solar disk: the display
// size chosen for the first image, the disk centre and limb marks in
// display pixels, the cursor read-out in pixels and solar radii, and the
// placement of the window and its companions on the desktop.

#include <cstdint>

namespace ombra {

// The size the first image is shown at; later images are stretched to it.
struct DisplaySize {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  long double aspect_ratio = 1.0L;  // image height / image width
  long double scale = 1.0L;         // display pixels per image pixel
};

// Width: half the screen less 8, at most the image width, at least 1;
// height: round(width * aspect ratio); scale: width / image width.
DisplaySize FirstImageDisplaySize(int screen_width, int image_width, int image_height);

// The solar disk in display pixels, from the image's disk centre and
// radius (image pixels) and the display scale. Centre and limbs are
// rounded half to even; the radius is not rounded.
struct DiskGeometry {
  std::int32_t CentreX = 0;
  std::int32_t CentreY = 0;
  long double Radius = 0;
  std::int32_t LimbLeft = 0;
  std::int32_t LimbRight = 0;
  std::int32_t LimbTop = 0;
  std::int32_t LimbBottom = 0;
};

DiskGeometry DiskGeometryOf(float image_disk_x, float image_disk_y, float image_disk_radius, long double scale);

// The cursor read-out at display pixel (x, y): pixels from the disk centre
// (dy upward) and solar radii. Shown only when on the disk.
struct ReadOut {
  std::int32_t DX = 0;
  std::int32_t DY = 0;
  long double X = 0;
  long double Y = 0;
  bool on_disk = false;  // within one solar radius of the centre
};

ReadOut ReadOutAt(int x, int y, const DiskGeometry& disk);

// A mouse move counts only strictly inside the client area: column 0 and
// row 0 do not, width - 1 and height - 1 do.
bool StrictlyInside(int x, int y, int client_width, int client_height);

// Desktop placement of the image window and its companions, in screen
// pixels of window frames.
struct WindowBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The image window in the desktop's bottom right corner, 32 pixels up.
WindowBox ImageWindowBox(int desktop_width, int desktop_height, int frame_width, int frame_height);
// The read-out window above the image window (not above the desktop's
// top), centred on it.
WindowBox ReadOutBox(const WindowBox& image_window, int width, int height);
// The magnification window left of the image window, above the record
// dialog; 16 pixels further right and down when centroiding.
WindowBox MagnifierBox(const WindowBox& image_window, int desktop_height, int record_dialog_height, int width,
                       int height, bool centroiding);

}  // namespace ombra
