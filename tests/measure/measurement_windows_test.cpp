// The record dialog, the measurement report and the "&Measurement Data"
// commands, joined to a main window as the program joins them, driven as a
// student would: record spots, view and edit the report, save, clear, load.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

#include "app/main_window_data.h"
#include "app/main_window_measuring.h"
#include "app/main_window_fixture.h"
#include "astro/date_time.h"
#include "imagefiles/fits_image.h"
#include "measure/image_window.h"
#include "measure/magnifier_window.h"
#include "measure/meas_data_file.h"
#include "measure/meas_report_window.h"
#include "measure/record_dialog.h"
#include "reports/search_text_dialog.h"
#include "support/print_user_message.h"
#include "support/test_files.h"
#include "sun_image.h"

namespace ombra {
namespace {

// Serial day 38146 is 2004-06-08; the time is added as a fraction of a day.
double Serial(int hour, int minute, int second) {
  return 38146 + (hour * 3600 + minute * 60 + second) / 86400.0;  // 2004-06-08
}

MeasRecord Spot(int station, double obs_time, long double x, long double y) {
  MeasRecord r;
  r.Planet = 1;
  r.Station = static_cast<std::uint8_t>(station);
  r.ObsTime = obs_time;
  r.X = x;
  r.Y = y;
  return r;
}

// Builds the information message with an OK button that several steps expect.
UserMessage Info(const std::string& text, const std::string& caption) {
  return {text, caption, MsgIcon::Information, MsgButtons::Ok};
}

class MeasurementWindowsTest : public MainWindowTest {
 protected:
  // The data object is built over the started window. image_time is what the image window reports
  // as the shown image's time, the image window counts as 600 pixels wide for the dialog's
  // placement, and each records repaint is counted. The spreadsheet program is set so the CSV test
  // can check what is started, and planet code 1 makes every title Venus.
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallOptions(false);
    window = Start();
    data = std::make_unique<MainWindowData>(*window, ui_, os_, search);
    data->shown_image_time = [this] { return image_time; };
    data->image_window_width = [] { return 600; };
    data->repaint_records = [this] { ++repaints; };
    os_.associated_program = "/usr/bin/gnumeric";
    window->Exercise().PlanetCode = 1;
    window->Menu().measurement_data->menuAction()->setEnabled(true);
  }
  void TearDown() override {
    // The data object goes first, since it was built on the window.
    data.reset();
    window.reset();
  }

  RecordDialog& Dialog() { return data->Dialog(); }
  MeasReportWindow& Report() { return data->Report(); }
  // Child widgets and actions are found by object name, so renaming one in a form breaks these
  // helpers.
  std::string Field(const char* name) { return test::FindChild<QLineEdit>(Dialog(), name)->text().toStdString(); }
  QPushButton* RecordButton() { return test::FindChild<QPushButton>(Dialog(), "recordButton"); }
  QAction* ReportAction(const char* name) { return test::FindChild<QAction>(Report(), name); }
  QListWidget* ReportList() { return test::FindChild<QListWidget>(Report(), "linesList"); }

  // The image window shows an image of `station` at `obs_time` and locates this spot.
  void Locate(int station, double obs_time, long double x, long double y) {
    window->Exercise().CurrentStation = static_cast<std::uint8_t>(station);
    image_time = obs_time;
    Dialog().ShowIfHidden();
    Dialog().LoadRecord(Spot(station, obs_time, x, y));
  }
  // The assertion stops the test at once when the dialog refuses to record, instead of clicking a
  // disabled button to no effect.
  void RecordAt(int station, double obs_time, long double x, long double y) {
    Locate(station, obs_time, x, y);
    ASSERT_TRUE(RecordButton()->isEnabled());
    RecordButton()->click();
  }
  std::vector<std::string> ReportLines() { return Report().Lines(); }

