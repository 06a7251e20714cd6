/*
 * Computes the plot window's geometry and text from plain numbers: drawing size, disk and detail
 * layouts, measurement extents, pixel mapping, frames, colour schemes, legends, parabola sample
 * times and the print layout. MeasureExtents yields WidthFactor and HeightFactor, which
 * DetailLayout and DetailFrame must both receive as the same pair. MapToPixel then places points
 * with whichever layout is in use. Nothing here draws or keeps state.
 */
#include "analysis/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "astro/date_time.h"
#include "foundation/math_std.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr int kMaxPlotSize = 860;
constexpr long double kBoxFill = 0.87L;  // share of the half size the box takes
constexpr int kDetailBoxTop = 100;
constexpr int kDetailBoxBottom = 375;
constexpr long double kDetailYScale = 2500;  // pixels per solar radius
constexpr int kTickHalfLength = 5;
constexpr long double kTrackStepDays = 0.0005L;
constexpr long double kMaxTrackSegments = 20000;
constexpr long double kDegreesPerRadian = 57.29577951308232L;
constexpr int kPixelLimit = 1'000'000;

FrameLine Horizontal(int x1, int x2, int y) { return {{x1, y}, {x2, y}}; }
FrameLine Vertical(int x, int y1, int y2) { return {{x, y1}, {x, y2}}; }

// A sexagesimal angle of the legend: 1 decimal of seconds, degree sign,
// minute and second marks.
std::string LegendAngle(long double radians) {
  return FormatSexagesimal(std::fabs(radians) * kDegreesPerRadian, 1, "\xB0", "'", "\"");
}

}  // namespace

// A screen 1280 wide gives 632; one 1920 wide gives 860, the cap.
int PlotSizeForScreen(int screen_width) { return std::min(kMaxPlotSize, screen_width / 2 - 8); }

PlotLayout DiskLayout(int screen_width) {
  PlotLayout l;
  l.PlotSize = PlotSizeForScreen(screen_width);
  l.CenterX = l.CenterY = l.PlotSize / 2;
  // PlotSize / 2 is integer division first. For 860: 430 x 0.87 = 374.1, floor(37.41) = 37, so R =
  // 370.
  const int r = 10 * static_cast<int>(std::floor(l.PlotSize / 2 * kBoxFill / 10));
  l.DiskRadius = r;
  l.XScale = l.YScale = r;
  l.BoxLeft = l.CenterX - r;
  l.BoxRight = l.CenterX + r;
  l.BoxTop = l.CenterY - r;
  l.BoxBottom = l.CenterY + r;
  return l;
}

PlotLayout DetailLayout(int screen_width, int width_factor, int height_factor) {
  PlotLayout l;
  l.Detail = true;
  l.PlotSize = PlotSizeForScreen(screen_width);
  l.CenterX = l.PlotSize / 2;
  // For PlotSize 860 and factor 7, g = floor(374.1 / 7) = 53, giving HalfWidth 371 and XScale 530,
  // so X = 0.7 lands on the box edge. Factor 10 gives g = 37 with X = 1.0 on the edge.
  const int g = static_cast<int>(std::floor(l.PlotSize / 2 * kBoxFill / width_factor));
  l.HalfWidth = width_factor * g;
  l.XScale = 10 * g;
  l.BoxLeft = l.CenterX - l.HalfWidth;
  l.BoxRight = l.CenterX + l.HalfWidth;
  l.BoxTop = kDetailBoxTop;
  l.BoxBottom = kDetailBoxBottom;
  l.YScale = kDetailYScale;
  // Puts Y = height_factor / 10 on the box top. With factor 3, CenterY = 850 and Y = 0.3 maps to
  // 850 - 750 = 100.
  l.CenterY = kDetailBoxTop + 250 * height_factor;
  return l;
}

int WidthFactorFor(long double x_max, long double x_min) {
  // Both ends must lie within 0.72 for the narrower view; x_max 0.5 with x_min -0.8 still gives
  // 10.
  return x_max <= 0.72L && std::fabs(x_min) <= 0.72L ? 7 : 10;
}

int HeightFactorFor(long double y_max) {
  // Clamped before the int cast so a huge y_max cannot overflow. A y_max of 0.25 gives 2.5, which
  // rounds to 2.
  return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(y_max * 10), -kPixelLimit, kPixelLimit));
}

