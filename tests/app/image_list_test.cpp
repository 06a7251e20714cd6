// The image directory and the loaded-image list of the main window, through
// a scripted user: the site selection, loading with the progress dialog,
// rearranging, clearing, searching, printing, list files and animation.

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/animation_rate_dialog.h"
#include "app/progress_dialog.h"
#include "foundation/file_io.h"
#include "image_list_fixture.h"
#include "platform/qt_text.h"
#include "reports/search_text_dialog.h"
#include "support/print_user_message.h"
#include "support/test_files.h"
#include "widgets/bar_gauge.h"
#include "widgets/led.h"

namespace ombra {
namespace {

using test::CommandOutput;

// Colours the lamp is compared against: the tests expect green while the loaded list is in time
// order and red once it is not.
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// The loaded-image list line of image i of the fixture.
std::string LoadedLine(int i) {
  // Trailing blanks are part of the line: i = 0 gives "2004/06/08        05:10:30" followed by ten
  // blanks.
  return "2004/06/08        05:" + std::to_string(i + 1) + "0:30          ";
}

// A loaded line ends in " *": DirectoryLine(1, true) is "2004/06/08    05:20 UT *".
std::string DirectoryLine(int i, bool loaded) {
  return "2004/06/08    05:" + std::to_string(i + 1) + "0 UT" + (loaded ? " *" : "");
}

// Each of `parts` in the printed text, in this order, runs of blanks compared as one.
::testing::AssertionResult PrintedInOrder(const std::string& pdf, const std::vector<std::string>& parts) {
  // Collapses each run of blanks to one, so "a   b" becomes "a b"; other characters, line breaks
  // included, pass unchanged.
  const auto one_blank = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
    }
    return out;
  };
  // Runs pdftotext with -layout writing to stdout ("-"); the tool must be on the path, and its
  // output is collapsed the same way as the parts.
  const std::string text = one_blank(CommandOutput("pdftotext -layout '" + pdf + "' -"));
  std::size_t from = 0;
  for (const std::string& raw : parts) {
    std::string part = one_blank(raw);
    // If a part is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0 and the part
    // becomes empty, which matches at `from`.
    part.erase(part.find_last_not_of(' ') + 1);  // pdftotext drops blanks at the ends of lines
    // Searching on from the end of the previous match makes the parts count only in this order and
    // without overlapping.
    const std::size_t at = text.find(part, from);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "\"" << part << "\" missing in:\n" << text;
    from = at + part.size();
  }
  return ::testing::AssertionSuccess();
}