  SearchTextDialog search;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MainWindowData> data;
  // Empty until Locate sets it.
  std::optional<double> image_time;
  int repaints = 0;
};

// With centroiding on, a located spot fills the fields from the record and from the planet and
// station codes. Nothing is on the lists yet, so saving stays disabled.
TEST_F(MeasurementWindowsTest, RecordFillsTheFieldsInsertsAndEnablesTheDataCommands) {
  window->WorkingOptions().Centroiding = true;
  Locate(1, Serial(14, 5, 9), 0.5L, -0.25L);
  EXPECT_EQ(Dialog().windowTitle(), "Measurement Data");
  EXPECT_EQ(Field("bodyEdit"), "Venus");
  EXPECT_EQ(Field("siteEdit"), "Learmonth, Western Australia(LE)");
  EXPECT_EQ(Field("dateEdit"), "2004/06/08");
  EXPECT_EQ(Field("timeEdit"), "14:05:09");
  EXPECT_EQ(Field("xEdit"), "0.50000");
  EXPECT_EQ(Field("yEdit"), "-0.25000");
  EXPECT_FALSE(Enabled(*window, "saveDataAction"));
  ASSERT_TRUE(RecordButton()->isEnabled());

  // Recording inserts into the station's list, repaints once, and marks the data unsaved. It also
  // turns on the data commands and the analysis menu.
  RecordButton()->click();
  EXPECT_EQ(data->Lists().Station(1).Count(), 1);
  EXPECT_EQ(repaints, 1);
  EXPECT_FALSE(window->DataSaved());
  for (const char* command : {"viewEditDataAction", "saveDataAction", "clearAllDataAction"})
    EXPECT_TRUE(Enabled(*window, command)) << command;
  EXPECT_TRUE(Menu(*window, "analysisMenu")->menuAction()->isEnabled());
  // Centroiding: the same spot cannot go in twice, not even when located again.
  EXPECT_FALSE(RecordButton()->isEnabled());
  Locate(1, Serial(14, 5, 9), 0.51L, -0.25L);
  EXPECT_FALSE(Dialog().RecordEnabled());
  // Another station's list does not hold this time.
  Locate(2, Serial(14, 5, 9), 0.51L, -0.25L);
  EXPECT_TRUE(Dialog().RecordEnabled());
}

// With centroiding off, recording at a time already listed asks first. No leaves X at 0.1; Yes
// replaces the record in place, so the count stays one, and Record stays enabled.
TEST_F(MeasurementWindowsTest, WithoutCentroidingASecondRecordAsksToOverwrite) {
  window->WorkingOptions().Centroiding = false;
  RecordAt(3, Serial(6, 0, 0), 0.1L, 0.2L);
  const UserMessage question{
      "A measurement record at this observation time is already on the list.\r\n\r\nDo you want to overwrite it?",
      "Modify Existing Measurement?", MsgIcon::Question, MsgButtons::YesNo};
  ui_.ExpectMessage(question, MsgAnswer::No);
  RecordAt(3, Serial(6, 0, 0), 0.3L, 0.4L);
  EXPECT_EQ(data->Lists().Station(3).GetAt(0)->X, 0.1L);
  ui_.ExpectMessage(question, MsgAnswer::Yes);
  RecordAt(3, Serial(6, 0, 0), 0.3L, 0.4L);
  ASSERT_EQ(data->Lists().Station(3).Count(), 1);
  EXPECT_EQ(data->Lists().Station(3).GetAt(0)->X, 0.3L);
  EXPECT_TRUE(RecordButton()->isEnabled());
}

TEST_F(MeasurementWindowsTest, CancelClosesEmptiesAndPlacesLeftOfTheImageWindow) {
  ui_.SetDesktop({1024, 740});
  Locate(1, Serial(6, 0, 0), 0.1L, 0.2L);
  const QRect frame = Dialog().frameGeometry();
  // The dialog goes left of the image window: 600 + frame width in from the desktop's right edge
  // but never past its left, and 32 pixels above the bottom after its frame height.
  EXPECT_EQ(Dialog().pos(), QPoint(std::max(0, 1024 - (600 + frame.width())), 740 - frame.height() - 32));
  test::FindChild<QPushButton>(Dialog(), "cancelButton")->click();
  EXPECT_FALSE(Dialog().isVisible());
  EXPECT_EQ(Field("bodyEdit"), "");
  EXPECT_FALSE(RecordButton()->isEnabled());
  EXPECT_TRUE(window->DataSaved());  // nothing recorded: nothing unsaved

  RecordAt(1, Serial(6, 0, 0), 0.1L, 0.2L);
  // Cancelling after a record was made marks the data unsaved, even when the flag said saved.
  window->SetDataSaved(true);
  Dialog().Cancel();  // the image window closed
  EXPECT_FALSE(window->DataSaved());
}

// The image window joined as the program joins it: a spot just recorded
// turns from the magenta "located" marker to the green "recorded" one at
// once, erasing the data takes the green marker away, and loading the data
// file brings it back.
TEST_F(MeasurementWindowsTest, RecordingErasingAndLoadingRedrawTheImageMarkers) {
  window->WorkingOptions().Centroiding = true;
  window->WorkingOptions().CentroidHelpList.clear();  // no help files here
  window->Exercise().CurrentStation = 3;
  ui_.SetScreen({208, 600});  // the 100-pixel image is shown 96 wide, scale 0.96
  // Building the measuring side joins the image window to the same data object, so its markers
  // follow the lists.
  MainWindowMeasuring measuring(*window, *data, ui_);
  ImageWindow& image_window = measuring.Window();
  test::TempDir images;
  test::WriteFileBytes(images.folder() + "sun.fts", test::SunFits());
  FitsImage image(ImageFileEnv{images.folder(), DisplayParams{}});
  ASSERT_TRUE(LoadFitsImage(image, images.folder() + "sun.fts", [](const UserMessage&, bool) { return MsgAnswer::Ok; }));
  image_window.ShowImage(image);
  image_window.OnMeasure();
  // The magnification window stands above the record dialog, not on it.
  ASSERT_TRUE(Dialog().isVisible());
  EXPECT_LT(image_window.Magnifier().frameGeometry().bottom(), Dialog().frameGeometry().top());
  image_window.LocateSpot(63, 42);  // the planet is at display (67.2, 38.4)
  const QColor magenta(255, 0, 255), green(0, 128, 0);
  const QPoint marker_edge(67 - 12, 38);  // Venus's marker: half side 12
  ASSERT_EQ(image_window.Canvas().pixelColor(marker_edge), magenta);

  // The marker turns green as soon as the record goes in, and the plot's repaint is still counted.
  RecordButton()->click();
  ASSERT_EQ(data->Lists().Station(3).Count(), 1);
  EXPECT_EQ(image_window.Canvas().pixelColor(marker_edge), green);
  EXPECT_EQ(repaints, 1);  // the plot's repaint still follows

  // SaveFile and OpenFile set the answer to the next file dialog, and ExpectMessage queues the
  // message the next command must show. Each is set before the trigger.
  ui_.SaveFile(window->WorkFolder() + "SPOT.DAT");
  ui_.ExpectMessage("Data File Written");
  Action(*window, "saveDataAction")->trigger();
  ui_.ExpectMessage("Data Cleared");
  Action(*window, "clearAllDataAction")->trigger();
  // Clearing takes the green marker away. Loading the saved file below brings it back, for two
  // repaints in all by the end.
  EXPECT_NE(image_window.Canvas().pixelColor(marker_edge), green);

  ui_.OpenFile(window->WorkFolder() + "SPOT.DAT");
  ui_.ExpectMessage("Data File Loaded");
  Action(*window, "loadDataAction")->trigger();
  EXPECT_EQ(image_window.Canvas().pixelColor(marker_edge), green);
  EXPECT_EQ(repaints, 2);
}

// Stations 2 and 5: delete refuses header lines, deletes a record, and undo
// restores the report and the selection; closing passes the saved state on.
TEST_F(MeasurementWindowsTest, ReportDeleteUndoAndClose) {
  RecordAt(2, Serial(6, 0, 0), -0.3L, 0.4L);
  RecordAt(2, Serial(7, 30, 15), 0.1L, 0.2L);
  RecordAt(5, Serial(6, 0, 0), 0.5L, -0.6L);
  window->SetDataSaved(true);
  Action(*window, "viewEditDataAction")->trigger();
  ASSERT_TRUE(Report().isVisible());
  EXPECT_EQ(Report().windowTitle(), "Venus Transit Measurements");
  EXPECT_EQ(Report().ReportName, "Venus_MEAS");
  const std::vector<std::string> before = ReportLines();
  EXPECT_EQ(before, BuildMeasReport(data->Lists(), 1).lines);
  EXPECT_TRUE(ReportAction("saveForReloadAction")->isChecked());
  EXPECT_FALSE(ReportAction("undoEditDeleteAction")->isEnabled());

  // With no row selected, delete asks for a record. Rows 0, 8, 11 and 16 are header lines, and
  // each is refused, leaving the report unchanged.
  ui_.ExpectMessage(Info("Select a data record to delete!", "No Record Selected!"), MsgAnswer::Ok);
  ReportAction("deleteSelectedLineAction")->trigger();
  for (int header : {0, 8, 11, 16}) {
    ReportList()->setCurrentRow(header);
    ui_.ExpectMessage(Info("Header information cannot be deleted!", "Select a Data Record!"), MsgAnswer::Ok);
    ReportAction("deleteSelectedLineAction")->trigger();
  }
  EXPECT_EQ(ReportLines(), before);

  ReportList()->setCurrentRow(9);  // station 2's first record
  ReportAction("popupDeleteAction")->trigger();
  EXPECT_EQ(data->Lists().Station(2).Count(), 1);
  EXPECT_EQ(ReportList()->count(), static_cast<int>(before.size()) - 1);
  EXPECT_EQ(ReportList()->currentRow(), 8);
  EXPECT_FALSE(window->DataSaved());
  EXPECT_FALSE(ReportAction("saveForReloadAction")->isChecked());
  EXPECT_TRUE(ReportAction("undoEditDeleteAction")->isEnabled());

  // Undo puts back both the line and the selection, after which neither undo action can be used
  // again.
  ReportAction("undoEditDeleteAction")->trigger();
  EXPECT_EQ(ReportLines(), before);
  EXPECT_EQ(ReportList()->currentRow(), 9);
  EXPECT_FALSE(ReportAction("undoEditDeleteAction")->isEnabled());
  EXPECT_FALSE(ReportAction("popupUndoAction")->isEnabled());

  // A record that goes in while the report is open shows at once, so a
  // deletion takes the record its line shows.
  RecordAt(2, Serial(5, 0, 0), 0.7L, 0.8L);
  EXPECT_EQ(ReportLines(), BuildMeasReport(data->Lists(), 1).lines);
  ReportList()->setCurrentRow(9);
  ReportAction("deleteSelectedLineAction")->trigger();
  EXPECT_EQ(ReportLines(), before);

  window->SetDataSaved(true);  // as if saved elsewhere: the report's own state wins on "&Close"
  ReportAction("closeAction")->trigger();
  EXPECT_FALSE(Report().isVisible());
  EXPECT_FALSE(window->DataSaved());
}

// The typed name is written upper-cased as VENUS_TRNSIT_DATA.DAT, while the dialog offered the
// mixed-case default. The 298 bytes hold the header and three records, station 3's two before
// station 7's.
TEST_F(MeasurementWindowsTest, ReloadSavesTheDataFileAndMarksItSaved) {
  RecordAt(3, Serial(6, 0, 0), 0.1L, 0.2L);
  RecordAt(7, Serial(6, 0, 0), 0.1L, 0.2L);
  RecordAt(3, Serial(5, 0, 0), 0.1L, 0.2L);
  Action(*window, "viewEditDataAction")->trigger();
  const std::string path = window->WorkFolder() + "VENUS_TRNSIT_DATA.DAT";
  ui_.SaveFile(window->WorkFolder() + "Venus_TRNSIT_DATA.DAT");
  ui_.ExpectMessage(Info("Measurement Data Written to VENUS_TRNSIT_DATA.DAT.", "Data File Written"), MsgAnswer::Ok);
  ReportAction("saveForReloadAction")->trigger();
  const FileDialogRequest& request = ui_.file_requests().back();
  EXPECT_EQ(request.title, "Save Solar Rotation Measurement Data");
  EXPECT_EQ(request.folder, window->WorkFolder());
  EXPECT_EQ(request.file_name, "Venus_TRNSIT_DATA.DAT");
  EXPECT_EQ(request.filter, "Solar Rotation Data Files|*.DAT");
  // A successful reload save marks the data saved and keeps the report's saved mark, so closing
  // leaves them saved.
  EXPECT_TRUE(window->DataSaved());
  EXPECT_TRUE(ReportAction("saveForReloadAction")->isChecked());
  const std::string bytes = test::ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 298u);
  EXPECT_EQ(bytes, EncodeMeasData(data->Lists()));
  ReportAction("closeAction")->trigger();
  EXPECT_TRUE(window->DataSaved());
}

