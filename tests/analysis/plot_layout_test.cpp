// The plot window's arithmetic: view geometry per screen, the detail view's
// factors, the pixel mapping, frames, legends, fitted-track segments and
// the printed page.

#include "analysis/plot_layout.h"

#include <gtest/gtest.h>

#include "astro/date_time.h"

namespace ombra {
namespace {

// Screen widths of 800, 1024, 1280 and 1920 give growing views, but 3840 gives the same 860 and
// 370 as 1920. The box spans the centre ± the radius, and MapToPixel(1, -1) lands on the box's
// lower right corner, so pixel y grows as Y falls.
TEST(PlotLayout, DiskGeometryPerScreen) {
  const struct {
    int screen, plot_size, radius;
  } cases[] = {{1024, 504, 210}, {1920, 860, 370}, {800, 392, 170}, {1280, 632, 270}, {3840, 860, 370}};
  for (const auto& c : cases) {
    const PlotLayout l = DiskLayout(c.screen);
    EXPECT_EQ(l.PlotSize, c.plot_size) << c.screen;
    EXPECT_EQ(l.DiskRadius, c.radius) << c.screen;
    EXPECT_EQ(l.CenterX, c.plot_size / 2);
    EXPECT_EQ(l.BoxLeft, l.CenterX - c.radius);
    EXPECT_EQ(l.BoxBottom, l.CenterY + c.radius);
    EXPECT_EQ(MapToPixel(l, 1, -1), (PixelPoint{l.BoxRight, l.BoxBottom})) << c.screen;
  }
}

// X extents of ±0.72 give 7, but 0.73 on either side gives 10, and so does the inverted pair (-1,
// 1). Height factors follow YMax: 0.345 gives 3, 0.35 gives 4, -0.151 gives -2 and -1 gives -10.
TEST(PlotLayout, DetailFactorsFromTheExtents) {
  const struct {
    long double x_max, x_min;
    int width_factor;
  } widths[] = {{0.72L, -0.72L, 7}, {0.73L, 0.1L, 10}, {0.5L, -0.73L, 10}, {-1, 1, 10}};
  for (const auto& c : widths) EXPECT_EQ(WidthFactorFor(c.x_max, c.x_min), c.width_factor) << double(c.x_max);
  const struct {
    long double y_max;
    int height_factor;
  } heights[] = {{0.345L, 3}, {0.35L, 4}, {0.25L, 2}, {-0.151L, -2}, {-1, -10}};
  for (const auto& c : heights) EXPECT_EQ(HeightFactorFor(c.y_max), c.height_factor) << double(c.y_max);

  StationLists lists;
  const long double day_jd = 2453164.5L;
  // Observation times are serial days counted from kSerialEpochJD, so each record below is this
  // day plus a fraction of it.
  const double day = static_cast<double>(day_jd - kSerialEpochJD);
  for (const auto& [slot, t, x, y] : {std::tuple{2, 0.30, -0.6L, 0.345L}, {5, 0.21, 0.72L, 0.2L}, {5, 0.4, 0.1L, 0.1L}}) {
    MeasRecord r;
    r.ObsTime = day + t;
    r.X = x;
    r.Y = y;
    lists.Station(slot).Insert(r);
  }
  // Across stations 2 and 5, XMax is 0.72 and XMin is -0.6, giving width factor 7. YMax 0.345
  // gives height factor 3, and the earliest time is the 0.21 record, not the first one inserted.
  const PlotExtents e = MeasureExtents(lists, day_jd);
  EXPECT_EQ(e.XMax, 0.72L);
  EXPECT_EQ(e.XMin, -0.6L);
  EXPECT_EQ(e.YMin, 0.1L);
  EXPECT_EQ(e.EarliestTime, day + 0.21);
  EXPECT_EQ(e.WidthFactor, 7);
  EXPECT_EQ(e.HeightFactor, 3);
  // With no measurements, EarliestTime is a day and a half past the day's start, later than any
  // time within that day.
  StationLists none;
  EXPECT_EQ(MeasureExtents(none, day_jd).EarliestTime, day + 1.5);
}

TEST(PlotLayout, DetailGeometryShowsElevenHundredthsBelowTheTop) {
  const PlotLayout l = DetailLayout(1024, 7, 3);
  EXPECT_EQ(l.HalfWidth, 217);  // 7 x floor(252 x 0.87 / 7)
  EXPECT_EQ(l.XScale, 310);
  EXPECT_EQ(l.BoxLeft, 35);
  EXPECT_EQ(l.BoxRight, 469);
  EXPECT_EQ(l.CenterY, 850);
  EXPECT_EQ(MapToPixel(l, -0.7L, 0.30L), (PixelPoint{l.BoxLeft, 100}));
  EXPECT_EQ(MapToPixel(l, 0.7L, 0.19L), (PixelPoint{l.BoxRight, 375}));
  EXPECT_EQ(MapToPixel(l, 0, 0.345L).y, -12);  // above the box
  // With height factor -2, the top is Y = -0.2, and CenterY -400 again puts the top at y 100 (-400
  // + 0.2 × 2500).
  EXPECT_EQ(DetailLayout(1920, 10, -2).HalfWidth, 370);
  EXPECT_EQ(DetailLayout(1920, 10, -2).CenterY, -400);
}

// With unit scales, 2.5 rounds to 2 (x 102) and 3.5 to 4 (x 104). On Y, 200 − 2.5 = 197.5 rounds
// to 198. Values past a million pixels, and NaN, stop at a million from the centre.
TEST(PlotLayout, MappingRoundsHalvesToEvenAndBoundsAbsurdValues) {
  PlotLayout l;
  l.CenterX = 100;
  l.CenterY = 200;
  l.XScale = l.YScale = 1;
  EXPECT_EQ(MapToPixel(l, 2.5L, 2.5L), (PixelPoint{102, 198}));
  EXPECT_EQ(MapToPixel(l, 3.5L, -3.5L), (PixelPoint{104, 204}));
  EXPECT_EQ(MapToPixel(l, 1e30L, -1e30L), (PixelPoint{1'000'100, 1'000'200}));
  EXPECT_EQ(MapToPixel(l, std::numeric_limits<long double>::quiet_NaN(), 0).x, 1'000'100);
}

// The disk frame has two axes, then 21 X ticks (indices 2 to 22), then 21 Y ticks (23 to 43).
// Ticks are 21 pixels, or 0.1, apart over the 42–462 span, and each is 10 long across its axis.
TEST(PlotLayout, Frames) {
  const PlotLayout disk = DiskLayout(1024);
  const PlotFrame d = DiskFrame(disk);
  EXPECT_TRUE(d.limb);
  ASSERT_EQ(d.lines.size(), 2u + 21 + 21);
  EXPECT_EQ(d.lines[0].from, (PixelPoint{252, 42}));  // vertical axis
  EXPECT_EQ(d.lines[0].to, (PixelPoint{252, 462}));
  EXPECT_EQ(d.lines[2].from, (PixelPoint{42, 247}));  // first tick, 10 long across the axis
  EXPECT_EQ(d.lines[2].to, (PixelPoint{42, 257}));
  EXPECT_EQ(d.lines[22].from.x, 462);
  EXPECT_EQ(d.lines[43].from, (PixelPoint{247, 462}));
  ASSERT_EQ(d.labels.size(), 4u);
  EXPECT_EQ(d.labels[0].at, (PixelPoint{25, 258}));
  EXPECT_EQ(d.labels[0].text, "-1.0");
  EXPECT_EQ(d.labels[3].at, (PixelPoint{219, 452}));

  // Detail frames have 2 × width factor + 1 X ticks and 11 Y ticks, 25 pixels apart from 100 to
  // 350. The bottom label sits one tenth below the top label, so 0.3 gives 0.2 and -0.2 gives
  // -0.3.
  const struct {
    int width_factor, height_factor;
    const char *left, *right, *top, *bottom;
  } cases[] = {{7, 3, "-0.7", "0.7", "0.3", "0.2"}, {10, -2, "-1.0", "1.0", "-0.2", "-0.3"}};
  for (const auto& c : cases) {
    const PlotLayout l = DetailLayout(1024, c.width_factor, c.height_factor);
    const PlotFrame f = DetailFrame(l, c.width_factor, c.height_factor);
    EXPECT_FALSE(f.limb);
    const std::size_t x_ticks = 2 * c.width_factor + 1;
    ASSERT_EQ(f.lines.size(), 2 + x_ticks + 11);
    EXPECT_EQ(f.lines[1].from, (PixelPoint{l.BoxLeft, 375}));  // X axis along the bottom
    EXPECT_EQ(f.lines[1 + x_ticks].from.x, l.BoxRight);         // last X tick
    EXPECT_EQ(f.lines[2 + x_ticks].from.y, 100);                // Y ticks 25 apart
    EXPECT_EQ(f.lines.back().from.y, 350);
    ASSERT_EQ(f.labels.size(), 5u);
    EXPECT_EQ(f.labels[0].text, c.left);
    EXPECT_EQ(f.labels[1].text, "0.0");
    EXPECT_EQ(f.labels[2].text, c.right);
    EXPECT_EQ(f.labels[3].text, c.top);
    EXPECT_EQ(f.labels[4].text, c.bottom);
    EXPECT_EQ(f.labels[4].at, (PixelPoint{l.CenterX - 38, 340}));
  }
}

// The screen draws on navy and the printed scheme on white, with black stations and a silver limb.
// The caption's planet comes from the code: 1 is Venus and 2 is Mercury.
TEST(PlotLayout, ColoursCaptionAndLegends) {
  EXPECT_EQ(ScreenScheme().background, (Rgb{0, 0, 128}));
  EXPECT_EQ(ScreenScheme().station[4], (Rgb{0, 128, 128}));
  EXPECT_EQ(ScreenScheme().station[0], (Rgb{255, 0, 255}));
  EXPECT_EQ(PrintScheme().background, (Rgb{255, 255, 255}));
  EXPECT_EQ(PrintScheme().station[6], (Rgb{0, 0, 0}));
  EXPECT_EQ(PrintScheme().limb, (Rgb{192, 192, 192}));

  EXPECT_EQ(PlotCaption(1, 2453164.5L), "Venus Transit of June 8, 2004");
  EXPECT_EQ(PlotCaption(2, 2457517.5L), "Mercury Transit of May 9, 2016");
  EXPECT_EQ(StationLegendText(Station(2)), "Udaipur, India (  73\xB0" "40'10.9\"E    24\xB0" "36'53.8\"N)");
  EXPECT_EQ(StationLegendText(Station(4)), "Cerro Tololo, Chile (  70\xB0" "48'19.7\"W    30\xB0" "10'04.2\"S)");

  // On the disk, legend 2 sits at x 10 + 30 × 2 = 70, on the row PlotSize − 30.
  EXPECT_EQ(LegendPosition(DetailLayout(1024, 7, 3), 2), (PixelPoint{10, 475}));
  EXPECT_EQ(LegendPosition(DiskLayout(1024), 2), (PixelPoint{70, 474}));
}

// Segments come to about one per 0.0005 day, rounded up, with at least one. Two hours (0.0833 day)
// gives 167, 0.0007 gives 2, and both 0 and 0.0005 give 1.
TEST(PlotLayout, QuadraticTrackSegments) {
  const long double first = 2453164.8L;
  const struct {
    long double span_days;
    std::size_t segments;
  } cases[] = {{2.0L / 24, 167}, {0, 1}, {0.0005L, 1}, {0.0007L, 2}};
  for (const auto& c : cases) {
    const std::vector<long double> t = QuadraticTrackTimes(first, first + c.span_days);
    EXPECT_EQ(t.size() - 1, c.segments) << double(c.span_days);
    EXPECT_EQ(t.front(), first);
  }
  // A corrupt span of years is not drawn in millions of segments.
  const std::vector<long double> t = QuadraticTrackTimes(first, first + 1000);
  // A 1000-day span is held to about 20000 segments, and the last time still reaches the span's
  // end.
  EXPECT_GE(t.size() - 1, 20000u);
  EXPECT_LE(t.size() - 1, 20001u);
  EXPECT_GE(t.back(), first + 1000);
}

TEST(PlotLayout, PrintedPage) {
  const PlotPrintLayout portrait = LayOutPlotPrint(100, 2, false, 4800, 6600, 504, 504);
  EXPECT_EQ(portrait.left, 0);
  EXPECT_EQ(portrait.heading_y, (std::vector<int>{0, 200}));
  EXPECT_EQ(portrait.caption_y, 400);
  EXPECT_EQ(portrait.view_y, 500);
  EXPECT_FALSE(portrait.second_page);
  EXPECT_EQ(portrait.image_page, 0);
  EXPECT_EQ(portrait.image_y, 900);
  EXPECT_EQ(portrait.image_width, 4800);  // as tall as the page would be too wide
  EXPECT_EQ(portrait.image_height, 4800);

  // In landscape, the image moves to a second page at y 50. It is as tall as the 4800 height less
  // that top, 4750, and as wide, being square.
  const PlotPrintLayout landscape = LayOutPlotPrint(40, 4, true, 6600, 4800, 504, 504);
  EXPECT_EQ(landscape.left, 50);
  EXPECT_EQ(landscape.heading_y, (std::vector<int>{0, 80, 120, 160}));
  EXPECT_EQ(landscape.view_y, 280);
  EXPECT_TRUE(landscape.second_page);
  EXPECT_EQ(landscape.note_at, (PixelPoint{700, 580}));
  EXPECT_EQ(landscape.image_page, 1);
  EXPECT_EQ(landscape.image_y, 50);
  EXPECT_EQ(landscape.image_height, 4750);  // the page's height below the image's top
  EXPECT_EQ(landscape.image_width, 4750);
  // A fine printer's line is taller than 50 pixels: the image stays below it.
  EXPECT_EQ(LayOutPlotPrint(190, 2, true, 13000, 9500, 504, 504).image_y, 190);
}

}  // namespace
}  // namespace ombra
