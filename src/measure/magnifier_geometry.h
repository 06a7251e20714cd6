#pragma once
// The arithmetic of the magnification window: which square of the image
// window it enlarges into its 200 x 200 view, where its cross-hair stands,
// how far a scroll step moves the spot, and the region-size dialog's tie
// between its scroll bar and the region size.

#include <cstdint>

namespace ombra {

inline constexpr int kMagnifierViewSide = 200;  // view pixels
inline constexpr int kMagnifierScrollRange = 100;  // scroll bars run from -100 to 100

struct MagnifierView {
  std::int32_t centre_x = 0;  // display pixels, the rounded centre
  std::int32_t centre_y = 0;
  // The square copied: from centre - half to centre + half.
  int source_left = 0;
  int source_top = 0;
  int source_side = 0;        // 2 * half
  long double offset_x = 0;   // the centre asked, from the square's left and top edge
  long double offset_y = 0;
  long double scale_x = 1;    // display pixels per view pixel
  long double scale_y = 1;
};

// The view around display point (x, y) for a region `region_size` pixels
// wide; half = region_size div 2, at least 1 so the view always shows something.
MagnifierView MagnifierViewAt(long double x, long double y, int region_size);

struct ViewPoint {
  int x = 0;
  int y = 0;
};

// Where the cross-hair is drawn in the view, moved by the scroll positions.
ViewPoint CrossHairAt(const MagnifierView& view, int horizontal_scroll, int vertical_scroll);

struct SpotPoint {
  long double x = 0;
  long double y = 0;
};

// The spot after fine positioning: one scroll step is one view pixel, that
// is scale display pixels, from the base (the last new centre).
SpotPoint FinePositionedSpot(long double base_x, long double base_y, const MagnifierView& view,
                             int horizontal_scroll, int vertical_scroll);

// The region-size dialog's scroll bar (1 ... 48) against the size (2 ... 96
// pixels): moving right enlarges the magnification.
inline constexpr int kRegionScrollLast = 48;
inline constexpr int RegionSizeAtScroll(int position) { return (kRegionScrollLast - position + 1) * 2; }
inline constexpr int ScrollAtRegionSize(int size) { return kRegionScrollLast - size / 2 + 1; }

}  // namespace ombra
