// The main window through a scripted user: start-up states and menus, the
// demonstration start, the options save questions and closing.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <functional>

#include "foundation/file_io.h"
#include "main_window_fixture.h"

namespace ombra {
namespace {

TEST_F(MainWindowTest, StartUpMenusFollowTheTable) {
  InstallOptions(/*login_required=*/true);
  auto window = Start();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kova Exercise - Ombra");
  EXPECT_EQ(window->DisplayState(), 0);
  struct Entry {
    const char* name;
    const char* caption;
    bool enabled;
  };
  // Each entry gives an object name, the caption with its & mnemonic, and the enabled state
  // expected at display state 0. Submenus are checked through the same Action lookup as commands.
  for (const Entry& e : {Entry{"loginAction", "&Login...", true}, Entry{"runMenu", "&Run", false},
                         Entry{"selectDatasetAction", "Select &Dataset for Run...", true},
                         Entry{"imageDatabaseMenu", "Image &Database", false}, Entry{"loadDirectoryAction", "&Load...", true},
                         Entry{"searchDirectoryAction", "&Search...", false}, Entry{"printDirectoryAction", "&Print...", false},
                         Entry{"selectAllAction", "Select &All", false},
                         Entry{"loadSelectedImagesAction", "Load Selected &Image(s)", false},
                         Entry{"imageListMenu", "Image &List", false}, Entry{"loadListAction", "&Load List...", true},
                         Entry{"saveListAction", "&Save List...", false}, Entry{"printListAction", "&Print List...", false},
                         Entry{"measurementDataMenu", "&Measurement Data", false},
                         Entry{"viewEditDataAction", "&View/Edit...", false}, Entry{"saveDataAction", "&Save Data", false},
                         Entry{"loadDataAction", "&Load Data...", true}, Entry{"clearAllDataAction", "&Clear all Data...", false},
                         Entry{"saveUpdatesAction", "&Save Updates", false}, Entry{"exitAction", "E&xit", true},
                         Entry{"imagesMenu", "&Images", false}, Entry{"displayImageAction", "&Display/Measure", true},
                         Entry{"cutAction", "&Cut", true}, Entry{"pasteAction", "&Paste", false},
                         Entry{"pasteLastAction", "Paste &Last", false}, Entry{"sortImageListAction", "&Sort Image List", true},
                         Entry{"clearAllImagesAction", "Clear &All Images", true},
                         Entry{"viewFitsHeaderAction", "View FITS &Header...", true},
                         Entry{"animationMenu", "&Animation", false}, Entry{"animationOnAction", "&On", true},
                         Entry{"animationOffAction", "O&ff", false}, Entry{"setAnimationRateAction", "Set &Rate...", true},
                         Entry{"analysisMenu", "&Analysis", false}, Entry{"plotFitDataAction", "&Plot/Fit Data...", true},
                         Entry{"spreadsheetAction", "&Spreadsheet...", false}, Entry{"helpTopicsAction", "&Topics...", true},
                         Entry{"websitesMenu", "&Websites", true}, Entry{"gongProjectAction", "&GONG Project", true},
                         Entry{"projectKovaAction", "Project &KOVA", true}, Entry{"aboutAction", "&About...", true},
                         Entry{"searchDirectoryListAction", "&Search Directory List...", false},
                         Entry{"printDirectoryListAction", "&Print Directory List...", false}}) {
    QAction* a = Action(*window, e.name);
    // ASSERT stops the test on a missing name, and streaming e.name tells which entry failed.
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(a->text().toStdString(), e.caption) << e.name;
    EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
  }
  // Hidden: the preferences with their separator, and the help entries the options leave empty.
  for (const char* hidden : {"preferencesMenu", "preferencesSeparator", "onHelpAction", "onHelpSeparator", "userHelpAction", "userHelpSeparator"}) {
    EXPECT_FALSE(Visible(*window, hidden)) << hidden;
  }
  // The image list's context menu carries six entries and the directory's carries four.
  EXPECT_EQ(Menu(*window, "imageListPopup")->actions().size(), 6);
  EXPECT_EQ(Menu(*window, "directoryPopup")->actions().size(), 4);
  EXPECT_FALSE(window->FaceBitmap().isNull());  // the logo
}

TEST_F(MainWindowTest, ScreenCheck) {
  InstallOptions(true);
  // A 1024x768 screen passes the check with no message.
  ui_.SetScreen({1024, 768});
  EXPECT_FALSE(Start()->TerminateRequested());

  // Being one pixel short in height is enough to fail the 800x600 minimum, and the Stop message
  // must then be answered.
  ui_.SetScreen({800, 599});
  ui_.ExpectMessage(
      {"You Cannot Run the \"Ombra\" Software\r\nWith a Screen Resolution of Less Than 800x600 Pixels!\r\n\r\n"
       "See Windows Help for information on changing the screen resolution.",
       "Screen Resolution Not Adequate!", MsgIcon::Stop, MsgButtons::Ok},
      MsgAnswer::Ok);
  auto window = Start();
  // The check only flags termination, and Start still returns a window.
  EXPECT_TRUE(window->TerminateRequested());
  EXPECT_NE(window->OptionsObject(), nullptr);  // the rest of the start-up still ran
}

TEST_F(MainWindowTest, DemonstrationStartsTheExerciseAtOnce) {
  InstallOptions(/*login_required=*/false);
  auto window = Start();
  // Without a login, the exercise starts directly at state 1. The window is logged in, has options
  // access and uses a fixed demonstration identity.
  EXPECT_EQ(window->DisplayState(), 1);
  EXPECT_TRUE(window->LoggedIn());
  EXPECT_TRUE(window->OptionsAccess());
  EXPECT_EQ(window->Login().Name1, "Transit Module");
  EXPECT_EQ(window->Login().UserId, "TRNSIT");
  EXPECT_EQ(window->WorkFolder(), user_.folder() + "Users/TRNSIT/");
  EXPECT_TRUE(FolderExists(window->WorkFolder()));
  EXPECT_FALSE(Enabled(*window, "loginAction"));
  EXPECT_TRUE(Enabled(*window, "runMenu"));
  EXPECT_FALSE(Visible(*window, "preferencesMenu"));
  const QImage title(QString::fromStdString(program_.folder() + "ZezorurOplash.bmp"));
  // The face bitmap is compared with the image file itself, so on this start the splash takes the
  // place of the logo.
  EXPECT_EQ(window->FaceBitmap(), title);
  EXPECT_TRUE(window->CanClose());  // asks nothing
}

TEST_F(MainWindowTest, TestModeOpensThePreferencesAndTheSpreadsheet) {
  // Test mode on a demonstration start shows and enables the preferences. It also opens the
  // spreadsheet command without any spreadsheet file being named.
  InstallOptions(false, /*test_mode=*/true);
  auto window = Start();
  EXPECT_TRUE(Visible(*window, "preferencesMenu"));
  EXPECT_TRUE(Visible(*window, "preferencesSeparator"));
  EXPECT_TRUE(Enabled(*window, "preferencesMenu"));
  EXPECT_TRUE(Enabled(*window, "spreadsheetAction"));
}

TEST_F(MainWindowTest, UnsavedDataQuestion) {
  InstallOptions(false);
  const UserMessage question{"You have not saved your measurement data!\r\n\r\nDo you want to save it now?",
                             "Data Will Be Lost!", MsgIcon::Question, MsgButtons::YesNoCancel};
  auto window = Start();
  int saves = 0;
  // Only the first hook is set, and it counts the saves the window asks for.
  window->SetCommandHooks({[&] { ++saves; }, {}, {}});
  // Marks the data unsaved, so closing has to ask.
  window->SetDataSaved(false);

  ui_.ExpectMessage(question, MsgAnswer::Cancel);
  EXPECT_FALSE(window->CanClose());
  // The quit is not marked as confirmed, so a later close asks again.
  EXPECT_FALSE(window->QuitConfirmed());
  EXPECT_EQ(saves, 0);

  ui_.ExpectMessage(question, MsgAnswer::Yes);
  // Yes runs the save hook once and then allows the close.
  EXPECT_TRUE(window->CanClose());
  EXPECT_EQ(saves, 1);
}

TEST_F(MainWindowTest, LoginModeAsksBeforeQuittingAndKeepsTheLogo) {
  InstallOptions(/*login_required=*/true);
  auto window = Start();
  EXPECT_FALSE(window->LoggedIn());
  const UserMessage quit{"Are You Sure You Want to Quit This Exercise?", "** Exercise Finished? **", MsgIcon::Stop,
                         MsgButtons::YesNo};
  // No keeps the window open and records nothing, so the same question comes again below.
  ui_.ExpectMessage(quit, MsgAnswer::No);
  EXPECT_FALSE(window->CanClose());
  ui_.ExpectMessage(quit, MsgAnswer::Yes);
  EXPECT_TRUE(window->CanClose());
  EXPECT_TRUE(window->CanClose());  // confirmed once: no second question
}

TEST_F(MainWindowTest, ChangedOptionsAreOfferedToTheUserAndToAllUsers) {
  InstallOptions(false);
  auto window = Start();
  // Both changes go to the working options. Administrator also makes the window offer the options
  // as defaults for all users.
  window->WorkingOptions().LabTableNumber = "T7";
  window->WorkingOptions().Administrator = true;
  // The two questions come in order: first the user's own file, then the program folder's file.
  ui_.ExpectMessage({"Save Updated Parameters in " + user_.folder() + "TRANSOPTS.INI?", "Save Option Changes?",
                     MsgIcon::Question, MsgButtons::YesNo},
                    MsgAnswer::Yes)
      .ExpectMessage({"Save Updated Parameters in " + program_.folder() + "TRANSOPTS.INI?",
                      "Use As Defaults for All Users?", MsgIcon::Question, MsgButtons::YesNo},
                     MsgAnswer::No);
  // OptionsChanged asks at once. With Yes for the user file, the pending flag clears and Save
  // Updates is disabled.
  window->OptionsChanged();
  EXPECT_FALSE(window->OptionsPending());
  EXPECT_TRUE(window->AdminPending());  // asked again at quitting
  EXPECT_FALSE(Enabled(*window, "saveUpdatesAction"));
  OptionsFile saved(kOptionsFileName, kProgramVersion);
  ASSERT_TRUE(saved.Read(user_.folder() + "TRANSOPTS.INI").ok);
  EXPECT_EQ(saved.options().LabTableNumber, "T7");

  // At quitting the defaults question comes again; a failed write turns the switch off.
  std::filesystem::remove_all(program_.path());
  // With the program folder removed above, the Yes answer leads to a write that fails and to its
  // error message.
  ui_.ExpectMessage("Use As Defaults for All Users?", MsgAnswer::Yes).ExpectMessage("Options File Error!");
  EXPECT_TRUE(window->CanClose());
  EXPECT_FALSE(window->AdminPending());
  // The switch is cleared in both the working options and the options object.
  EXPECT_FALSE(window->WorkingOptions().Administrator);
  EXPECT_FALSE(window->OptionsObject()->options().Administrator);
}

TEST_F(MainWindowTest, PreferencesWithoutAccessOnlyWarn) {
  InstallOptions(true);
  auto window = Start();
  // In login mode there is no options access before a login, so the command only shows this
  // warning.
  ui_.ExpectMessage("USER OPTIONS!");
  window->OnOptionsAndParameters();
  EXPECT_TRUE(window->LoggedIn());  // the exercise starts afterwards in both outcomes
}

TEST_F(MainWindowTest, MissingBitmapsPaintNothing) {
  // Both bitmaps are removed before the start, so neither the logo nor the splash can load.
  std::filesystem::remove(program_.path() / "KOVALOGO.BMP");
  std::filesystem::remove(program_.path() / "ZezorurOplash.bmp");
  InstallOptions(true);
  auto window = Start();
  EXPECT_TRUE(window->FaceBitmap().isNull());
  window->grab();  // paints without failing
}

TEST_F(MainWindowTest, AboutBoxShowsTitleAndVersion) {
  InstallOptions(true);
  auto window = Start();
  // The handler checks the labels by object name and returns Accepted directly, without showing
  // the box.
  ui_.OnDialog([](QDialog& about) {
    EXPECT_EQ(about.windowTitle().toStdString(), "About This Exercise");
    EXPECT_EQ(test::FindChild<QLabel>(about, "productName")->text().toStdString(), "Ombra");
    EXPECT_EQ(test::FindChild<QLabel>(about, "version")->text().toStdString(), "Version 1.100");
    return static_cast<int>(QDialog::Accepted);
  });
  window->OnAbout();
}

TEST_F(MainWindowTest, WebsitesOpenTheConfiguredPages) {
  InstallOptions(true);
  auto window = Start();
  window->OnGongProject();
  window->OnProjectKova();
  // os_.web_pages lists the pages asked for, in order. The busy cursor set while a page opens is
  // cleared afterwards.
  EXPECT_EQ(os_.web_pages, (std::vector<std::string>{"https://gong.nso.edu/", "https://www.kova.org/"}));
  EXPECT_FALSE(ui_.busy());

  // Without a browser the address is shown, and the cursor is normal again.
  os_.web_pages_open = false;
  ui_.ExpectMessage({"Unable to Open the Web Page!\r\n\r\nAddress: https://www.kova.org/\r\n\r\n"
                     "No web browser could be started. Enter the address in a browser yourself.",
                     "Web Page Not Opened", MsgIcon::Warning, MsgButtons::Ok},
                    MsgAnswer::Ok);
  window->OnProjectKova();
  EXPECT_FALSE(ui_.busy());
}

// Presses and releases `button` at `at` (in the list), as the mouse does.
void Click(QListWidget& list, Qt::MouseButton button, QPoint at) {
  // Item views take their mouse input on the viewport, so the point is mapped from list to
  // viewport coordinates and the events are sent there.
  QWidget* viewport = list.viewport();
  const QPoint local = viewport->mapFrom(&list, at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The press carries the button in its buttons state. The release carries none, because no
    // button is held once it is released.
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
}

// Qt's style may move a menu's frame by a pixel or two from the point asked for.
::testing::AssertionResult OpensAt(const QMenu& menu, QPoint asked) {
  // The Manhattan distance allows up to 4 pixels in total. For example, a frame 2 pixels across
  // and 1 down from the asked point (3) still passes.
  if ((menu.pos() - asked).manhattanLength() <= 4) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "menu at " << menu.x() << "," << menu.y() << ", asked for " << asked.x()
                                       << "," << asked.y();
}

int Triggers(QAction* action, const std::function<void()>& act) {
  int count = 0;
  // count lives on this stack frame, so the connection is removed before returning. Otherwise a
  // later trigger would write to a dead variable.
  const QMetaObject::Connection counting = QObject::connect(action, &QAction::triggered, [&] { ++count; });
  act();
  QObject::disconnect(counting);
  return count;
}

TEST_F(MainWindowTest, LoadedImageListOpensTheImageOnALeftClickAndItsMenuOnARightClick) {
  InstallOptions(false);
  auto window = Start();
  // A fixed window position makes the popup position below depend only on the given offsets.
  window->move(0, 0);
  QListWidget& list = *test::FindChild<QListWidget>(*window, "loadedImageList");
  list.addItems({"LE 05:30:00", "LE 05:40:00"});
  list.setToolTip("Click an image to display it");
  QMenu* popup = Menu(*window, "imageListPopup");
  // visualItemRect is in viewport coordinates, so the centre of the second entry is mapped back to
  // list coordinates for Click.
  const QPoint on_second = list.viewport()->mapTo(&list, list.visualItemRect(list.item(1)).center());
  // This point lies 10 pixels above the list's bottom edge, below both entries, where a click hits
  // no item.
  const QPoint below_entries(40, list.height() - 10);

  // A press with nothing selected selects the first entry; a left click on an entry displays it.
  EXPECT_EQ(Triggers(Action(*window, "displayImageAction"), [&] { Click(list, Qt::LeftButton, below_entries); }), 0);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(Triggers(Action(*window, "displayImageAction"), [&] { Click(list, Qt::LeftButton, on_second); }), 1);
  // After a click on an entry, the hint tooltip is cleared.
  EXPECT_TRUE(list.toolTip().isEmpty());

  Click(list, Qt::RightButton, below_entries);
  ASSERT_TRUE(popup->isVisible());
  // The menu opens at the window's own computed position, within the style's tolerance.
  EXPECT_TRUE(OpensAt(*popup, window->PopupPosition(list, below_entries)));
  // The position is the frame's top-left plus the click point plus a fixed (36, 88). For the point
  // (40, h-10), where h is the list height, that is frame + (76, h+78).
  EXPECT_TRUE(window->PopupPosition(list, below_entries) ==
              window->frameGeometry().topLeft() + below_entries + QPoint(16 + 20, 28 + 60));
  popup->hide();
}

TEST_F(MainWindowTest, DirectoryListMenuNeedsEntriesAndADoubleClickLoadsTheSelection) {
  InstallOptions(false);
  auto window = Start();
  QListWidget& list = *test::FindChild<QListWidget>(*window, "directoryList");
  QMenu* popup = Menu(*window, "directoryPopup");
  // The list starts empty, so a right click shows no menu.
  Click(list, Qt::RightButton, {30, 30});
  EXPECT_FALSE(popup->isVisible()) << "an empty directory has no menu";
  list.addItems({"LEtrv040608t053000.fts", "LEtrv040608t054000.fts"});
  // A left click on the first entry only selects it and opens no menu.
  Click(list, Qt::LeftButton, {30, 30});
  EXPECT_FALSE(popup->isVisible());
  Click(list, Qt::RightButton, {30, 30});
  ASSERT_TRUE(popup->isVisible());
  EXPECT_TRUE(OpensAt(*popup, window->PopupPosition(list, {30, 30})));
  popup->hide();

  // The double click is "Load Selected Image(s)", when that command is open.
  QAction* load = Action(*window, "loadSelectedImagesAction");
  // The double click is emitted as the signal itself, not built from mouse events.
  const auto double_click = [&] { emit list.itemDoubleClicked(list.item(0)); };
  // While the command is disabled, the double click triggers nothing.
  EXPECT_EQ(Triggers(load, double_click), 0);
  load->setEnabled(true);
  ui_.ExpectMessage("No Images Selected!");  // lines put in by hand: no directory was read
  // Once the command is enabled, the double click triggers it exactly once.
  EXPECT_EQ(Triggers(load, double_click), 1);
}

}  // namespace
}  // namespace ombra