// The first site selection is only inspected and rejected, so the directory list must still be
// empty after it.
TEST_F(ImageListTest, SiteSelectionListsTheStationsAndKeepsTheChoice) {
  ui_.OnDialog([](QDialog& dialog) {
    auto& sites = static_cast<SiteSelectionDialog&>(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Select Site for Data");
    std::vector<std::string> lines;
    for (int i = 0; i < sites.SiteList()->count(); ++i) lines.push_back(sites.SiteList()->item(i)->text().toStdString());
    EXPECT_EQ(lines, (std::vector<std::string>{"Images of Venus Transit of June 8, 2004", "",
                                               "Station Location             Images Time Span (UT)",
                                               std::string(50, '*'),
                                               "Learmonth, Western Australia    5   05:10 - 05:50",
                                               "Big Bear, California          (No Images Available)"}));
    // A first showing preselects nothing; only a later showing starts on the last loaded station.
    EXPECT_TRUE(sites.SiteList()->selectedItems().isEmpty()) << "nothing chosen yet";
    return static_cast<int>(QDialog::Rejected);
  });
  window_->OnLoadDirectory();
  EXPECT_TRUE(Lines("directoryList").empty()) << "a closed selection loads nothing";

  LoadDirectory();
  // LoadDirectory's default row is the first line after the header lines, the station with images.
  EXPECT_EQ(window_->Exercise().CurrentStation, 1);
  EXPECT_EQ(Lines("directoryList"), (std::vector<std::string>{DirectoryLine(0, false), DirectoryLine(1, false),
                                                              DirectoryLine(2, false), DirectoryLine(3, false),
                                                              DirectoryLine(4, false)}));
  for (const char* name : {"loadSelectedImagesAction", "popupLoadSelectedImagesAction", "selectAllAction",
                           "searchDirectoryAction", "printDirectoryAction", "imageListMenu"}) {
    EXPECT_TRUE(Enabled(name)) << name;
  }

  // The next showing preselects the station; a release on a header line takes the selection away,
  // and loading without a selection is refused with the window left open.
  ui_.OnDialog([](QDialog& dialog) {
    auto& sites = static_cast<SiteSelectionDialog&>(dialog);
    QListWidget& list = *sites.SiteList();
    EXPECT_EQ(list.currentRow(), kSiteSelectionHeaderLines);
    // Row 1 is the blank header line; a release there is sent straight to the viewport, as a click
    // would.
    const QPoint on_header = list.visualItemRect(list.item(1)).center();
    QMouseEvent release(QEvent::MouseButtonRelease, on_header, list.viewport()->mapToGlobal(on_header),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    // With nothing selected, loading leaves the result Rejected and shows the message queued
    // below.
    sites.OnLoadSelection();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    return static_cast<int>(QDialog::Rejected);
  });
  // Queued before OnLoadDirectory because the refusal message comes while the dialog handler runs.
  ui_.ExpectMessage({"Please select data to load.", "No Station Selected!", MsgIcon::Stop, MsgButtons::Ok}, MsgAnswer::Ok);
  window_->OnLoadDirectory();
}

TEST_F(ImageListTest, StationWithoutItsDirectoryFileCannotBeLoaded) {
  // The Big Bear folder has no directory file in this fixture; the path is built to match the one
  // quoted in the message.
  const std::string missing = program_.folder() + "IMAGES/Venus04/BB/BBtrv040608.dir";
  ui_.OnDialog(ChooseSite(kSiteSelectionHeaderLines + 1));
  ui_.ExpectMessage({"Image file directory does not exist!\r\n\r\nFile Name: " + missing, "Cannot Access Images!",
                     MsgIcon::Stop, MsgButtons::Ok},
                    MsgAnswer::Ok);
  window_->OnLoadDirectory();
  EXPECT_TRUE(Lines("directoryList").empty());
  EXPECT_FALSE(Enabled("loadSelectedImagesAction"));
  // A failed directory load must not leave the window marked busy.
  EXPECT_FALSE(ui_.busy());
}

TEST_F(ImageListTest, LoadingSeveralImagesShowsProgressAndPassesOverLoadedOnes) {
  LoadDirectory();
  // One image loaded alone first, so the next load finds it already loaded.
  LoadLines({1});
  EXPECT_FALSE(window_->Progress().isVisible()) << "one image needs no progress dialog";
  EXPECT_FALSE(Enabled("animationMenu")) << "one image cannot be animated";

  // Three selected, the middle one loaded already: it beeps and is passed over.
  ProgressDialog& progress = window_->Progress();
  const auto text = [&](const char* name) { return test::FindChild<QLabel>(progress, name)->text().toStdString(); };
  std::vector<std::vector<std::string>> seen;
  // Called on each shown image: it records the progress labels as they stand and moves the fake
  // clock on by 90 s, a day being 86400 s.
  view_.on_show = [&] {
    seen.push_back({text("selectedValue"), text("loadedValue"), text("percentValue"), text("elapsedValue"),
                    text("estimateValue"), text("fileValue")});
    os_.now += 90 / 86400.0;
  };
  LoadLines({0, 1, 2});
  EXPECT_EQ(ui_.beeps(), 1);
  EXPECT_EQ(progress.windowTitle().toStdString(), "Loading Selected Images");
  // Image 1 is never shown because it is loaded already. At the show of image 2 two of three are
  // counted (66.667 %), and the one 90 s step reads as 1.50 min.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{
                      {"3", "0", "0.000", "0 Hr 0.00 Min", "", ImageName(0)},
                      {"3", "2", "66.667", "0 Hr 1.50 Min", "0 Hr 0.75 Min", ImageName(2)}}));
  // Finished: the dialog waits for OK with the final figures.
  EXPECT_TRUE(progress.isVisible());
  EXPECT_EQ(text("loadedValue"), "3");
  EXPECT_EQ(text("percentValue"), "100.000");
  EXPECT_EQ(test::FindChild<BarGauge>(progress, "gauge")->percent(), 100);
  EXPECT_TRUE(test::FindChild<QPushButton>(progress, "okButton")->isVisible());
  EXPECT_FALSE(test::FindChild<QPushButton>(progress, "cancelButton")->isVisible());
  test::FindChild<QPushButton>(progress, "okButton")->click();
  EXPECT_FALSE(progress.isVisible());

  // Image 1 stays first from its earlier load; images 0 and 2 follow it in load order.
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(1), LoadedLine(0), LoadedLine(2)}));
  EXPECT_EQ(Lines("directoryList")[3], DirectoryLine(3, false));
  for (int i : {0, 1, 2}) EXPECT_EQ(Lines("directoryList")[static_cast<std::size_t>(i)], DirectoryLine(i, true));
  // Each loaded image was shown and selected in its turn.
  ASSERT_EQ(view_.shown.size(), 3u);
  // Image(2) is list position 2, the last loaded; the view shows it and its row is current.
  EXPECT_EQ(view_.showing, &window_->Images().Image(2));
  EXPECT_EQ(List("loadedImageList").currentRow(), 2);
  for (const char* name : {"imagesMenu", "saveListAction", "printListAction", "animationMenu"}) {
    EXPECT_TRUE(Enabled(name)) << name;
  }
  EXPECT_TRUE(view_.animation_enabled);
  // Loaded out of time order: the lamp is red and sorting is offered.
  const Led& led = *window_->findChild<Led*>();
  EXPECT_TRUE(led.lit());
  EXPECT_EQ(led.color(), kRed);
  EXPECT_TRUE(Enabled("sortImageListAction"));
}

