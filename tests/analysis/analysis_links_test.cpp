// The whole analysis as the student goes through it: fit the tracks in the
// plot window, choose the observation time, read the parallax and the
// ephemeris reports, refit, close.

#include "analysis/analysis_links.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QScrollBar>

#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"
#include "transit_tracks.h"

namespace ombra {
namespace {

TEST(AnalysisLinks, FitObservationTimeReportsAndClose) {
  test::TempDir dir;
  ScriptedUi ui;
  ui.SetScreen({1280, 1024});
  SearchTextDialog search_dialog;
  const ReportEnv env{ui, search_dialog, [&] { return dir.folder(); }, [] { return PrintHeading{}; }};
  StationLists lists;
  test::AddGeneratedTracks(lists);
  StationFitTable fits{};
  Options options;
  ExerciseState exercise;
  exercise.PlanetCode = 1;
  exercise.CurrentDataset.JD = test::kTransitDayJD;
  ParallaxAnalysis analysis;

  PlotWindow plot({ui, env, lists, fits, [&] { return PlotDataset{exercise.CurrentDataset.JD, exercise.PlanetCode}; },
                   [&]() -> const Options& { return options; }});
  ObservationTimeWindow time_window(ui, env, exercise, fits, analysis, ObservationTimeHooksFor(plot));
  EphemerisReportWindow ephemeris(env, analysis,
                                  {[] { return 46368.5; }, [] { return LoginRec{}; }, [] { return false; },
                                   [](const std::string&) {}, [] { return false; }, [] {}, [] {}});
  plot.SetHooks(PlotHooksFor(ui, time_window, ephemeris, [&] { return exercise.PlanetCode; }));
  const auto choose = [&](const char* name) { test::FindChild<QAction>(plot, name)->trigger(); };

  plot.show();
  choose("detailAction");
  choose("linearAction");
  // One hour after the earliest measurement (5:16:48), every station is in its span.
  ui.OnDialog([&](QDialog& dialog) {
    EXPECT_EQ(&dialog, &time_window);
    dialog.show();
    test::FindChild<QScrollBar>(dialog, "timeScrollBar")->setValue(60);
    test::FindChild<QPushButton>(dialog, "okButton")->click();
    return dialog.result();
  });
  choose("selectObservationTimeAction");
  ASSERT_TRUE(test::FindChild<QAction>(plot, "positionDataAction")->isEnabled());
  for (int slot : test::kTrackStations) EXPECT_TRUE(fits[slot - 1].InSpan) << slot;
  ParallaxReportWindow& parallax = time_window.ParallaxReport();
  ASSERT_TRUE(parallax.isVisible());
  EXPECT_EQ(analysis.site_slots, (std::vector<std::uint8_t>{1, 3, 5}));
  const std::vector<std::string> linear_report = parallax.Lines();

  choose("positionDataAction");
  EXPECT_TRUE(ephemeris.isVisible());
  EXPECT_EQ(ephemeris.Lines()[0], "  Date: 2004 June 08, UT: 06:16:48");  // at the chosen moment

  // A refit reads the new tracks off at the same moment and rebuilds the shown report.
  choose("quadraticAction");
  EXPECT_EQ(fits[2].Kind, 1);
  for (int slot : test::kTrackStations) EXPECT_TRUE(fits[slot - 1].InSpan) << slot;
  EXPECT_TRUE(parallax.isVisible());
  EXPECT_NE(parallax.Lines(), linear_report);

  choose("closeAction");
  EXPECT_FALSE(plot.isVisible());
  EXPECT_FALSE(parallax.isVisible());
  EXPECT_FALSE(ephemeris.isVisible());
}

}  // namespace
}  // namespace ombra