// The spreadsheet command stays off until a CSV file has been written. The file name is
// upper-cased on writing, and answering Yes starts the associated program on that name in the work
// folder.
TEST_F(MeasurementWindowsTest, CsvExportWritesTheFileAndOffersTheSpreadsheet) {
  RecordAt(3, Serial(14, 5, 9), 0.5L, -0.25L);
  Action(*window, "viewEditDataAction")->trigger();
  EXPECT_FALSE(Enabled(*window, "spreadsheetAction"));
  ui_.SaveFile(window->WorkFolder() + "venus_meas.csv");
  ui_.ExpectMessage(Info("Spreadsheet File (.CSV) Written to VENUS_MEAS.CSV.", "CSV File Written"), MsgAnswer::Ok);
  ui_.ExpectMessage("Run Spreadsheet Now?", MsgAnswer::Yes);
  ReportAction("saveAsSpreadsheetAction")->trigger();
  EXPECT_EQ(ui_.file_requests().back().title, "Save Report in .CSV File for Spreadsheet?");
  EXPECT_EQ(ui_.file_requests().back().file_name, "Venus_MEAS.CSV");
  EXPECT_TRUE(Enabled(*window, "spreadsheetAction"));
  // The spreadsheet starts on the file just written, in its folder.
  ASSERT_EQ(os_.started.size(), 1u);
  EXPECT_EQ(os_.started[0], "/usr/bin/gnumeric VENUS_MEAS.CSV @ " + window->WorkFolder());
  const std::string csv = test::ReadFileBytes(window->WorkFolder() + "VENUS_MEAS.CSV");
  // The file has CR LF line ends and begins with the date line, the table line and a name line. It
  // ends with the CSV line of the station-3 spot.
  EXPECT_TRUE(csv.starts_with("\"2004/06/08\",\"10:30:00\"\r\n\"Laboratory Table Number (Not Recorded)\"\r\n"
                              "\"Transit Module\"\r\n\r\n"))
      << csv;
  EXPECT_TRUE(csv.ends_with("\r\n06-08-2004,14:05:09 ,2453165.086910,0.50000,-0.25000\r\n"));
}

