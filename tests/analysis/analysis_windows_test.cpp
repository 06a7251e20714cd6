// The observation-time window, the parallax report and the ephemeris
// report as the student drives them, with the program's dialogs scripted.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "analysis/analysis_text.h"
#include "analysis/ephemeris_report.h"
#include "analysis/ephemeris_report_window.h"
#include "analysis/observation_time_window.h"
#include "analysis/analysis_links.h"
#include "analysis/plot_window.h"
#include "foundation/file_io.h"
#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"
#include "transit_tracks.h"
#include "widgets/clock_display.h"

namespace ombra {
namespace {

constexpr long double kTransitJD = 2453164.5L;  // 0h UT of 2004-06-08

// Converts hours after midnight to a Julian date; AtHour(6) is kTransitJD + 0.25.
long double AtHour(long double hours) { return kTransitJD + hours / 24; }

// The same moment as a serial day count from kSerialEpochJD, the form the earliest-measurement
// hook returns.
double SerialAtHour(long double hours) { return static_cast<double>(AtHour(hours) - kSerialEpochJD); }

// A straight track measured from `first_hour` to `last_hour`, at (x, y)
// at 06:00 UT and moving 2 solar radii a day in X.
StationFit Track(long double x, long double y, long double first_hour, long double last_hour) {
  StationFit fit;
  fit.RefJD = kTransitJD;
  fit.B1 = 2;
  // 06:00 is a quarter day after RefJD, so at 2 units a day the track gains 0.5 by then; starting
  // at x - 0.5 puts it at x.
  fit.A1 = x - 0.5L;
  fit.A2 = y;
  fit.FirstJD = AtHour(first_hour);
  fit.LastJD = AtHour(last_hour);
  fit.Fitted = true;
  return fit;
}

// The screen is known before the windows are made, which place themselves.
struct ScreenUi : ScriptedUi {
  ScreenUi() { SetScreen({1280, 1024}); }
};

class AnalysisWindowsTest : public ::testing::Test {
 protected:
  // Slot 1 (index 0) is measured from 05:00 to 07:00 and slot 2 from 06:00 to 08:00; because both
  // move alike, their offset stays (0.003, -0.004) at every moment.
  AnalysisWindowsTest() {
    exercise.PlanetCode = 1;
    exercise.CurrentDataset.JD = kTransitJD;
    fits[0] = Track(0.1L, 0.3L, 5, 7);    // LE
    fits[1] = Track(0.103L, 0.296L, 6, 8);  // UD
  }

  QString Clock() const { return test::FindChild<ClockDisplay>(window, "utClock")->Text(); }
  QString Date() const { return test::FindChild<QLabel>(window, "datePanel")->text(); }
  QScrollBar* Bar() const { return test::FindChild<QScrollBar>(window, "timeScrollBar"); }
  std::vector<std::string> ReportLines() { return window.ParallaxReport().Lines(); }