PlotExtents MeasureExtents(StationLists& lists, long double dataset_jd) {
  PlotExtents e;
  // The starting value is 1.5 days past the dataset's date as a serial date-time; any earlier
  // measurement replaces it.
  e.EarliestTime = static_cast<double>(dataset_jd - kSerialEpochJD + 1.5L);
  for (int slot = 1; slot <= kStationCount; ++slot) {
    MeasList& list = lists.Station(slot);
    // Reset comes before walking with Next, so each list is read from its start.
    list.Reset();
    while (const MeasRecord* r = list.Next()) {
      e.XMax = std::max(e.XMax, r->X);
      e.XMin = std::min(e.XMin, r->X);
      e.YMax = std::max(e.YMax, r->Y);
      e.YMin = std::min(e.YMin, r->Y);
      e.EarliestTime = std::min(e.EarliestTime, r->ObsTime);
    }
  }
  // With no measurements the starting extents give WidthFactor 10 and HeightFactor -10.
  e.WidthFactor = WidthFactorFor(e.XMax, e.XMin);
  e.HeightFactor = HeightFactorFor(e.YMax);
  return e;
}

PixelPoint MapToPixel(const PlotLayout& layout, long double x, long double y) {
  const auto nearest = [](long double v) {
    // NaN has no nearest integer, so it goes to the positive limit: far right for x, far up for y.
    if (std::isnan(v)) return kPixelLimit;
    return static_cast<int>(RoundHalfEven(std::clamp<long double>(v, -kPixelLimit, kPixelLimit)));
  };
  return {layout.CenterX + nearest(x * layout.XScale), layout.CenterY - nearest(y * layout.YScale)};
}

PlotFrame DiskFrame(const PlotLayout& l) {
  PlotFrame f;
  f.limb = true;
  f.lines.push_back(Vertical(l.CenterX, l.BoxTop, l.BoxBottom));
  f.lines.push_back(Horizontal(l.BoxLeft, l.BoxRight, l.CenterY));
  const int step = l.DiskRadius / 10;
  for (int i = 0; i <= 20; ++i) {
    const int x = l.BoxLeft + i * step;
    f.lines.push_back(Vertical(x, l.CenterY - kTickHalfLength, l.CenterY + kTickHalfLength));
  }
  for (int i = 0; i <= 20; ++i) {
    const int y = l.BoxTop + i * step;
    f.lines.push_back(Horizontal(l.CenterX - kTickHalfLength, l.CenterX + kTickHalfLength, y));
  }
  f.labels = {{{l.BoxLeft - 17, l.CenterY + 6}, "-1.0"},
              {{l.BoxRight - 10, l.CenterY + 6}, "1.0"},
              {{l.CenterX - 28, l.BoxTop - 10}, "1.0"},
              {{l.CenterX - 33, l.BoxBottom - 10}, "-1.0"}};
  return f;
}

PlotFrame DetailFrame(const PlotLayout& l, int width_factor, int height_factor) {
  PlotFrame f;
  f.lines.push_back(Vertical(l.CenterX, l.BoxTop, l.BoxBottom));
  f.lines.push_back(Horizontal(l.BoxLeft, l.BoxRight, l.BoxBottom));
  const int x_step = l.HalfWidth / width_factor;
  for (int i = 0; i <= 2 * width_factor; ++i) {
    const int x = l.BoxLeft + i * x_step;
    f.lines.push_back(Vertical(x, l.BoxBottom - kTickHalfLength, l.BoxBottom + kTickHalfLength));
  }
  // Each step is 275 / 11 = 25 pixels, 0.01 solar radius at 2500 pixels each. The 11 ticks run
  // from the top to 250 pixels down, one step above the bottom.
  const int y_step = (kDetailBoxBottom - kDetailBoxTop) / 11;
  for (int i = 0; i <= 10; ++i) {
    const int y = l.BoxTop + i * y_step;
    f.lines.push_back(Horizontal(l.CenterX - kTickHalfLength, l.CenterX + kTickHalfLength, y));
  }
  const long double half_width = width_factor / 10.0L;
  // The lower Y label, (height_factor - 1) / 10, belongs to the tick 250 pixels below the top, at
  // 350; its text starts at 340.
  f.labels = {{{l.BoxLeft - 17, l.BoxBottom + 6}, FixedStr(-half_width, 1)},
              {{l.CenterX - 10, l.BoxBottom + 6}, "0.0"},
              {{l.BoxRight - 10, l.BoxBottom + 6}, FixedStr(half_width, 1)},
              {{l.CenterX - 38, l.BoxTop - 10}, FixedStr(height_factor / 10.0L, 1)},
              {{l.CenterX - 38, l.BoxBottom - 35}, FixedStr((height_factor - 1) / 10.0L, 1)}};
  return f;
}