// Yes to "save it now?" then no save: nothing is erased. No: erased, and an
// open report shows it.
TEST_F(MeasurementWindowsTest, ClearAllErasesOnlyWhenSavedOrDeclined) {
  // Yes to saving, followed by a cancelled save dialog (nullopt), keeps the data and leaves them
  // unsaved. Cancel at the question also keeps them.
  RecordAt(1, Serial(6, 0, 0), 0.1L, 0.2L);
  ui_.ExpectMessage("Data Will Be Lost!", MsgAnswer::Yes);
  ui_.SaveFile(std::nullopt);
  Action(*window, "clearAllDataAction")->trigger();
  EXPECT_EQ(data->Lists().Station(1).Count(), 1);
  EXPECT_FALSE(window->DataSaved());

  ui_.ExpectMessage("Data Will Be Lost!", MsgAnswer::Cancel);
  Action(*window, "clearAllDataAction")->trigger();
  EXPECT_EQ(data->Lists().Station(1).Count(), 1);

  Action(*window, "viewEditDataAction")->trigger();
  ASSERT_EQ(ReportLines().size(), 10u);
  // No erases the lists, reports it and counts as saved. It also rebuilds the open report down to
  // its three title lines and disables the data commands and the analysis menu.
  ui_.ExpectMessage("Data Will Be Lost!", MsgAnswer::No);
  ui_.ExpectMessage(Info("Measurement data cleared.", "Data Cleared"), MsgAnswer::Ok);
  Action(*window, "clearAllDataAction")->trigger();
  EXPECT_FALSE(data->Lists().HasData());
  EXPECT_TRUE(window->DataSaved());
  // The open report no longer lists the erased record.
  EXPECT_EQ(ReportLines(), BuildMeasReport(data->Lists(), 1).lines);
  EXPECT_EQ(ReportLines().size(), 3u);
  for (const char* command : {"viewEditDataAction", "saveDataAction", "clearAllDataAction"})
    EXPECT_FALSE(Enabled(*window, command)) << command;
  EXPECT_FALSE(Menu(*window, "analysisMenu")->menuAction()->isEnabled());
}

