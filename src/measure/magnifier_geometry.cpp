/*
 * Converts a display point and region size into the square that the magnifier copies and the scale
 * between view and display pixels. It also maps that square back to the cross-hair's place in the
 * 200-pixel view and turns scroll steps into display-pixel moves of the spot.
 */
#include "measure/magnifier_geometry.h"

#include <algorithm>

#include "foundation/math_std.h"

namespace ombra {
namespace {

std::int32_t RoundToInt32(long double x) {
  // Clamping to plus or minus 1e9 keeps the rounded value inside the int32 range before the cast.
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(x, -1.0e9L, 1.0e9L)));
}

}  // namespace

// Example: (100.3, 50.7) with size 24 gives half 12, centre (100, 51), left 88, top 39, side 24,
// offsets 12.3 and 11.7, and scale 0.12. Sizes 0 to 3 all give half 1.
MagnifierView MagnifierViewAt(long double x, long double y, int region_size) {
  MagnifierView view;
  const int half = std::max(region_size / 2, 1);
  view.centre_x = RoundToInt32(x);
  view.centre_y = RoundToInt32(y);
  view.source_left = view.centre_x - half;
  view.source_top = view.centre_y - half;
  view.source_side = 2 * half;
  view.offset_x = x - view.source_left;
  view.offset_y = y - view.source_top;
  view.scale_x = static_cast<long double>(view.source_side) / kMagnifierViewSide;
  view.scale_y = view.scale_x;
  return view;
}

ViewPoint CrossHairAt(const MagnifierView& view, int horizontal_scroll, int vertical_scroll) {
  // With the example above and no scroll: (12.3 + 0.5) / 0.12 is about 106.7, giving 107, and
  // (11.7 + 0.5) / 0.12 is about 101.7, giving 102.
  return ViewPoint{RoundToInt32((view.offset_x + 0.5L) / view.scale_x) + horizontal_scroll,
                   RoundToInt32((view.offset_y + 0.5L) / view.scale_y) + vertical_scroll};
}

SpotPoint FinePositionedSpot(long double base_x, long double base_y, const MagnifierView& view,
                             int horizontal_scroll, int vertical_scroll) {
  // At scale 0.12, a scroll of 5 moves the spot 0.6 display pixels.
  return SpotPoint{base_x + horizontal_scroll * view.scale_x, base_y + vertical_scroll * view.scale_y};
}

}  // namespace ombra