TEST_F(ImageListTest, NothingSelectedIsRefused) {
  LoadDirectory();
  ui_.ExpectMessage({"Select Images for Load from Image Database Directory.", "No Images Selected!", MsgIcon::Stop,
                     MsgButtons::Ok},
                    MsgAnswer::Ok);
  LoadLines({});
  EXPECT_TRUE(Lines("loadedImageList").empty());
}

TEST_F(ImageListTest, CancelStopsBeforeTheNextImage) {
  LoadDirectory();
  ProgressDialog& progress = window_->Progress();
  // The user presses Cancel while an image is shown; the question comes at the next step.
  ui_.ExpectMessage({"Terminate Image Loading?", "Cancel Current Processing?", MsgIcon::Question, MsgButtons::YesNo},
                    MsgAnswer::No)
      .ExpectMessage("Cancel Current Processing?", MsgAnswer::Yes);
  // "No" goes on loading; a second press is answered "Yes".
  int shows = 0;
  // The first two shows each press Cancel; later shows do nothing. The first question is answered
  // No, the second Yes, so loading ends after image 1.
  view_.on_show = [&] {
    if (++shows > 2) return;
    // Queued so the click runs from the event loop once ShowImage has returned, as a user's press
    // would during the load.
    QMetaObject::invokeMethod(&progress, [&] { test::FindChild<QPushButton>(progress, "cancelButton")->click(); },
                              Qt::QueuedConnection);
  };
  LoadLines({0, 1, 2, 3, 4});
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(0), LoadedLine(1)}));
  EXPECT_FALSE(progress.isVisible());
  EXPECT_FALSE(progress.Running());
  EXPECT_EQ(Lines("directoryList")[2], DirectoryLine(2, false));
  EXPECT_TRUE(Enabled("saveListAction"));
}

TEST_F(ImageListTest, ClosingTheProgressWindowWhileRunningIsCancel) {
  ProgressDialog& progress = window_->Progress();
  // Started directly with four steps, with no images involved.
  progress.Start("Loading Selected Images", "Terminate Image Loading?", 4);
  ui_.ExpectMessage("Cancel Current Processing?", MsgAnswer::No);
  // reject() is the window's close; while running it asks the cancel question, and No keeps it
  // open and running.
  progress.reject();
  EXPECT_TRUE(progress.Running());
  EXPECT_TRUE(progress.isVisible());
  ui_.ExpectMessage("Cancel Current Processing?", MsgAnswer::Yes);
  progress.reject();
  EXPECT_FALSE(progress.Running());
  EXPECT_FALSE(progress.isVisible());
  // Finished, it closes without a question.
  progress.Start("Loading Selected Images", "Terminate Image Loading?", 1);
  // After Finish a close asks nothing and does not count as a cancel, so Running stays true.
  progress.Finish();
  progress.reject();
  EXPECT_TRUE(progress.Running()) << "not cancelled";
  EXPECT_FALSE(progress.isVisible());
}

TEST_F(ImageListTest, UnreadableImageIsReportedAndLeftUnmarked) {
  // Image 1 becomes unreadable and image 3 is deleted; each gives a FITS error followed by a "not
  // read" message, queued in that order.
  test::WriteFileBytes(LeFolder() + ImageName(1), "not a FITS file");
  std::filesystem::remove(LeFolder() + ImageName(3));
  LoadDirectory();
  ui_.ExpectMessage("FITS File Error!")
      .ExpectMessage({"Unable to load solar image file.\r\n\r\nFile Name: " + LeFolder() + ImageName(1),
                      "Image File Not Read!", MsgIcon::Stop, MsgButtons::Ok},
                     MsgAnswer::Ok)
      .ExpectMessage("FITS File Error!")
      .ExpectMessage("Image File Not Read!");
  LoadLines({0, 1, 2, 3, 4});
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(0), LoadedLine(2), LoadedLine(4)}));
  EXPECT_EQ(Lines("directoryList"), (std::vector<std::string>{DirectoryLine(0, true), DirectoryLine(1, false),
                                                              DirectoryLine(2, true), DirectoryLine(3, false),
                                                              DirectoryLine(4, true)}));
  // The finished progress dialog waits for OK and is hidden by hand.
  window_->Progress().hide();
}