TEST_F(MeasurementWindowsTest, SaveClearLoadGivesTheSameReportAndMergeDoubles) {
  RecordAt(1, Serial(5, 21, 31), 0.12345L, -0.54321L);
  RecordAt(3, Serial(14, 5, 9), 0.5L, -0.25L);
  const std::vector<std::string> report = BuildMeasReport(data->Lists(), 1).lines;
  const std::string folder = window->WorkFolder();
  ui_.SaveFile(folder + "run1.dat");
  ui_.ExpectMessage("Data File Written");
  Action(*window, "saveDataAction")->trigger();
  ui_.ExpectMessage("Data Cleared");
  Action(*window, "clearAllDataAction")->trigger();

  // The first file chosen is missing, so the command reports it with a Stop icon and asks again,
  // and the second choice loads. file_requests()[size - 2] is therefore the first open request,
  // and it offers the last saved name upper-cased.
  ui_.OpenFile(folder + "missing.dat");
  ui_.ExpectMessage({"Unable to Load MISSING.DAT!", "File Not Found!", MsgIcon::Stop, MsgButtons::Ok}, MsgAnswer::Ok);
  ui_.OpenFile(folder + "run1.dat");
  ui_.ExpectMessage(Info("Measurement Data loaded from RUN1.DAT.", "Data File Loaded"), MsgAnswer::Ok);
  Action(*window, "loadDataAction")->trigger();
  const FileDialogRequest& open = ui_.file_requests()[ui_.file_requests().size() - 2];
  EXPECT_EQ(open.title, "Load Solar Rotation Measurement Data");
  EXPECT_EQ(open.filter, "Venus Transit Data Files (Venus*.DAT)|Venus*.DAT|All Transit Data Files (*.DAT)|*.DAT");
  EXPECT_EQ(open.file_name, "RUN1.DAT");  // the last saved name, no load yet
  // Loading into empty lists reproduces the report, counts as saved and enables saving.
  EXPECT_EQ(BuildMeasReport(data->Lists(), 1).lines, report);
  EXPECT_TRUE(window->DataSaved());
  EXPECT_TRUE(Enabled(*window, "saveDataAction"));

  Action(*window, "viewEditDataAction")->trigger();
  // Loading while data are present asks to merge. Yes adds every record again and leaves the data
  // unsaved, and the open report gains one line per added record.
  ui_.OpenFile(folder + "RUN1.DAT");
  ui_.ExpectMessage("Merge with current data?", MsgAnswer::Yes);
  ui_.ExpectMessage(Info("Measurement Data from RUN1.DAT\r\n merged with current data.", "Data File Loaded"),
                    MsgAnswer::Ok);
  Action(*window, "loadDataAction")->trigger();
  EXPECT_EQ(data->Lists().Station(1).Count(), 2);
  EXPECT_EQ(data->Lists().Station(3).Count(), 2);
  EXPECT_FALSE(window->DataSaved());
  EXPECT_EQ(ReportLines().size(), report.size() + 2);  // the open report was rebuilt

  // No to merging asks for confirmation before replacing the lists. After that the report matches
  // the saved file again and counts as saved, and the file dialog again offers RUN1.DAT.
  ui_.OpenFile(folder + "RUN1.DAT");
  ui_.ExpectMessage("Merge with current data?", MsgAnswer::No);
  ui_.ExpectMessage({"Unsaved data will be lost!", "Are You Sure?", MsgIcon::Stop, MsgButtons::OkCancel},
                    MsgAnswer::Ok);
  ui_.ExpectMessage(Info("Measurement Data loaded from RUN1.DAT.\r\n\r\nExisting data overwritten!",
                         "Data File Loaded"),
                    MsgAnswer::Ok);
  Action(*window, "loadDataAction")->trigger();
  EXPECT_EQ(ReportLines(), report);
  EXPECT_TRUE(window->DataSaved());
  EXPECT_EQ(ui_.file_requests().back().title, "Load Solar Rotation Measurement Data");
  EXPECT_EQ(ui_.file_requests().back().file_name, "RUN1.DAT");
}

