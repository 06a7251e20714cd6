// "View FITS Header...": the header of a read image in the report window.

#include "imagefiles/header_window.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "fits_fixtures.h"
#include "imagefiles/fits_image.h"
#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// A 2 x 2 image with an OBJECT card is written and loaded, so that card must appear among the
// header lines.
TEST(HeaderWindow, ShowsTheHeaderLinesOfTheImage) {
  test::TempDir dir;
  const std::string path = dir.folder() + "LEtrv040608t051230.fts";
  test::WriteFileBytes(path, test::FitsBytes(test::ImageCards(16, 2, 2, {test::Card("OBJECT", "'Sun'")}),
                                             test::Int16Data({1, 2, 3, 4})));
  test::MessageLog log;
  FitsImage image({dir.folder(), DisplayParams{}});
  ASSERT_TRUE(LoadFitsImage(image, path, log.Handler()));

  ScriptedUi ui;
  SearchTextDialog search_dialog;
  HeaderWindow window({ui, search_dialog, [&] { return dir.folder(); }, [] { return PrintHeading{}; }});
  EXPECT_EQ(window.Report(), nullptr);  // made on first use
  window.ShowHeader(image.GetHeaderView());
  ReportWindow& report = *window.Report();
  const std::vector<std::string> lines = report.Lines();
  ASSERT_GE(lines.size(), 8u);
  // The report opens with the file path and a title line; the header cards follow from the fourth
  // line, SIMPLE first.
  EXPECT_EQ(lines[0], path);
  EXPECT_EQ(lines[1], "** FITS Header Information **");
  // rfind(prefix, 0) == 0 is a starts-with test.
  EXPECT_EQ(lines[3].rfind("SIMPLE  =", 0), 0u);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("OBJECT  = 'Sun'", 0) == 0; }),
            lines.end());
  // The caption and the save name are the file name in upper case, with .HDR taking the place of
  // the extension.
  EXPECT_EQ(report.Caption(), "LETRV040608T051230.FTS");
  EXPECT_EQ(report.TextFileName, "LETRV040608T051230.HDR");
  EXPECT_EQ(report.TextSaveRequest.filter_index, 2);
  // The header report hides its edit menu.
  EXPECT_FALSE(test::FindChild<QMenu>(report, "editMenu")->menuAction()->isVisible());
  EXPECT_TRUE(report.isVisible());

  // Showing the header again after minimizing must reuse the window and restore it.
  report.showMinimized();
  window.ShowHeader(image.GetHeaderView());
  EXPECT_EQ(window.Report(), &report);  // the same window, brought up again
  EXPECT_FALSE(report.isMinimized());
}

}  // namespace
}  // namespace ombra