TEST_F(ImageListTest, FitsHeaderOfTheSelectedImageOrElseTheFirst) {
  LoadDirectory();
  LoadLines({2, 3});
  window_->Progress().hide();
  // True only if some visible top-level window has exactly this caption.
  const auto header_shown = [](const std::string& caption) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle().toStdString() == caption) return true;
    }
    return false;
  };
  // With no current row the header of the first loaded image is shown and its row selected; row 0
  // holds image 2, hence the upper-case name of ImageName(2).
  List("loadedImageList").setCurrentRow(-1);
  Trigger("viewFitsHeaderAction");
  EXPECT_EQ(List("loadedImageList").currentRow(), 0);
  EXPECT_TRUE(header_shown("LETRV040608T0530.FTS"));
  List("loadedImageList").setCurrentRow(1);
  Trigger("viewFitsHeaderAction");
  EXPECT_TRUE(header_shown("LETRV040608T0540.FTS"));
}

TEST_F(ImageListTest, CutPasteAndSortFollowTheLamp) {
  LoadDirectory();
  const Led& led = *window_->findChild<Led*>();
  EXPECT_FALSE(led.lit());
  LoadLines({0, 1, 2});
  window_->Progress().hide();
  EXPECT_TRUE(led.lit());
  EXPECT_EQ(led.color(), kGreen);
  EXPECT_FALSE(Enabled("sortImageListAction"));
  // Kept to check that pasting puts back the same object.
  FitsImage* first = &window_->Images().Image(0);

  // Cutting the first of three selects the new first line and unmarks its directory line.
  List("loadedImageList").setCurrentRow(0);
  // Set by hand so that cutting the image being shown must close the view.
  view_.showing = first;
  Trigger("cutAction");
  EXPECT_EQ(view_.closes, 1) << "the window showing the cut image closes";
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(1), LoadedLine(2)}));
  EXPECT_EQ(List("loadedImageList").currentRow(), 0);
  EXPECT_EQ(Lines("directoryList")[0], DirectoryLine(0, false));
  EXPECT_TRUE(Enabled("pasteAction"));
  EXPECT_TRUE(Enabled("pasteLastAction"));

  // Paste Last puts it at the end: out of order, red, sortable.
  Trigger("pasteLastAction");
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(1), LoadedLine(2), LoadedLine(0)}));
  // The pasted image is the cut object itself, not a new read of the file.
  EXPECT_EQ(&window_->Images().Image(2), first);
  EXPECT_EQ(List("loadedImageList").currentRow(), 2);
  EXPECT_EQ(Lines("directoryList")[0], DirectoryLine(0, true));
  EXPECT_FALSE(Enabled("pasteAction"));
  EXPECT_FALSE(Enabled("pasteLastAction"));
  EXPECT_EQ(led.color(), kRed);
  EXPECT_TRUE(Enabled("sortImageListAction"));

  Trigger("sortImageListAction");
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(0), LoadedLine(1), LoadedLine(2)}));
  // The current row stays 2 although its image changes from image 0 to image 2, and that image is
  // the one shown.
  EXPECT_EQ(List("loadedImageList").currentRow(), 2);
  EXPECT_EQ(view_.showing, &window_->Images().Image(2));
  EXPECT_EQ(led.color(), kGreen);
  EXPECT_FALSE(Enabled("sortImageListAction"));

  // Paste at the selected line puts the cut image before it.
  List("loadedImageList").setCurrentRow(2);
  Trigger("cutAction");
  List("loadedImageList").setCurrentRow(0);
  Trigger("pasteAction");
  // Pasting before row 0 puts the cut image 2 first and selects it.
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(2), LoadedLine(0), LoadedLine(1)}));
  EXPECT_EQ(List("loadedImageList").currentRow(), 0);
}

TEST_F(ImageListTest, CutImageLoadedAgainIsTheSameObjectAtItsPlace) {
  LoadDirectory();
  LoadLines({0, 1, 2});
  window_->Progress().hide();
  FitsImage* middle = &window_->Images().Image(1);
  // With the file gone, only reusing the cut object can bring image 1 back.
  std::filesystem::remove(LeFolder() + ImageName(1));  // not read again
  List("loadedImageList").setCurrentRow(1);
  Trigger("cutAction");
  LoadLines({1});
  // It returns to its time place between images 0 and 2, as the same object, and its row is
  // current.
  EXPECT_EQ(&window_->Images().Image(1), middle);
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(0), LoadedLine(1), LoadedLine(2)}));
  EXPECT_EQ(List("loadedImageList").currentRow(), 1);
  EXPECT_EQ(Lines("directoryList")[1], DirectoryLine(1, true));
}

