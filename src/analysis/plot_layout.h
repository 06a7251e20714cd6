#pragma once
// Where everything of the plot and fit window goes: the geometry of the
// solar disk view and of the detail view of the transit chord, the mapping
// of disk coordinates to pixels, the frames with their ticks and labels, the
// colours of the screen and print schemes, the legend texts, the times of a
// fitted parabola's segments, and the layout of the printed window. The
// window only draws what these say. Positions are pixels of the drawing
// (x to the right, y downward); texts are placed by the top-left corner.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/station_table.h"
#include "measure/meas_record.h"

namespace ombra {

struct PlotLayout {
  bool Detail = false;
  int PlotSize = 0;         // width and height of the drawing
  int CenterX = 0;          // pixel of X = 0
  int CenterY = 0;          // pixel of Y = 0
  int DiskRadius = 0;       // R of the disk view (a multiple of 10)
  int HalfWidth = 0;        // half width of the detail box
  int BoxLeft = 0, BoxRight = 0, BoxTop = 0, BoxBottom = 0;
  long double XScale = 0;   // pixels per solar radius
  long double YScale = 0;
};

// The drawing's size for a screen: the smaller of 860 and half the screen
// width less 8, so the window sits beside the others on a small screen.
int PlotSizeForScreen(int screen_width);

// The whole disk, radius R = 10 floor(0.87 PlotSize/2 / 10) pixels.
PlotLayout DiskLayout(int screen_width);

// The transit chord magnified: X from -WdFctr/10 to +WdFctr/10 over the box
// width, Y at 2500 pixels per solar radius with Y = HtFctr/10 on the box's
// fixed top at 100 (the bottom, 375, is 0.11 lower).
PlotLayout DetailLayout(int screen_width, int width_factor, int height_factor);

// The extents of all measurements and what the detail view takes from them.
struct PlotExtents {
  long double XMax = -1, XMin = 1, YMax = -1, YMin = 1;  // solar radii
  double EarliestTime = 0;  // serial date-time of the earliest measurement
  int WidthFactor = 10;     // WdFctr: 7 when all X are within +-0.72, else 10
  int HeightFactor = 0;     // HtFctr: YMax x 10 to the nearest integer, halves to even
};
int WidthFactorFor(long double x_max, long double x_min);
int HeightFactorFor(long double y_max);
// Over every measurement of every station; with none, the starting values
// and an EarliestTime 1.5 days after dataset_jd (0h UT of the transit date).
PlotExtents MeasureExtents(StationLists& lists, long double dataset_jd);

struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};
// A position in solar radii (X right, Y up) to its pixel, to the nearest
// pixel with halves to even; absurd values stop a million pixels out.
PixelPoint MapToPixel(const PlotLayout& layout, long double x, long double y);

struct FrameLine {
  PixelPoint from, to;
};
struct FrameLabel {
  PixelPoint at;  // top-left of the text
  std::string text;
};
struct PlotFrame {
  bool limb = false;  // the solar limb, the circle through the box's sides
  std::vector<FrameLine> lines;  // axes first, then ticks
  std::vector<FrameLabel> labels;
};
// Axes through the centre, 21 ticks each 0.1 solar radius, 10 pixels long.
PlotFrame DiskFrame(const PlotLayout& layout);
// X axis along the box's bottom with 2 WdFctr + 1 ticks, Y axis at X = 0
// with 11 ticks 25 pixels (0.01 solar radius) apart.
PlotFrame DetailFrame(const PlotLayout& layout, int width_factor, int height_factor);

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};
struct PlotScheme {
  Rgb background, frame, title, limb;
  std::array<Rgb, kStationCount> station;  // slot k is element k - 1
};
// Navy background, yellow frame, a colour per station.
PlotScheme ScreenScheme();
// Black on white for monochrome screens and printers; the limb stays silver.
PlotScheme PrintScheme();

// The window's caption: "Venus Transit of June 8, 2004" (planet code 2 is Mercury).
std::string PlotCaption(std::uint8_t planet_code, long double dataset_jd);

// The detail legend's text after the code: the station's name with its
// longitude and latitude in degrees, minutes and seconds:
// "Udaipur, India (  73°40'10.9"E    24°36'53.8"N)" (8-bit text, 0xB0 degree sign).
std::string StationLegendText(const StationRec& station);

// Where the n-th legend entry (0 first) starts: downward from the box's
// bottom + 40 in the detail view, rightward along the bottom in the disk view.
PixelPoint LegendPosition(const PlotLayout& layout, int n);

// Julian dates of the vertices of a fitted parabola's polyline: from
// first_jd in steps of 0.0005 day (43.2 s) while the step's start is before
// last_jd, at least one segment. An absurdly long span is drawn in about
// 20000 segments.
std::vector<long double> QuadraticTrackTimes(long double first_jd, long double last_jd);

// The printed window: heading, caption and view lines, then the image of the
// window, on the first page in portrait and on a second page in landscape.
struct PlotPrintLayout {
  int left = 0;                 // 0 in portrait, 50 in landscape
  std::vector<int> heading_y;   // one per heading line: date, names
  int caption_y = 0;
  int view_y = 0;               // "Detail View" or "Solar Disk View"
  bool second_page = false;     // landscape
  PixelPoint note_at;           // "(Screen Image Printed on Next Page)", landscape
  int image_page = 0;           // 0 first, 1 second
  int image_x = 0, image_y = 0, image_width = 0, image_height = 0;
};
//   line_height_px      h, the height of "Text" in the print font
//   heading_line_count  lines of PrintHeadingLines (at least 2)
//   page_*_px, bitmap_*_px  printable page, window image
// The image keeps its aspect: as tall as the page allows below its top,
// unless that is at least as wide as the page, then as wide as the page. On
// the second page it starts 50 pixels down, or one line when that is more.
PlotPrintLayout LayOutPlotPrint(int line_height_px, int heading_line_count, bool landscape, int page_width_px,
                                int page_height_px, int bitmap_width_px, int bitmap_height_px);

}  // namespace ombra
