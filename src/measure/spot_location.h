#pragma once
// Locating the planet's dark disk near a point of the image window: the
// darkest pixel relative to a limb-darkened model of the quiet Sun in a
// search box, then an iterated, heavily weighted centroid of the dark
// pixels around it. Also the measurement record a located spot gives.

#include <cstdint>

#include "foundation/int_array_list.h"
#include "measure/display_geometry.h"
#include "measure/meas_record.h"
#include "measure/spot_params.h"

namespace ombra {

class GraphicsFile;

// What the search reads of an image; image pixels throughout.
struct SpotImage {
  const IntArrayList& pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t max_value = 0;
  float disk_x = 0;
  float disk_y = 0;
  float disk_radius = 0;
};

// The view of a loaded image (its pixel table must exist).
SpotImage SpotImageOf(const GraphicsFile& image);

// The expected brightness of the quiet Sun at an image pixel relative to
// the disk centre: with d the distance from the centre in disk radii and
// mu = sqrt(1 - d^2), 0.36 + 0.84 mu - 0.2 mu^2 on the disk (1 at the
// centre, 0.36 at the limb) and 1 off it.
long double LimbFactor(const SpotImage& image, int column, int row);

// How much darker the pixel is than the model: max value - pixel / limb factor.
long double Darkness(const SpotImage& image, int column, int row);

inline constexpr int kMaxCentroidPasses = 10;

struct CentroidResult {
  bool found = false;        // a spot on the solar disk
  long double x = 0;         // display pixels: the spot, or the point asked when none
  long double y = 0;
  bool centroided = false;   // image_x, image_y hold a centroid
  long double image_x = 0;   // the last centroid, image pixels
  long double image_y = 0;
  int peak_column = -1;      // the darkest pixel of the search box; -1 when none is dark
  int peak_row = -1;
  int passes = 0;            // centroid passes run
};

// The spot near display pixel (x, y). `scale` is display pixels per image
// pixel; `disk` decides whether the spot lies on the solar disk.
CentroidResult FindCentroid(const SpotImage& image, long double scale, const DiskGeometry& disk,
                            const SpotParams& params, int x, int y);

// Puts the spot at display pixel (x, y) into the record: PixelX, PixelY,
// the offsets from the disk centre (OffsetY upward) and X, Y in solar
// radii. Planet, station and time stay.
void SetSpot(MeasRecord& record, long double x, long double y, const DiskGeometry& disk);

}  // namespace ombra