TEST_F(ImageListTest, CuttingTheOnlyImageClosesTheImagesMenu) {
  LoadDirectory();
  LoadLines({0});
  List("loadedImageList").setCurrentRow(0);
  Trigger("cutAction");
  EXPECT_FALSE(Enabled("imagesMenu"));
  EXPECT_FALSE(window_->findChild<Led*>()->lit());
  // Paste Last still works with the Images menu disabled, and pasting turns the menu back on.
  Trigger("pasteLastAction");  // from the list's pop-up menu
  EXPECT_TRUE(Enabled("imagesMenu"));
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(0)}));
}

TEST_F(ImageListTest, ClearAllImagesAsksAndUnmarksTheDirectory) {
  LoadDirectory();
  LoadLines({0, 1});
  window_->Progress().hide();
  List("loadedImageList").setCurrentRow(0);
  // Image 0 is cut first, so clearing must also drop a held cut image.
  Trigger("cutAction");
  const UserMessage question{"Are You Sure You Want to Remove all the Images?", "Verify Clear Images",
                             MsgIcon::Question, MsgButtons::YesNo};
  ui_.ExpectMessage(question, MsgAnswer::No);
  Trigger("clearAllImagesAction");
  // No keeps the one remaining line.
  EXPECT_EQ(Lines("loadedImageList").size(), 1u);

  ui_.ExpectMessage(question, MsgAnswer::Yes);
  Trigger("clearAllImagesAction");
  EXPECT_TRUE(Lines("loadedImageList").empty());
  EXPECT_EQ(window_->Images().Count(), 0);
  EXPECT_FALSE(window_->Images().HasCutImage());
  EXPECT_EQ(Lines("directoryList")[1], DirectoryLine(1, false));
  EXPECT_TRUE(window_->Directory().Entries()[1].Loaded == false);
  // The cut image 0 was not the one showing, so the single close comes from the clear.
  EXPECT_EQ(view_.closes, 1);
  for (const char* name : {"imagesMenu", "pasteAction", "pasteLastAction", "saveListAction", "printListAction"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_FALSE(window_->findChild<Led*>()->lit());
}

TEST_F(ImageListTest, AnotherStationEmptiesTheLoadedImagesWithoutAQuestion) {
  // The folders are built from program_.path(), the same place as program_.folder().
  std::filesystem::create_directories(program_.path() / "IMAGES/Venus04/BB");
  test::WriteFileBytes(program_.path() / "IMAGES/Venus04/BB/BBtrv040608.dir", "BBtrv040608t1700.fts\r\n");
  LoadDirectory();
  LoadLines({0});
  // A second station replaces the directory and empties the loaded list with no question queued.
  LoadDirectory(kSiteSelectionHeaderLines + 1);
  EXPECT_TRUE(Lines("loadedImageList").empty());
  EXPECT_EQ(Lines("directoryList"), (std::vector<std::string>{"2004/06/08    17:00 UT"}));
  EXPECT_EQ(window_->Exercise().CurrentStation, 6);
}

TEST_F(ImageListTest, DirectoryOfTheDatasetBeforeStillLoadsFromItsOwnFolder) {
  LoadDirectory();
  // Another dataset is run and the images are kept; its station is none until a directory is loaded.
  std::filesystem::create_directories(program_.path() / "IMAGES/Mercury06/LE");
  test::WriteFileBytes(program_.path() / "IMAGES/Mercury06/LE/LEtrm061108.dir", "LEtrm061108t1900.fts\r\n");
  ui_.OnDialog([](QDialog& dialog) {
       auto& runs = static_cast<RunSelectionDialog&>(dialog);
       runs.DatasetList()->setCurrentRow(1);
       runs.OnRunSelection();
       return dialog.result();
     })
      .ExpectMessage("Verify Clear Images", MsgAnswer::No);
  window_->OnSelectDataset();
  // Station 0 until a directory is loaded for the new dataset.
  ASSERT_EQ(window_->Exercise().CurrentStation, 0);
  LoadLines({4});
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(4)}));
}

