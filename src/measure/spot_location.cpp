#include "measure/spot_location.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_std.h"
#include "imagefiles/graphics_file.h"

namespace ombra {
namespace {

// A centroid whose weights sum to no more than this found nothing.
constexpr long double kLeastWeight = 0.00001L;

int RoundToPixel(long double x) {
  // Image coordinates far outside any image are cut to a range that still
  // misses it, so the cast is defined.
  return static_cast<int>(RoundHalfEven(std::clamp(x, -1.0e6L, 1.0e6L)));
}

struct Box {
  int first_column, last_column, first_row, last_row;
};

// The square of half side `half` around (column, row), cut at the image's edges.
Box BoxAround(const SpotImage& image, int column, int row, int half) {
  return Box{std::max(column - half, 0), std::min(column + half, image.width - 1), std::max(row - half, 0),
             std::min(row + half, image.height - 1)};
}

}  // namespace

SpotImage SpotImageOf(const GraphicsFile& image) {
  return SpotImage{*image.Pixels,       image.Width,      image.Height,         image.MaxValue,
                   image.ImageDiskX,    image.ImageDiskY, image.ImageDiskRadius};
}

long double LimbFactor(const SpotImage& image, int column, int row) {
  const long double dx = column - static_cast<long double>(image.disk_x);
  const long double dy = row - static_cast<long double>(image.disk_y);
  const long double d = std::sqrt(dx * dx + dy * dy) / image.disk_radius;
  // A radius of 0 or less, or one that is not a number, has no disk.
  if (!(d <= 1) || !(image.disk_radius > 0)) return 1;
  const long double mu = std::sqrt(1 - d * d);
  return 0.36L + 0.84L * mu - 0.2L * mu * mu;
}

long double Darkness(const SpotImage& image, int column, int row) {
  return image.max_value - image.pixels.GetValue(column, row) / LimbFactor(image, column, row);
}

CentroidResult FindCentroid(const SpotImage& image, long double scale, const DiskGeometry& disk,
                            const SpotParams& params, int x, int y) {
  CentroidResult result;
  result.x = x;
  result.y = y;

  // Search the box, top row first and left to right; the first of equal peaks wins.
  const int half = RoundToPixel(params.SearchHalfWidth / scale);
  const Box search = BoxAround(image, RoundToPixel(x / scale), RoundToPixel(y / scale), half);
  long double peak = 0;
  for (int row = search.first_row; row <= search.last_row; ++row) {
    for (int column = search.first_column; column <= search.last_column; ++column) {
      const long double v = Darkness(image, column, row);
      if (v > peak) {
        peak = v;
        result.peak_column = column;
        result.peak_row = row;
      }
    }
  }
  if (result.peak_column < 0) return result;

  // Weighted centroid of the dark pixels in the circle around the peak,
  // moved to the rounded centroid until it stays or 10 passes have run.
  const int radius = params.CentroidRadius;
  int pc = result.peak_column;
  int pr = result.peak_row;
  long double mx = 0;
  long double my = 0;
  for (int pass = 1; pass <= kMaxCentroidPasses; ++pass) {
    result.passes = pass;
    const Box mask = BoxAround(image, pc, pr, radius);
    long double sx = 0, sy = 0, sw = 0;
    for (int row = mask.first_row; row <= mask.last_row; ++row) {
      for (int column = mask.first_column; column <= mask.last_column; ++column) {
        const int dc = column - pc, dr = row - pr;
        if (RoundHalfEven(std::sqrt(static_cast<long double>(dc * dc + dr * dr))) > radius) continue;
        const long double v = Darkness(image, column, row);
        if (!(v > 0)) continue;
        const long double w = (1000 * v) * (1000 * v) * (1000 * v);
        sx += column * w;
        sy += row * w;
        sw += w;
      }
    }
    if (!(sw > kLeastWeight)) return result;
    mx = sx / sw;
    my = sy / sw;
    const int next_column = RoundToPixel(mx), next_row = RoundToPixel(my);
    if (next_column == pc && next_row == pr) break;
    pc = next_column;
    pr = next_row;
  }
  result.centroided = true;
  result.image_x = mx;
  result.image_y = my;
  result.x = mx * scale;
  result.y = my * scale;
  const long double ex = (result.x - disk.CentreX) / disk.Radius;
  const long double ey = (disk.CentreY - result.y) / disk.Radius;
  result.found = ex * ex + ey * ey <= 1;
  return result;
}

void SetSpot(MeasRecord& record, long double x, long double y, const DiskGeometry& disk) {
  record.PixelX = x;
  record.PixelY = y;
  record.OffsetX = x - disk.CentreX;
  record.OffsetY = disk.CentreY - y;
  record.X = record.OffsetX / disk.Radius;
  record.Y = record.OffsetY / disk.Radius;
}

}  // namespace ombra
