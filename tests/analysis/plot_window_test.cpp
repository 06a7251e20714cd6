// The plot and fit window: its menu states, the fit commands and the
// windows they lead to, the drawing at known pixels, the fit report and
// printing in both orientations.

#include "analysis/plot_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "analysis/fit_report_window.h"
#include "platform/scripted_ui.h"
#include "reports/help_desk.h"
#include "reports/search_text_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"
#include "transit_tracks.h"

namespace ombra {
namespace {

using test::CommandOutput;

// These are the screen scheme's colours as QColor, for comparing rendered pixels. Station colours
// are indexed by slot − 1.
const QColor kNavy(0, 0, 128), kYellow(255, 255, 0), kWhite(255, 255, 255), kSilver(192, 192, 192);
const QColor kStationColours[] = {{255, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0},
                                  {0, 128, 128}, {255, 255, 255}, {255, 255, 0}};

// Pixels of `colour` within `radius` of `at`.
int CountNear(const QImage& image, QPoint at, const QColor& colour, int radius) {
  // The search covers a (2 × radius + 1)-pixel square and skips pixels outside the image.
  int count = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour) ++count;
  return count;
}

// The bounding box of the pixels of about `colour` (a PDF renderer shifts
// colours by a unit or two).
QRect BoxOf(const QImage& image, const QColor& colour) {
  // Each channel may differ by up to 4. If no pixel matches, the result is an empty QRect, which
  // the monochrome print check relies on.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (near(c.red(), colour.red()) && near(c.green(), colour.green()) && near(c.blue(), colour.blue()))
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

// Members are built in declaration order before this body runs. So the window already exists when
// the 1024 screen and the tracks are set.
class PlotWindowTest : public ::testing::Test {
 protected:
  PlotWindowTest() {
    ui.SetScreen({1024, 768});
    test::AddGeneratedTracks(lists);
  }

  QAction* Action(const char* name) { return test::FindChild<QAction>(window, name); }
  QMenu* Menu(const char* name) { return test::FindChild<QMenu>(window, name); }
  void Choose(const char* name) { Action(name)->trigger(); }
  // This uses the window's current layout, so the same X and Y map to different pixels in the disk
  // and detail views.
  QPoint Pixel(long double x, long double y) {
    const PixelPoint p = MapToPixel(window.Layout(), x, y);
    return {p.x, p.y};
  }
  QPoint FirstPoint(int slot) {
    const MeasRecord* r = lists.Station(slot).GetAt(0);
    return Pixel(r->X, r->Y);
  }

  test::TempDir dir;
  ScriptedUi ui;
  SearchTextDialog search_dialog;
  StationLists lists;
  StationFitTable fits{};
  Options options;
  // These heading values are the ones searched for in the printed PDF's text.
  PrintHeading heading{"2004/06/08 14:05:09", {"Ann Lee", "Cy Ho", "", ""}, "7"};
  // Dataset planet code 1 gives the "Venus Transit" caption, and print files go to the temporary
  // folder.
  PlotWindow window{{ui,
                     {ui, search_dialog, [this] { return dir.folder(); }, [this] { return heading; }},
                     lists,
                     fits,
                     [] { return PlotDataset{test::kTransitDayJD, 1}; },
                     [this]() -> const Options& { return options; }}};
};

TEST_F(PlotWindowTest, MenuStatesFollowTheCommands) {
  bool observation_time_ok = true;
  window.SetHooks({.select_observation_time = [&] { return observation_time_ok; }});
  window.show();
  EXPECT_EQ(window.windowTitle(), "Venus Transit of June 8, 2004");

  // Each row holds the expected menu state after its command has been chosen.
  struct Step {
    const char* command;  // nothing: the window as shown
    bool disk, detail, data, as_recorded, curve_fit, linear, quadratic, fit_parameters, observation_time,
        position_data;
  };
  // Detail enables the data menus, and a fit ticks the curve-fit menu. An accepted observation
  // time enables position data, which stays enabled after As Recorded and after a return to the
  // disk.
  const Step steps[] = {
      {nullptr, true, false, false, true, false, false, false, false, false, false},
      {"detailAction", false, true, true, true, false, false, false, false, false, false},
      {"detailAction", false, true, true, true, false, false, false, false, false, false},  // already ticked
      {"linearAction", false, true, true, false, true, true, false, true, true, false},
      {"quadraticAction", false, true, true, false, true, false, true, true, true, false},
      {"selectObservationTimeAction", false, true, true, false, true, false, true, true, true, true},
      {"asRecordedAction", false, true, true, true, false, false, false, false, false, true},
      {"solarDiskAction", true, false, false, true, false, false, false, false, false, true},
      {"solarDiskAction", true, false, false, true, false, false, false, false, false, true},
  };
  for (const Step& s : steps) {
    if (s.command != nullptr) Choose(s.command);
    const std::string at = s.command != nullptr ? s.command : "shown";
    EXPECT_EQ(Action("solarDiskAction")->isChecked(), s.disk) << at;
    EXPECT_EQ(Action("detailAction")->isChecked(), s.detail) << at;
    EXPECT_EQ(window.DetailView(), s.detail) << at;
    EXPECT_EQ(Menu("dataMenu")->menuAction()->isEnabled(), s.data) << at;
    EXPECT_EQ(Menu("curveFitMenu")->menuAction()->isEnabled(), s.data) << at;
    EXPECT_EQ(Action("asRecordedAction")->isChecked(), s.as_recorded) << at;
    EXPECT_EQ(Menu("curveFitMenu")->menuAction()->isChecked(), s.curve_fit) << at;
    EXPECT_EQ(window.FitShown(), s.curve_fit) << at;
    EXPECT_EQ(Action("linearAction")->isChecked(), s.linear) << at;
    EXPECT_EQ(Action("quadraticAction")->isChecked(), s.quadratic) << at;
    EXPECT_EQ(Action("fitParametersAction")->isEnabled(), s.fit_parameters) << at;
    EXPECT_EQ(Action("selectObservationTimeAction")->isEnabled(), s.observation_time) << at;
    EXPECT_EQ(Action("positionDataAction")->isEnabled(), s.position_data) << at;
  }

  // The observation time closed with Cancel takes the ephemeris report away again.
  Choose("detailAction");
  Choose("linearAction");
  observation_time_ok = false;
  Choose("selectObservationTimeAction");
  EXPECT_FALSE(Action("positionDataAction")->isEnabled());

  // Clearing all measurements: back to the disk view, the data commands off.
  Choose("selectObservationTimeAction");
  observation_time_ok = true;
  Choose("selectObservationTimeAction");
  // The observation time was accepted just before this, so this step shows the clearing resetting
  // position data too.
  window.OnDataCleared();
  EXPECT_FALSE(window.DetailView());
  EXPECT_FALSE(Action("fitParametersAction")->isEnabled());
  EXPECT_FALSE(Action("selectObservationTimeAction")->isEnabled());
  EXPECT_FALSE(Action("positionDataAction")->isEnabled());
  EXPECT_FALSE(Menu("dataMenu")->menuAction()->isEnabled());
}

TEST_F(PlotWindowTest, FitCommandsRefitEveryStationAndRefreshTheParallaxReport) {
  std::vector<std::string> calls;
  // Because the parallax report claims to be visible, a fit closes it before evaluating and
  // rebuilds it afterwards.
  window.SetHooks({.evaluate_fits = [&] { calls.push_back("evaluate"); },
                   .parallax_report_visible = [&] { return true; },
                   .close_parallax_report = [&] { calls.push_back("close parallax"); },
                   .rebuild_parallax_report = [&] { calls.push_back("rebuild parallax"); },
                   .close_ephemeris_report = [&] { calls.push_back("close ephemeris"); }});
  window.show();
  Choose("detailAction");
  Choose("linearAction");
  EXPECT_EQ(calls, (std::vector<std::string>{"close parallax", "evaluate", "rebuild parallax"}));
  // Only slots 1, 3 and 5 have generated tracks, so only they are fitted and have nonzero RMS
  // residuals.
  for (int slot = 1; slot <= 7; ++slot) {
    const bool measured = slot == 1 || slot == 3 || slot == 5;
    EXPECT_EQ(fits[slot - 1].Fitted, measured) << slot;
    EXPECT_EQ(window.Residuals().RmsX[slot - 1] > 0, measured) << slot;
  }
  // Kind 0 is the linear fit and 1 the quadratic. Choosing quadratic refits slot 3 too, giving it
  // a nonzero C2.
  EXPECT_EQ(fits[2].Kind, 0);
  Choose("quadraticAction");
  EXPECT_EQ(fits[2].Kind, 1);  // every fit command refits every station
  EXPECT_NE(fits[2].C2, 0);

  calls.clear();
  // Closing calls no evaluate hook, only the two report closers. The window is hidden with its
  // view and mode kept.
  Choose("closeAction");
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(calls, (std::vector<std::string>{"close parallax", "close ephemeris"}));
  window.show();  // only hidden: the state is kept
  EXPECT_TRUE(window.DetailView());
  EXPECT_EQ(window.Mode(), PlotWindow::DataMode::Quadratic);
}

TEST(PlotWindowHelp, TopicsOfTheAnalysisHelpList) {
  ScriptedUi ui;
  SearchTextDialog search_dialog;
  StationLists lists;
  StationFitTable fits{};
  Options options;
  // An empty help list leaves the help action disabled at show. Setting one and showing again
  // enables it.
  options.AnalysisHelpList = "";
  HelpDesk help(ui, search_dialog, [] { return std::string(OMBRA_TEST_SOURCE_DIR "/../data/"); },
                [] { return PrintHeading{}; }, nullptr);
  PlotWindow window({ui,
                     {ui, search_dialog, [] { return std::string("/tmp/"); }, [] { return PrintHeading{}; }},
                     lists,
                     fits,
                     [] { return PlotDataset{test::kTransitDayJD, 1}; },
                     [&]() -> const Options& { return options; },
                     &help});
  window.show();
  EXPECT_FALSE(test::FindChild<QAction>(window, "helpAction")->isEnabled());
  window.hide();

  options.AnalysisHelpList = "TranAnlHlp.LST";
  window.show();
  QAction* help_action = test::FindChild<QAction>(window, "helpAction");
  ASSERT_TRUE(help_action->isEnabled());
  // The list was loaded: the topic dialog comes up (with no list it would
  // say "No Help List to Display!").
  std::string shown;
  // The dialog is rejected, so only its title is recorded and no topic is opened.
  ui.OnDialog([&](QDialog& dialog) {
    shown = dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
  help_action->trigger();
  EXPECT_EQ(shown, "Select Help Topic");
}

// At a 1024 screen, the disk view is 504 square with radius 210, matching DiskLayout. The corner
// pixel at (500, 3) lies outside the disk on the navy background.
TEST_F(PlotWindowTest, DiskViewDrawing) {
  window.show();
  const QImage image = window.Render();
  const PlotLayout& l = window.Layout();
  ASSERT_EQ(image.size(), QSize(504, 504));
  ASSERT_EQ(l.DiskRadius, 210);
  EXPECT_EQ(image.pixelColor(500, 3), kNavy);
  EXPECT_EQ(image.pixelColor(l.CenterX, l.CenterY + 100), kYellow);    // vertical axis
  EXPECT_EQ(image.pixelColor(l.CenterX - 100, l.CenterY), kYellow);    // horizontal axis
  // The first tick is 21 pixels in from the box, and ticks reach 5 pixels off the axis, so y + 5
  // is yellow and y + 7 is navy.
  EXPECT_EQ(image.pixelColor(l.BoxLeft + 21, l.CenterY + 5), kYellow);  // a tick's end
  EXPECT_EQ(image.pixelColor(l.BoxLeft + 21, l.CenterY + 7), kNavy);
  // 210 × cos 45° ≈ 148.5, so a 2-pixel search around (148, 148) meets the limb.
  EXPECT_GT(CountNear(image, {l.CenterX + 148, l.CenterY + 148}, kSilver, 2), 0);  // the limb at 45 degrees
  // The labels "-1.0" and "1.0" beside the limb stand on the background: the circle does not cross them.
  for (const int x : {l.BoxLeft, l.BoxRight}) {
    // Twelve pixels above the axis at the box edges, the limb is present. Twelve below, where the
    // label stands, it is not.
    EXPECT_GT(CountNear(image, {x, l.CenterY - 12}, kSilver, 1), 0) << x;
    EXPECT_EQ(CountNear(image, {x, l.CenterY + 12}, kSilver, 1), 0) << x;
  }
  EXPECT_GT(CountNear(image, {15, 10}, kWhite, 6), 0);  // the title
  // The legend: the codes side by side along the bottom, in the stations' colours.
  for (int n = 0; n < 3; ++n) {
    const QColor colour = kStationColours[test::kTrackStations[n] - 1];
    EXPECT_GT(CountNear(image, {10 + 30 * n + 8, l.PlotSize - 30 + 8}, colour, 8), 0) << n;
  }
  EXPECT_GT(CountNear(image, FirstPoint(5), kStationColours[4], 3), 0);
}

TEST_F(PlotWindowTest, DetailViewWithQuadraticFitAndObservationMarker) {
  const long double observation_jd = test::kTransitDayJD + 0.33L;
  // Only slot 3 gets an observation position, so only its marker can be drawn.
  window.SetHooks({.evaluate_fits = [&] {
    StationFit& fit = fits[2];
    fit.InSpan = EvaluateFit(fits, 3, observation_jd, fit.XObs, fit.YObs);
  }});
  window.show();
  Choose("detailAction");
  const PlotLayout& l = window.Layout();
  EXPECT_EQ(l.HalfWidth, 217);  // all X within +-0.72: the axis spans -0.7 to 0.7
  EXPECT_EQ(l.CenterY, 850);    // YMax 0.29: Y = 0.3 on the box's top
  QImage image = window.Render();
  // In the detail view, the X axis runs along the box bottom and the Y axis up the centre, both
  // with yellow ticks.
  EXPECT_EQ(image.pixelColor(l.BoxLeft + 15, l.BoxBottom), kYellow);
  EXPECT_EQ(image.pixelColor(l.CenterX, l.BoxBottom - 15), kYellow);
  for (int slot : test::kTrackStations)
    EXPECT_GT(CountNear(image, FirstPoint(slot), kStationColours[slot - 1], 3), 2) << slot;
  EXPECT_GT(CountNear(image, {20, l.BoxBottom + 40 + 30 + 8}, kStationColours[2], 8), 0);  // TD's legend

  Choose("quadraticAction");
  image = window.Render();
  for (int slot : test::kTrackStations) {
    long double x = 0, y = 0;
    // At +0.41 day, between two measurements, the drawn curve must pass within one pixel of the
    // fitted position. This shows the curve is drawn between the points.
    ASSERT_TRUE(EvaluateFit(fits, slot, test::kTransitDayJD + 0.41L, x, y));  // between two measurements
    EXPECT_GT(CountNear(image, Pixel(x, y), kStationColours[slot - 1], 1), 0) << slot;
  }
  ASSERT_TRUE(fits[2].InSpan);
  const QPoint marker = Pixel(fits[2].XObs, fits[2].YObs);
  // The white marker's arms reach 5 pixels from the observation point, to the right and upwards.
  EXPECT_GT(CountNear(image, marker + QPoint(5, 0), kWhite, 1), 0);
  EXPECT_GT(CountNear(image, marker + QPoint(0, -5), kWhite, 1), 0);
}

TEST_F(PlotWindowTest, MonochromeDisplayDrawsBlackOnWhite) {
  options.MonochromeDisplay = true;
  window.show();
  // Monochrome display uses the print scheme, with a white background and black axes and points.
  EXPECT_TRUE(window.PrintColors());
  const QImage image = window.Render();
  EXPECT_EQ(image.pixelColor(500, 3), kWhite);
  EXPECT_EQ(image.pixelColor(window.Layout().CenterX, window.Layout().CenterY + 100), QColor(Qt::black));
  EXPECT_GT(CountNear(image, FirstPoint(1), Qt::black, 3), 0);
  EXPECT_EQ(CountNear(image, FirstPoint(1), kStationColours[0], 3), 0);
}

TEST_F(PlotWindowTest, FitReportShowsTheParametersOfTheShownFit) {
  window.show();
  Choose("detailAction");
  Choose("quadraticAction");
  Choose("fitParametersAction");
  FitReportWindow* report = window.FitReport();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  // The quadratic fit names the report's file Quad_Fit.TXT. The report offers no search and no
  // edit menu.
  EXPECT_EQ(report->Caption(), "Curve Fit to Transit Data");
  EXPECT_EQ(report->TextFileName, "Quad_Fit.TXT");
  EXPECT_FALSE(test::FindChild<QAction>(*report, "searchAction")->isVisible());
  EXPECT_FALSE(test::FindChild<QMenu>(*report, "editMenu")->menuAction()->isVisible());
  std::vector<std::string> lines = report->Lines();
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Venus Transit of June 8, 2004");
  EXPECT_EQ(lines[2], "Quadratic Fit to Measurements");
  EXPECT_EQ(lines[7], "Station: Learmonth, Western Australia (LE)");
  // Station 1's measured span and point count, from the generated Learmonth track.
  EXPECT_EQ(lines[8], "    Data Span(UT):  5:16:48 to 10:33:36");
  EXPECT_EQ(lines[9], "    Number of Data Points: 12");
  EXPECT_EQ(lines[12].substr(0, 10), "    a1 = -");

  Choose("linearAction");
  Choose("fitParametersAction");
  // Asking again after a linear fit reuses the same report window and switches its text and file
  // name.
  EXPECT_EQ(window.FitReport(), report);  // the one window
  EXPECT_EQ(report->TextFileName, "Linear_Fit.TXT");
  EXPECT_EQ(report->Lines()[2], "Linear Fit to Measurements");
}

TEST_F(PlotWindowTest, PrintsPortraitWithTheImageAcrossThePage) {
  options.PrintInColor = true;
  window.show();
  Choose("detailAction");
  const std::string pdf = dir.folder() + "plot.pdf";
  // The scripted UI sends the next print to this PDF.
  ui.Print(pdf);
  Choose("printWindowAction");
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(ui.busy());
  // While printing, the print colours are used. Afterwards the window is enabled, not busy, and
  // back on screen colours.
  EXPECT_FALSE(window.PrintColors()) << "back to the screen's scheme";

  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* line : {"2004/06/08 14:05:09", "Laboratory Table Number 7", "Ann Lee", "Cy Ho",
                           "Venus Transit of June 8, 2004", "Detail View"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  // pdftotext ends each page with a form feed, so a single form feed means one page.
  EXPECT_EQ(text.find('\f'), text.rfind('\f')) << "one page";
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("KOVA Transit Exercise - Ann Lee"), std::string::npos);

  const std::string png = dir.folder() + "page";
  CommandOutput("pdftoppm -r 30 -png -singlefile '" + pdf + "' '" + png + "'");
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  // The navy background marks where the image lies on the page, rendered at 30 dots per inch.
  const QRect image = BoxOf(page, kNavy);
  // As wide as the printable area: from margin to margin.
  EXPECT_LT(image.left(), 8);
  EXPECT_NEAR(page.width() - 1 - image.right(), image.left(), 2);
  EXPECT_NEAR(image.height(), image.width(), 3);  // square, like the window
  EXPECT_GT(image.top(), 10);                     // below the heading
}

TEST_F(PlotWindowTest, PrintsLandscapeWithTheImageOnPageTwo) {
  window.show();
  // Page two of a landscape print, rendered at 30 dots per inch.
  const auto print_page_two = [&](const std::string& name) {
    const std::string pdf = dir.folder() + name + ".pdf";
    // Printing goes straight to a landscape PDF printer, bypassing the scripted UI.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Landscape);
    EXPECT_TRUE(window.PrintWindow(printer));
    CommandOutput("pdftoppm -r 30 -png -f 2 -l 2 -singlefile '" + pdf + "' '" + dir.folder() + name + "'");
    return std::make_pair(CommandOutput("pdftotext -layout '" + pdf + "' -"),
                          QImage(QString::fromStdString(dir.folder() + name + ".png")));
  };

  options.PrintInColor = true;
  const auto [text, page] = print_page_two("colour");
  const std::size_t page_break = text.find('\f');
  ASSERT_NE(page_break, std::string::npos);
  const std::string first = text.substr(0, page_break), second = text.substr(page_break);
  // Page one carries the headings and a note pointing to the image, and page two carries the name
  // and page number.
  EXPECT_NE(first.find("Solar Disk View"), std::string::npos);
  EXPECT_NE(first.find("(Screen Image Printed on Next Page)"), std::string::npos);
  EXPECT_NE(second.find("Ann Lee - Page 2"), std::string::npos);
  ASSERT_FALSE(page.isNull());
  ASSERT_GT(page.width(), page.height());
  // As tall as the page below its top, square, at the left margin.
  const QRect image = BoxOf(page, kNavy);
  EXPECT_GT(image.height(), page.height() * 9 / 10);
  EXPECT_LT(image.bottom(), page.height() - 2);
  EXPECT_NEAR(image.width(), image.height(), 3);
  EXPECT_LT(image.left(), 8);

  options.PrintInColor = false;  // black on white
  const QImage mono = print_page_two("mono").second;
  ASSERT_FALSE(mono.isNull());
  // Without colour, no navy remains. Dark pixels below the 30-dpi title line show the drawing is
  // in grey and black.
  EXPECT_EQ(BoxOf(mono, kNavy), QRect());
  // The drawing in grey and black below the page's title line.
  int dark = 0;
  for (int y = 20; y < mono.height(); ++y)
    for (int x = 0; x < mono.width(); ++x)
      if (qGray(mono.pixel(x, y)) < 160) ++dark;
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace ombra