  test::TempDir dir;
  ScreenUi ui;
  SearchTextDialog search_dialog;
  ReportEnv env{ui, search_dialog, [this] { return dir.folder(); }, [] { return PrintHeading{}; }};
  ExerciseState exercise;
  StationFitTable fits;
  ParallaxAnalysis analysis;
  // The window opens at this moment with the bar at 0, and each bar step adds one minute, as the
  // tests below show.
  double earliest = SerialAtHour(5 + 13 / 60.0L + 20 / 3600.0L);  // 05:13:20
  int repaints = 0;
  // Declared last because members are built in declaration order, and the window takes references
  // to the fixture's other members and reads earliest through its hook.
  ObservationTimeWindow window{ui,       env, exercise, fits, analysis,
                               {[this] { return earliest; }, [this] { ++repaints; }}};
};

TEST_F(AnalysisWindowsTest, ObservationTimeWindowControls) {
  EXPECT_EQ(window.windowTitle(), "Select Observation Time");
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Bar()->minimum(), 0);
  // 480 one-minute steps span eight hours, so from 05:13:20 the end of the bar is 13:13:20.
  EXPECT_EQ(Bar()->maximum(), 480);
  EXPECT_EQ(Bar()->pageStep(), 10);
  EXPECT_EQ(test::FindChild<QLabel>(window, "utLabel")->text(), "UT:");
  EXPECT_EQ(test::FindChild<QPushButton>(window, "okButton")->text(), "&OK");
  EXPECT_EQ(test::FindChild<QPushButton>(window, "cancelButton")->text(), "&Cancel");
  // Centred across the screen, 30 pixels above its bottom.
  EXPECT_EQ(window.x(), (1280 - window.width()) / 2);
  EXPECT_EQ(window.y(), 1024 - window.height() - 30);
}

TEST_F(AnalysisWindowsTest, ScrollingMovesTheMomentAndTheMarkers) {
  window.show();
  // Showing reads the start from the hook and sets the clock, the date and each fit's InSpan, with
  // one repaint request.
  EXPECT_EQ(Clock(), "05:13");
  EXPECT_EQ(Date(), "June 8, 2004");
  EXPECT_TRUE(fits[0].InSpan);  // read off at once at the moment shown
  // Slot 2 starts at 06:00, still ahead of 05:13:20.
  EXPECT_FALSE(fits[1].InSpan);
  EXPECT_EQ(repaints, 1);

  Bar()->setValue(90);
  // 90 minutes after 05:13:20 is 06:43:20; the clock drops the seconds, but Moment keeps them.
  EXPECT_EQ(Clock(), "06:43");
  EXPECT_EQ(ClockTimeText(window.Moment()), "06:43:20");
  EXPECT_TRUE(fits[0].InSpan);
  EXPECT_TRUE(fits[1].InSpan);
  // Each moved position requests one more repaint.
  EXPECT_EQ(repaints, 2);

  Bar()->setValue(Bar()->maximum());  // 13:13:20, after every span
  EXPECT_EQ(Clock(), "13:13");
  EXPECT_FALSE(fits[0].InSpan);
  EXPECT_FALSE(fits[1].InSpan);
}

TEST_F(AnalysisWindowsTest, OkKeepsTheMomentAndShowsTheParallaxReport) {
  window.show();
  Bar()->setValue(47);  // 06:00:20
  test::FindChild<QPushButton>(window, "okButton")->click();
  // OK accepts, hides the window and copies the moment into analysis.observation before the report
  // is built.
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ClockTimeText(analysis.observation.Moment), "06:00:20");
  ParallaxReportWindow& report = window.ParallaxReport();
  ASSERT_TRUE(report.isVisible());
  EXPECT_EQ(report.Caption(), "Transit Measurements Analysis Report");
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "Venus Transit of June 8, 2004");
  EXPECT_EQ(lines[2], "  Time of Measurements: 06:00:20 UT");
  // Both tracks move alike, so the value matches the length of their constant offset: sqrt(0.003²
  // + 0.004²) = 0.005.
  EXPECT_EQ(lines.back(), "    (LE-UD) = 0.00500");
  // Site slots are 1-based, so fits[0] and fits[1] are slots 1 and 2.
  EXPECT_EQ(analysis.site_slots, (std::vector<std::uint8_t>{1, 2}));
  ASSERT_EQ(analysis.pairs.size(), 1u);
  // Kept at the top right corner of the screen.
  EXPECT_EQ(report.frameGeometry().right() + 1, 1280);
  EXPECT_EQ(report.y(), 0);

  // A second OK rebuilds the same window from scratch.
  window.show();
  EXPECT_EQ(Clock(), "06:00");  // the chosen moment stays
  test::FindChild<QPushButton>(window, "okButton")->click();
  // The rebuilt report matches the first one line for line.
  EXPECT_EQ(ReportLines(), lines);
}