PlotScheme ScreenScheme() {
  const Rgb white{255, 255, 255}, yellow{255, 255, 0};
  return {.background = {0, 0, 128},
          .frame = yellow,
          .title = white,
          .limb = {192, 192, 192},
          .station = {{{255, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {0, 128, 128}, white, yellow}}};
}

PlotScheme PrintScheme() {
  PlotScheme s;
  s.background = {255, 255, 255};
  s.limb = {192, 192, 192};  // frame, title and stations stay black
  return s;
}

std::string PlotCaption(std::uint8_t planet_code, long double dataset_jd) {
  DateRec date;
  SetJulianDate(date, dataset_jd);
  return std::string(planet_code == 2 ? "Mercury" : "Venus") + " Transit of " + LongDateStr(date);
}

std::string StationLegendText(const StationRec& station) {
  return std::string(station.Name) + " (" + LegendAngle(station.Longitude) +
         (station.Longitude >= 0 ? "E  " : "W  ") + LegendAngle(station.Latitude) +
         (station.Latitude >= 0 ? "N)" : "S)");
}

PixelPoint LegendPosition(const PlotLayout& layout, int n) {
  // Detail legend rows are 30 pixels apart below the box. Disk entries are 30 apart along a row 30
  // above the drawing's bottom.
  if (layout.Detail) return {10, layout.BoxBottom + 40 + 30 * n};
  return {10 + 30 * n, layout.PlotSize - 30};
}

std::vector<long double> QuadraticTrackTimes(long double first_jd, long double last_jd) {
  const long double step = std::max(kTrackStepDays, (last_jd - first_jd) / kMaxTrackSegments);
  std::vector<long double> times = {first_jd};
  long double t = first_jd;
  // The do-while takes one step even when last_jd is not after first_jd. The last vertex may pass
  // last_jd by up to a step: a 0.0012-day span gives offsets 0, 0.0005, 0.001 and 0.0015.
  do {
    t += step;
    times.push_back(t);
  } while (t < last_jd);
  return times;
}

PlotPrintLayout LayOutPlotPrint(int line_height_px, int heading_line_count, bool landscape, int page_width_px,
                                int page_height_px, int bitmap_width_px, int bitmap_height_px) {
  const int h = line_height_px;
  PlotPrintLayout p;
  p.left = landscape ? 50 : 0;
  int y = 0;
  for (int i = 0; i < heading_line_count; ++i) {
    // The first heading line sits at 0, the second at 2h, then each is one h further, leaving a
    // blank line after the first. With h = 20 and three lines: 0, 40, 60; the caption then follows
    // at 100.
    y = i == 0 ? 0 : (i + 1) * h;
    p.heading_y.push_back(y);
  }
  p.caption_y = y + 2 * h;
  p.view_y = p.caption_y + h;
  if (landscape) {
    p.second_page = true;
    p.note_at = {700, p.view_y + 300};
    p.image_page = 1;
    // Below the page's title line however fine the printer's pixels are.
    p.image_y = std::max(50, h);
  } else {
    p.image_y = p.view_y + 4 * h;
  }
  const long double bw = std::max(bitmap_width_px, 1), bh = std::max(bitmap_height_px, 1);
  const int room = std::max(page_height_px - p.image_y, 1);
  p.image_height = room;
  p.image_width = static_cast<int>(bw * room / bh);
  // Page 1000 x 1400, bitmap 800 x 600, image_y 200: room 1200 gives width 1600, too wide, so the
  // width becomes 1000 and the height 750.
  if (p.image_width >= page_width_px) {
    p.image_width = page_width_px;
    p.image_height = static_cast<int>(bh * page_width_px / bw);
  }
  return p;
}

}  // namespace ombra