// A file of which nothing can be read leaves the data as they were, even
// when the student chose to replace them; a damaged one gives what was
// read before the damage.
TEST_F(MeasurementWindowsTest, DamagedFiles) {
  RecordAt(1, Serial(6, 0, 0), 0.1L, 0.2L);
  window->SetDataSaved(true);
  const std::string path = window->WorkFolder() + "CUT.DAT";
  // Twenty bytes are shorter than the 28-byte header, so nothing can be read. The lists and the
  // saved state stay as they were, although replacing was chosen.
  test::WriteFileBytes(path, std::string(20, '\0'));
  ui_.OpenFile(path);
  ui_.ExpectMessage("Merge with current data?", MsgAnswer::No);
  ui_.ExpectMessage("Data File Error!");
  Action(*window, "loadDataAction")->trigger();
  EXPECT_EQ(data->Lists().Station(1).Count(), 1);
  EXPECT_TRUE(window->DataSaved());

  // Cut inside its second record: the first is loaded, and the lists are
  // not what any file holds, so they count as unsaved.
  StationLists two;
  two.Station(4).Insert(Spot(4, Serial(7, 0, 0), 0.1L, 0.1L));
  two.Station(4).Insert(Spot(4, Serial(8, 0, 0), 0.2L, 0.2L));
  const std::string whole = EncodeMeasData(two);
  // Dropping the last 10 bytes cuts into the second 90-byte record. Replacing empties station 1,
  // loads station 4's first record and marks the result unsaved.
  test::WriteFileBytes(path, whole.substr(0, whole.size() - 10));
  ui_.OpenFile(path);
  ui_.ExpectMessage("Merge with current data?", MsgAnswer::No);
  ui_.ExpectMessage({"Measurement Data File is Damaged!\r\n\r\nFile Name: " + path +
                         "\r\nThe file ends inside the records of station 4: its count is 2, the file holds 1."
                         "\r\n\r\nThe record before the damage was loaded.",
                     "Data File Error!", MsgIcon::Stop, MsgButtons::Ok},
                    MsgAnswer::Ok);
  Action(*window, "loadDataAction")->trigger();
  EXPECT_EQ(data->Lists().Station(1).Count(), 0);
  EXPECT_EQ(data->Lists().Station(4).Count(), 1);
  EXPECT_FALSE(window->DataSaved());
}

TEST_F(MeasurementWindowsTest, AFailedSaveLeavesTheOldFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  RecordAt(1, Serial(6, 0, 0), 0.1L, 0.2L);
  const std::string folder = window->WorkFolder() + "locked/";
  std::filesystem::create_directories(folder);
  test::WriteFileBytes(folder + "OLD.DAT", "old data");
  ::chmod(folder.c_str(), 0500);
  // Mode 0500 leaves the folder readable and searchable but not writable, so no file can be
  // created, renamed or removed in it, while OLD.DAT stays readable.
  ui_.SaveFile(folder + "OLD.DAT");
  ui_.ExpectMessage("Replace Existing File?", MsgAnswer::Yes);
  ui_.ExpectMessage("File Error!");
  Action(*window, "saveDataAction")->trigger();
  ::chmod(folder.c_str(), 0700);
  // The old content survives the failed write, and the data stay unsaved because nothing was
  // written.
  EXPECT_EQ(test::ReadFileBytes(folder + "OLD.DAT"), "old data");
  EXPECT_FALSE(window->DataSaved());
}

}  // namespace
}  // namespace ombra