TEST_F(ImageListTest, UnreadableDirectoryLeavesTheListEmptyAndItsCommandsClosed) {
  LoadDirectory();
  LoadLines({0});
  std::filesystem::create_directories(program_.path() / "IMAGES/Venus04/BB");
  // One byte over 1 MiB; the test expects this directory file to be refused with the two messages
  // below.
  test::WriteFileBytes(program_.path() / "IMAGES/Venus04/BB/BBtrv040608.dir", std::string((1 << 20) + 1, 'x'));
  ui_.OnDialog(ChooseSite(kSiteSelectionHeaderLines + 1))
      .ExpectMessage("Image Directory File Error!")
      .ExpectMessage({"The Solar Image Files cannot be accessed!", "Cannot Access Images!", MsgIcon::Stop,
                      MsgButtons::Ok},
                     MsgAnswer::Ok);
  window_->OnLoadDirectory();
  EXPECT_TRUE(Lines("directoryList").empty());
  // Even a failed directory load of another station has emptied the loaded list.
  EXPECT_TRUE(Lines("loadedImageList").empty()) << "another station's directory empties the loaded images";
  for (const char* name : {"loadSelectedImagesAction", "selectAllAction", "searchDirectoryAction",
                           "printDirectoryAction", "imageListMenu"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_FALSE(ui_.busy());
}

TEST_F(ImageListTest, AnotherDirectoryLoadedDuringALoadEndsIt) {
  std::filesystem::create_directories(program_.path() / "IMAGES/Venus04/BB");
  test::WriteFileBytes(program_.path() / "IMAGES/Venus04/BB/BBtrv040608.dir",
                       "BBtrv040608t1700.fts\r\nBBtrv040608t1710.fts\r\nBBtrv040608t1720.fts\r\n");
  LoadDirectory();
  // While the first image is shown the user loads Big Bear's directory from the menu.
  view_.on_show = [&] {
    view_.on_show = nullptr;
    QMetaObject::invokeMethod(
        window_.get(),
        [&] {
          ui_.OnDialog(ChooseSite(kSiteSelectionHeaderLines + 1));
          window_->OnLoadDirectory();
        },
        Qt::QueuedConnection);
  };
  LoadLines({0, 1, 2});
  // The load ended with nothing in the loaded list, and Big Bear's three lines replaced the
  // directory.
  EXPECT_TRUE(Lines("loadedImageList").empty());
  EXPECT_EQ(Lines("directoryList"), (std::vector<std::string>{"2004/06/08    17:00 UT", "2004/06/08    17:10 UT",
                                                              "2004/06/08    17:20 UT"}));
  EXPECT_FALSE(window_->Progress().isVisible());
  EXPECT_FALSE(Enabled("saveListAction"));
}

// Runs the search dialog as the user would: types `text`, sets the case box and presses a button.
std::function<int(QDialog&)> Search(const std::string& text, bool case_dependent, int mode) {
  // Fills the dialog's public fields and returns Accepted without showing anything; the mode
  // decides where the search starts, or whether it is cancelled.
  return [=](QDialog& dialog) {
    auto& search = static_cast<SearchTextDialog&>(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Find Text String");
    search.SearchText = text;
    search.CaseDependent = case_dependent;
    search.SearchMode = mode;
    return static_cast<int>(QDialog::Accepted);
  };
}

TEST_F(ImageListTest, SearchingTheDirectory) {
  LoadDirectory();
  QListWidget& directory = List("directoryList");
  const UserMessage not_found{"\"ut\" Not Found.", "String Not Found", MsgIcon::Information, MsgButtons::Ok};
  // Without case dependence "ut" matches "UT" on row 0.
  ui_.OnDialog(Search("ut", false, SearchTextDialog::FromTop));
  Trigger("searchDirectoryAction");
  EXPECT_EQ(directory.currentRow(), 0);

  // Case-dependent, "ut" matches no line, so the not-found message is expected.
  ui_.OnDialog(Search("ut", true, SearchTextDialog::FromTop)).ExpectMessage(not_found, MsgAnswer::Ok);
  Trigger("searchDirectoryAction");

  // From the cursor: the next line; from the last line nothing is left.
  ui_.OnDialog(Search("05:30", false, SearchTextDialog::FromCursor));
  // The list's pop-up action searches the same way; from row 0, "05:30" is found on row 2.
  Trigger("searchDirectoryListAction");
  EXPECT_EQ(directory.currentRow(), 2);
  // From the last row nothing is found, although that row holds "UT", so a search from the cursor
  // starts after the current line.
  directory.setCurrentRow(kImages - 1);
  ui_.OnDialog(Search("UT", false, SearchTextDialog::FromCursor))
      .ExpectMessage({"\"UT\" Not Found.", "String Not Found", MsgIcon::Information, MsgButtons::Ok}, MsgAnswer::Ok);
  Trigger("searchDirectoryAction");
  // A match over a line break is found on the line it begins on; a cancelled search moves nothing.
  ui_.OnDialog(Search("05:40 UT 2004", false, SearchTextDialog::FromTop));
  Trigger("searchDirectoryAction");
  EXPECT_EQ(directory.currentRow(), 3);
  // A cancelled search moves nothing, although row 0 holds "05:10".
  ui_.OnDialog(Search("05:10", false, SearchTextDialog::Cancelled));
  Trigger("searchDirectoryAction");
  EXPECT_EQ(directory.currentRow(), 3);
}

TEST_F(ImageListTest, SelectAllSelectsEveryDirectoryLine) {
  LoadDirectory();
  Trigger("selectAllAction");
  EXPECT_EQ(List("directoryList").selectedItems().size(), kImages);
}

TEST_F(ImageListTest, PrintedListsCarryHeadingCaptionTitleAndLines) {
  // The table number is expected in the printed heading.
  window_->WorkingOptions().LabTableNumber = "7";
  LoadDirectory();
  LoadLines({0, 1});
  window_->Progress().hide();
  const std::string pdf = user_.folder() + "directory.pdf";
  // The next print goes to this PDF file.
  ui_.Print(pdf);
  Trigger("printDirectoryAction");
  EXPECT_TRUE(PrintedInOrder(pdf, {"2004/06/08 10:30:00     Laboratory Table Number 7", "Transit Module",
                                   "KOVA Exercise - Venus 2004", "Directory of Solar Image Database",
                                   DirectoryLine(0, true), DirectoryLine(1, true), DirectoryLine(4, false)}));
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_FALSE(ui_.busy());

  const std::string list_pdf = user_.folder() + "list.pdf";
  ui_.Print(list_pdf);
  Trigger("printListAction");
  EXPECT_TRUE(PrintedInOrder(list_pdf, {"KOVA Exercise - Venus 2004", "List of Loaded Images", LoadedLine(0),
                                        LoadedLine(1)}));
  // Stands for a cancelled print dialog: the action must neither print nor ask anything.
  ui_.Print(std::nullopt);
  Trigger("printListAction");  // cancelled: nothing printed, nothing asked

  // The site selection prints its own caption and its lines, without a title.
  const std::string sites_pdf = user_.folder() + "sites.pdf";
  // Print is set inside the handler because OnPrintList runs while the site selection is open.
  ui_.OnDialog([&](QDialog& dialog) {
    ui_.Print(sites_pdf);
    static_cast<SiteSelectionDialog&>(dialog).OnPrintList();
    return static_cast<int>(QDialog::Rejected);
  });
  window_->OnLoadDirectory();
  EXPECT_TRUE(PrintedInOrder(sites_pdf, {"Laboratory Table Number 7", "Transit Module", "Select Site for Data",
                                         "Images of Venus Transit of June 8, 2004",
                                         "Learmonth, Western Australia 5 05:10 - 05:50"}));
}

TEST_F(ImageListTest, ImageListSavedAndLoadedAgain) {
  LoadDirectory();
  // Three single loads in the order 3, 0, 2 leave the list out of time order.
  LoadLines({3});
  LoadLines({0});
  LoadLines({2});
  const std::string work = window_->WorkFolder();
  // The default name in the work folder; the chosen name in upper case; an existing file is asked about.
  test::WriteFileBytes(work + "MINE.LST", "old");
  ui_.SaveFile(work + "mine.lst")
      .ExpectMessage({"MINE.LST Already Exists!\r\n\r\nDo You Want to Overwrite It?", "Replace Existing File?",
                      MsgIcon::Question, MsgButtons::YesNo},
                     MsgAnswer::Yes)
      .ExpectMessage({"Image List Written to MINE.LST.", "Image List File Written", MsgIcon::Information,
                      MsgButtons::Ok},
                     MsgAnswer::Ok);
  Trigger("saveListAction");
  EXPECT_EQ(ui_.file_requests().back().title, "Save Image List");
  EXPECT_EQ(ui_.file_requests().back().folder, work);
  EXPECT_EQ(ui_.file_requests().back().file_name, "Venus_TRNSIT_IMAGES.LST");
  EXPECT_EQ(ui_.file_requests().back().filter, "Solar Rotation Image Lists|*.LST");
  // The file is the loaded lines in list order, each ended by CRLF.
  EXPECT_EQ(test::ReadFileBytes(work + "MINE.LST"), LoadedLine(3) + "\r\n" + LoadedLine(0) + "\r\n" + LoadedLine(2) + "\r\n");
  EXPECT_FALSE(Enabled("saveListAction"));

  // Loading it back, after a line that matches no image and before an empty one: same images, same order.
  test::WriteFileBytes(work + "MINE.LST", LoadedLine(3) + "\r\n2004/06/09        05:10:30\r\n" + LoadedLine(0) +
                                              "\r\n\r\n" + LoadedLine(2) + "\r\n");
  // The missing NONE.LST is reported and the action asks for a file again, this time MINE.LST.
  ui_.OpenFile(work + "NONE.LST")
      .ExpectMessage({"Unable to Load " + work + "NONE.LST!", "File Not Found!", MsgIcon::Stop, MsgButtons::Ok},
                     MsgAnswer::Ok)
      .OpenFile(work + "MINE.LST");
  Trigger("loadListAction");
  EXPECT_EQ(ui_.file_requests().back().title, "Load Image List");
  EXPECT_EQ(ui_.file_requests().back().file_name, "MINE.LST") << "the name saved last";
  EXPECT_EQ(ui_.file_requests().back().filter, "Transit Image Lists|*.LST");
  EXPECT_EQ(Lines("loadedImageList"), (std::vector<std::string>{LoadedLine(3), LoadedLine(0), LoadedLine(2)}));
  // A list just loaded from a file has nothing to save.
  EXPECT_FALSE(Enabled("saveListAction"));
  EXPECT_TRUE(Enabled("printListAction"));
  EXPECT_EQ(window_->findChild<Led*>()->color(), kRed);

  // An empty list says so and leaves nothing loaded.
  test::WriteFileBytes(work + "EMPTY.LST", "");
  // An empty list file gives an error and loads nothing.
  ui_.OpenFile(work + "EMPTY.LST").ExpectMessage("Image List File Error!");
  Trigger("loadListAction");
  EXPECT_TRUE(Lines("loadedImageList").empty());
}

TEST_F(ImageListTest, ListSaveThatFailsLeavesTheOldFile) {
  LoadDirectory();
  LoadLines({0});
  // The "gone" folder is never made, so writing into it fails.
  const std::string folder = user_.folder() + "gone/";
  ui_.SaveFile(folder + "LIST.LST").ExpectMessage("File Error!");
  Trigger("saveListAction");
  EXPECT_FALSE(FileExists(folder + "LIST.LST"));
  EXPECT_TRUE(Enabled("saveListAction")) << "nothing was saved";
}

TEST_F(ImageListTest, AnimationStepsRoundTheListOnTheTimer) {
  LoadDirectory();
  LoadLines({0, 1, 2});
  window_->Progress().hide();
  List("loadedImageList").setCurrentRow(0);
  // 1000 ms by default, and no timer runs before animation is turned on.
  QTimer& timer = window_->ImageTimer();
  EXPECT_EQ(timer.interval(), 1000);
  EXPECT_FALSE(timer.isActive());

  ui_.OnDialog([](QDialog& dialog) {
    auto* edit = test::FindChild<QLineEdit>(dialog, "rateEdit");
    EXPECT_EQ(edit->text().toStdString(), "1000");
    edit->setText("500");
    // OnOk checks the entry and sets the dialog's result, which the handler returns.
    static_cast<AnimationRateDialog&>(dialog).OnOk();
    return dialog.result();
  });
  Trigger("setAnimationRateAction");
  EXPECT_EQ(timer.interval(), 500);

  view_.shown.clear();
  Trigger("animationOnAction");
  EXPECT_TRUE(view_.animating);
  EXPECT_FALSE(Enabled("animationOnAction"));
  EXPECT_TRUE(Enabled("animationOffAction"));
  // The timer is real: at 500 ms, four shows come within the 30 s WaitUntil allows.
  ASSERT_TRUE(test::WaitUntil([&] { return view_.shown.size() >= 4; }));
  const std::vector<FitsImage*> order(view_.shown.begin(), view_.shown.begin() + 4);
  FitsImage* image[3] = {&window_->Images().Image(0), &window_->Images().Image(1), &window_->Images().Image(2)};
  // From row 0 the first tick shows image 1, and after image 2 it wraps to image 0.
  EXPECT_EQ(order, (std::vector<FitsImage*>{image[1], image[2], image[0], image[1]}));

  Trigger("animationOffAction");
  EXPECT_FALSE(view_.animating);
  EXPECT_TRUE(Enabled("animationOnAction"));
  EXPECT_FALSE(Enabled("animationOffAction"));
  const std::size_t shown = view_.shown.size();
  // Turning animation off only marks it stopped; the timer stops on its next tick, which shows
  // nothing.
  ASSERT_TRUE(test::WaitUntil([&] { return !timer.isActive(); })) << "the next tick stops the timer";
  EXPECT_EQ(view_.shown.size(), shown);
}

TEST_F(ImageListTest, RateDialogRefusesWhatIsNotOneToAThousand) {
  AnimationRateDialog& dialog = window_->AnimationRate();
  auto* edit = test::FindChild<QLineEdit>(dialog, "rateEdit");
  // 200 is the value that every refused entry must leave unchanged.
  dialog.SetInterval(200);
  for (const char* refused : {"0", "1001", "abc"}) {
    // A non-number gives "Invalid Entry!"; 0 and 1001 lie outside 1..1000 and give "Value Out of
    // Range".
    ui_.ExpectMessage(std::string(refused) == "abc" ? "Invalid Entry!" : "Value Out of Range");
    edit->setText(refused);
    // Reset before each OnOk so that a wrongly accepted entry would show as Accepted.
    dialog.setResult(QDialog::Rejected);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << refused;
    EXPECT_EQ(dialog.Interval(), 200);
  }
  // Both ends of the range are accepted and become the interval.
  for (const char* accepted : {"1", "1000"}) {
    edit->setText(accepted);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Interval(), std::stoi(accepted));
  }
}

}  // namespace
}  // namespace ombra