TEST_F(AnalysisWindowsTest, OneStationInSpanIsNotEnoughData) {
  window.show();  // 05:13:20: only Learmonth has measured yet
  // The message and its answer are scripted before the click, so they are ready when the window
  // asks.
  ui.ExpectMessage({"Insufficient data to compute parallax.\r\nMust have at least 2 sites.", "Not Enough Data",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  test::FindChild<QPushButton>(window, "okButton")->click();
  // Even with too few sites the report is built and shown, ending with the reason, and no pairs
  // are formed.
  EXPECT_EQ(ReportLines().back(), "Insufficient data to compute parallax.");
  EXPECT_TRUE(analysis.pairs.empty());
}

TEST_F(AnalysisWindowsTest, CancelKeepsTheObservationRecord) {
  window.show();
  Bar()->setValue(60);
  test::FindChild<QPushButton>(window, "cancelButton")->click();
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // Cancel leaves the observation at its default DateRec, so the moment is copied only on OK.
  EXPECT_EQ(analysis.observation.Moment.Serial, DateRec{}.Serial);
  EXPECT_FALSE(window.ParallaxReport().isVisible());
}

TEST_F(AnalysisWindowsTest, ClearedDataStartsAgainAtTheEarliestMeasurement) {
  window.show();
  Bar()->setValue(30);
  window.hide();
  // Changing the earliest measurement alone does not move the bar: the clock still shows 30
  // minutes after 05:13:20.
  earliest = SerialAtHour(6);
  window.show();
  EXPECT_EQ(Clock(), "05:43");  // not cleared: the chosen position stays
  window.hide();
  window.DataCleared();
  window.show();
  // After DataCleared, the next showing resets the bar to 0 and reads the new earliest moment,
  // 06:00.
  EXPECT_EQ(Bar()->value(), 0);
  EXPECT_EQ(Clock(), "06:00");
}

// --- the ephemeris and baseline report ---

class EphemerisWindowTest : public AnalysisWindowsTest {
 protected:
  EphemerisWindowTest() {
    // The moment is set directly to 08:20 UT, with the single pair LE-UD, so the ephemeris can be
    // computed without the time window.
    SetJulianDate(analysis.observation.Moment, AtHour(8 + 20 / 60.0L));
    analysis.site_slots = {1, 2};
    StationPair pair;
    // The comma operator chains the five assignments into one statement.
    pair.SlotA = 1, pair.SlotB = 2, pair.IDA = "LE", pair.IDB = "UD", pair.Shift = 0.01767L;
    analysis.pairs = {pair};
    login.Name1 = "Ann Lee";
    login.Table = "7";
  }

  QAction* Action(const char* name) const { return test::FindChild<QAction>(ephemeris, name); }

  LoginRec login;
  bool test_mode = true;
  bool spreadsheet_enabled = true;
  std::vector<std::string> written;
  int spreadsheet_runs = 0;
  int help_shown = 0;
  double now = 46368.957071759;  // 2026-12-12 22:58:11
  // The hooks are positional: clock value, login, test mode, written-file recorder, spreadsheet
  // availability, spreadsheet run and help. Each is wired to a fixture member so a test can change
  // it or count its calls.
  EphemerisReportWindow ephemeris{env, analysis,
                                  EphemerisReportHooks{[this] { return now; }, [this] { return login; },
                                                       [this] { return test_mode; },
                                                       [this](const std::string& path) { written.push_back(path); },
                                                       [this] { return spreadsheet_enabled; },
                                                       [this] { ++spreadsheet_runs; }, [this] { ++help_shown; }}};
};

TEST_F(EphemerisWindowTest, ComputesTheEphemerisAndShowsTheReportInTheCentre) {
  ephemeris.ComputeAndShow(1);
  ASSERT_TRUE(ephemeris.isVisible());
  EXPECT_EQ(ephemeris.Caption(), "Transit Analysis Ephemeris & Baseline Report");
  const std::vector<std::string> lines = ephemeris.Lines();
  // With test mode on, the window's lines equal a fresh BuildEphemerisReport with its second
  // argument true.
  EXPECT_EQ(lines, BuildEphemerisReport(analysis, true));
  EXPECT_EQ(lines[9], "  Venus Coordinates:");
  EXPECT_GT(analysis.pairs[0].ProjectedBaseline, 1000);
  // In test mode exactly one computed-AU line appears; with test mode off, the loop below finds
  // none.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("    Computed Value of AU = 1.50", 0) == 0; }),
            1);
  // The window is centred horizontally, measured by its frame width.
  EXPECT_EQ(ephemeris.x(), (1280 - ephemeris.frameGeometry().width()) / 2);

  test_mode = false;
  ephemeris.ComputeAndShow(1);
  for (const std::string& line : ephemeris.Lines()) EXPECT_EQ(line.find("AU ="), std::string::npos);
}

TEST_F(EphemerisWindowTest, MenusOfAnAnalysisReport) {
  // An analysis report hides search, reload saving and the Edit menu but keeps Print and
  // spreadsheet saving; the parallax report has spreadsheet saving disabled.
  EXPECT_FALSE(Action("searchAction")->isVisible());
  EXPECT_FALSE(Action("saveForReloadAction")->isVisible());
  EXPECT_FALSE(test::FindChild<QMenu>(ephemeris, "editMenu")->menuAction()->isVisible());
  EXPECT_TRUE(Action("saveAsSpreadsheetAction")->isEnabled());
  EXPECT_TRUE(Action("printAction")->isVisible());
  // Search and its separator gone, the list menu starts with Print.
  const QList<QAction*> list = test::FindChild<QMenu>(ephemeris, "listMenu")->actions();
  const auto first_shown = std::find_if(list.begin(), list.end(), [](QAction* a) { return a->isVisible(); });
  ASSERT_NE(first_shown, list.end());
  EXPECT_EQ((*first_shown)->objectName(), "printAction");
  EXPECT_FALSE(test::FindChild<QAction>(window.ParallaxReport(), "searchAction")->isVisible());
  EXPECT_FALSE(test::FindChild<QAction>(window.ParallaxReport(), "saveAsSpreadsheetAction")->isEnabled());

  // A null answer scripts a cancelled save dialog; the request is still recorded, with its
  // suggested file name.
  ui.SaveFile(std::nullopt);
  Action("saveAsTextAction")->trigger();
  ASSERT_EQ(ui.file_requests().size(), 1u);
  EXPECT_EQ(ui.file_requests()[0].file_name, "Ephem_BL_Rprt.TXT");
}

TEST_F(EphemerisWindowTest, SpreadsheetFileThenTheSpreadsheetAndItsHelp) {
  ephemeris.ComputeAndShow(1);
  // The name is chosen in lower case but written in upper case, as the message, the path and the
  // next suggestion show: ephem_bl_data.csv becomes EPHEM_BL_DATA.CSV.
  ui.SaveFile(dir.folder() + "ephem_bl_data.csv");
  ui.ExpectMessage({"Spreadsheet File (.CSV) Written to EPHEM_BL_DATA.CSV.", "CSV File Written",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  ui.ExpectMessage({"Do you want to run the Spreadsheet program now?\r\n(If not, you can run it later from "
                    "\"Analysis\" on the Main Menu.)",
                    "Run Spreadsheet Now?", MsgIcon::Question, MsgButtons::YesNo},
                   MsgAnswer::Yes);
  // Above every window: the spreadsheet program has just taken the screen.
  ui.ExpectMessage({"Do you want Help on Formatting the Spreadsheet?", "Help Formatting Spreadsheet?",
                    MsgIcon::Question, MsgButtons::YesNo, true},
                   MsgAnswer::Yes);
  Action("saveAsSpreadsheetAction")->trigger();
  // Fails if any scripted message was not asked.
  ui.VerifyAllUsed();

  const FileDialogRequest& request = ui.file_requests().at(0);
  EXPECT_EQ(request.title, "Save Report in .CSV File for Spreadsheet?");
  EXPECT_EQ(request.folder, dir.folder());
  EXPECT_EQ(request.file_name, "Ephem_BL_Data.CSV");
  const std::string path = dir.folder() + "EPHEM_BL_DATA.CSV";
  // The file holds exactly what SpreadsheetText produces from the same analysis, login and clock
  // value.
  EXPECT_EQ(test::ReadFileBytes(path), SpreadsheetText(analysis, login, now));
  EXPECT_EQ(written, std::vector<std::string>{path});
  EXPECT_EQ(spreadsheet_runs, 1);
  EXPECT_EQ(help_shown, 1);

  // The next save starts from the name and folder chosen; no spreadsheet now.
  ui.SaveFile(std::nullopt);
  Action("saveAsSpreadsheetAction")->trigger();
  EXPECT_EQ(ui.file_requests().at(1).file_name, "EPHEM_BL_DATA.CSV");
  // The cancelled second save writes nothing, so the recorder still holds one path.
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(EphemerisWindowTest, QuestionsAfterTheFileFollowTheAnswers) {
  constexpr const char* kRun = "Run Spreadsheet Now?";
  constexpr const char* kHelp = "Help Formatting Spreadsheet?";
  // Each case gives the spreadsheet availability, the scripted answers to the questions after the
  // file message, and the expected counts of spreadsheet runs and help showings.
  const struct {
    const char* file;
    bool enabled;
    std::vector<std::pair<const char*, MsgAnswer>> questions;  // captions and answers
    int runs, helps;
  } cases[] = {
      {"DISABLED.CSV", false, {}, 0, 0},  // the spreadsheet command cannot run: no question
      {"NOT_NOW.CSV", true, {{kRun, MsgAnswer::No}}, 0, 0},
      {"NO_HELP.CSV", true, {{kRun, MsgAnswer::Yes}, {kHelp, MsgAnswer::No}}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    spreadsheet_enabled = c.enabled;
    // The counters are reset for each case because the fixture is shared by the whole loop.
    spreadsheet_runs = help_shown = 0;
    ui.SaveFile(dir.folder() + c.file);
    // Only the caption is scripted here.
    ui.ExpectMessage("CSV File Written");
    for (const auto& [caption, answer] : c.questions) ui.ExpectMessage(caption, answer);
    Action("saveAsSpreadsheetAction")->trigger();
    ui.VerifyAllUsed();
    EXPECT_EQ(spreadsheet_runs, c.runs);
    EXPECT_EQ(help_shown, c.helps);
  }
}

TEST_F(EphemerisWindowTest, AFailedWriteNamesTheFileAndAsksNothingMore) {
  // NO_FOLDER is never created, so the write fails.
  const std::string path = dir.folder() + "NO_FOLDER/EPHEM.CSV";
  ui.SaveFile(path);
  // The error message names the full path and appends the text of IOResultText(2).
  ui.ExpectMessage({"Unable to Write File!\r\nFile Name: " + path + "\r\n\r\n" + IOResultText(2), "File Error!",
                    MsgIcon::Stop, MsgButtons::Ok},
                   MsgAnswer::Ok);
  Action("saveAsSpreadsheetAction")->trigger();
  ui.VerifyAllUsed();
  EXPECT_FALSE(FileExists(path));
  // After a failed write, neither the recorder nor the spreadsheet hook is called, and no question
  // follows.
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(spreadsheet_runs, 0);
}

// --- the windows joined to the plot window, as the program joins them ---

class ParallaxWiringTest : public ::testing::Test {
 protected:
  ParallaxWiringTest() {
    test::AddGeneratedTracks(lists);  // stations 1, 3 and 5 from 05:16:48 UT
    exercise.PlanetCode = 1;
    exercise.CurrentDataset.JD = test::kTransitDayJD;
    // The hooks are set here because they need time_window and ephemeris, which are built after
    // plot; time_window in turn needs plot, so plot must be declared first.
    plot.SetHooks(PlotHooksFor(ui, time_window, ephemeris, [this] { return exercise.PlanetCode; }));
    plot.show();
    plot.OnDetail();
  }

  // The student moves the scroll bar `minutes` steps and presses OK or
  // Cancel; then a message with `caption` when one is given.
  void ChooseTime(int minutes, bool ok, const char* caption = nullptr) {
    // Runs when the plot opens the time window modally. It copies minutes and ok, and its return
    // value stands in for the modal result.
    ui.OnDialog([=, this](QDialog& dialog) {
      EXPECT_EQ(&dialog, &time_window);
      dialog.show();
      // Renders before and after moving the bar to check that the observation markers moved on the
      // plot.
      const QImage before = plot.Render();
      test::FindChild<QScrollBar>(dialog, "timeScrollBar")->setValue(minutes);
      // A zero move leaves the moment where it was, so no change is expected.
      if (minutes != 0) {
        EXPECT_NE(plot.Render(), before) << "the observation markers stay";
      }
      test::FindChild<QPushButton>(dialog, ok ? "okButton" : "cancelButton")->click();
      return dialog.result();
    });
    // A following message, when one is expected, is scripted before the trigger so it is ready
    // when asked.
    if (caption != nullptr) ui.ExpectMessage(caption);
    test::FindChild<QAction>(plot, "selectObservationTimeAction")->trigger();
    ui.VerifyAllUsed();
  }
  bool PositionDataEnabled() { return test::FindChild<QAction>(plot, "positionDataAction")->isEnabled(); }
  std::vector<std::string> ParallaxLines() { return time_window.ParallaxReport().Lines(); }

  ScreenUi ui;
  SearchTextDialog search_dialog;
  test::TempDir dir;
  ReportEnv env{ui, search_dialog, [this] { return dir.folder(); }, [] { return PrintHeading{}; }};
  StationLists lists;
  StationFitTable fits{};
  Options options;
  ExerciseState exercise;
  ParallaxAnalysis analysis;
  // The plot's dataset is fixed at the transit day and planet 1, whatever exercise holds.
  PlotWindow plot{{ui, env, lists, fits, [] { return PlotDataset{test::kTransitDayJD, 1}; },
                   [this]() -> const Options& { return options; }}};
  ObservationTimeWindow time_window{ui, env, exercise, fits, analysis, ObservationTimeHooksFor(plot)};
  EphemerisReportWindow ephemeris{env, analysis,
                                  EphemerisReportHooks{[] { return 46368.5; }, [] { return LoginRec{}; },
                                                       [] { return true; }, [](const std::string&) {},
                                                       [] { return false; }, [] {}, [] {}}};
};

TEST_F(ParallaxWiringTest, FromTheFitsThroughTheTimeToTheEphemeris) {
  plot.OnLinearFit();
  EXPECT_FALSE(PositionDataEnabled());
  // 120 minutes after 05:16:48 is 07:16:48.
  ChooseTime(120, true);  // 07:16:48
  EXPECT_TRUE(PositionDataEnabled());
  // Slots 1, 3 and 5 are indices 0, 2 and 4.
  EXPECT_TRUE(fits[0].InSpan && fits[2].InSpan && fits[4].InSpan);
  ASSERT_TRUE(time_window.ParallaxReport().isVisible());
  std::vector<std::string> lines = ParallaxLines();
  EXPECT_EQ(lines[2], "  Time of Measurements: 07:16:48 UT");
  EXPECT_EQ(lines[5], "  Values from linear fit to data.");
  // Three stations give 3 * 2 / 2 = 3 pairs, listed in the report's last three lines.
  ASSERT_EQ(analysis.pairs.size(), 3u);
  EXPECT_EQ(lines.end()[-3].substr(0, 14), "    (LE-TD) = ");
  EXPECT_EQ(lines.end()[-2].substr(0, 14), "    (LE-TC) = ");
  EXPECT_EQ(lines.end()[-1].substr(0, 14), "    (TD-TC) = ");

  test::FindChild<QAction>(plot, "positionDataAction")->trigger();
  ASSERT_TRUE(ephemeris.isVisible());
  EXPECT_EQ(ephemeris.Lines(), BuildEphemerisReport(analysis, true));
  EXPECT_EQ(ephemeris.Lines()[0], "  Date: 2004 June 08, UT: 07:16:48");
  // Computing the ephemeris fills each pair's MaxBaseline.
  for (const StationPair& pair : analysis.pairs) EXPECT_GT(pair.MaxBaseline, 0) << pair.IDA << pair.IDB;

  // A fit run with the parallax report showing rebuilds it from the new fits.
  plot.OnQuadraticFit();
  ASSERT_TRUE(time_window.ParallaxReport().isVisible());
  EXPECT_EQ(ParallaxLines()[5], "  Values from quadratic fit to data.");
  EXPECT_EQ(ParallaxLines()[2], "  Time of Measurements: 07:16:48 UT");

  // Closing the plot also hides both reports.
  plot.close();
  EXPECT_FALSE(time_window.ParallaxReport().isVisible());
  EXPECT_FALSE(ephemeris.isVisible());
}

TEST_F(ParallaxWiringTest, CancelLeavesTheEphemerisCommandOff) {
  plot.OnLinearFit();
  ChooseTime(120, true);
  // A cancel after a successful OK turns the ephemeris command off again.
  ChooseTime(30, false);
  EXPECT_FALSE(PositionDataEnabled());
}

TEST_F(ParallaxWiringTest, TheFirstChoiceStartsAtTheEarliestMeasurement) {
  plot.OnLinearFit();
  // The bar at 0 is the earliest measurement; with one station in span, Not Enough Data is shown,
  // yet the report still carries the time.
  ChooseTime(0, true, "Not Enough Data");  // 05:16:48: only Learmonth has begun
  EXPECT_EQ(ParallaxLines()[2], "  Time of Measurements: 05:16:48 UT");
  EXPECT_EQ(ParallaxLines().back(), "Insufficient data to compute parallax.");
  EXPECT_TRUE(fits[0].InSpan);
  // Slot 3 has not begun at 05:16:48.
  EXPECT_FALSE(fits[2].InSpan);
}

}  // namespace
}  // namespace ombra
