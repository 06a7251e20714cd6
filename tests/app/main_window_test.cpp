// The main window through a scripted user: start-up states and menus, the
// demonstration start, the options save questions and closing.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>

#include "foundation/file_io.h"
#include "main_window_fixture.h"

namespace ombra {
namespace {

TEST_F(MainWindowTest, StartUpMenusFollowTheTable) {
  InstallOptions(/*login_required=*/true);
  auto form = Start();
  EXPECT_EQ(form->windowTitle().toStdString(), "Kova Exercise - Ombra");
  EXPECT_EQ(form->DisplayState(), 0);
  struct Entry {
    const char* name;
    const char* caption;
    bool enabled;
  };
  for (const Entry& e : {Entry{"Login1", "&Login...", true}, Entry{"Run1", "&Run", false},
                         Entry{"SelectDataset1", "Select &Dataset for Run...", true},
                         Entry{"ImageDatabase1", "Image &Database", false}, Entry{"Load1", "&Load...", true},
                         Entry{"Search1", "&Search...", false}, Entry{"Print1", "&Print...", false},
                         Entry{"SelectAll1", "Select &All", false},
                         Entry{"LoadSelectedImages1", "Load Selected &Image(s)", false},
                         Entry{"ImageList2", "Image &List", false}, Entry{"LoadList1", "&Load List...", true},
                         Entry{"SaveList1", "&Save List...", false}, Entry{"PrintList1", "&Print List...", false},
                         Entry{"MeasurementData1", "&Measurement Data", false},
                         Entry{"ViewEdit1", "&View/Edit...", false}, Entry{"SaveData1", "&Save Data", false},
                         Entry{"Load3", "&Load Data...", true}, Entry{"ClearallData1", "&Clear all Data...", false},
                         Entry{"SaveUpdates1", "&Save Updates", false}, Entry{"Exit1", "E&xit", true},
                         Entry{"Images1", "&Images", false}, Entry{"DisplayImage1", "&Display/Measure", true},
                         Entry{"Cut1", "&Cut", true}, Entry{"Paste1", "&Paste", false},
                         Entry{"PasteLast1", "Paste &Last", false}, Entry{"SortImageList1", "&Sort Image List", true},
                         Entry{"ClearAllImages1", "Clear &All Images", true},
                         Entry{"ViewFITSHeader1", "View FITS &Header...", true},
                         Entry{"Animation1", "&Animation", false}, Entry{"Animate1", "&On", true},
                         Entry{"AnimateOff1", "O&ff", false}, Entry{"SetRate1", "Set &Rate...", true},
                         Entry{"Analysis1", "&Analysis", false}, Entry{"PlotFitData1", "&Plot/Fit Data...", true},
                         Entry{"Spreadsheet1", "&Spreadsheet...", false}, Entry{"Topics1", "&Topics...", true},
                         Entry{"Websites1", "&Websites", true}, Entry{"GONGProject1", "&GONG Project", true},
                         Entry{"ProjectKOVA1", "Project &KOVA", true}, Entry{"AboutThisExercise1", "&About...", true},
                         Entry{"SearchDirectoryList1", "&Search Directory List...", false},
                         Entry{"PrintDirectoryList1", "&Print Directory List...", false}}) {
    QAction* a = form->action(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(a->text().toStdString(), e.caption) << e.name;
    EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
  }
  // Hidden: the preferences with their separator, and the help entries the options leave empty.
  for (const char* hidden : {"Preferences1", "PrefSep", "OnHelp1", "OnHelpSep", "User1", "UserSep"}) {
    EXPECT_FALSE(Visible(*form, hidden)) << hidden;
  }
  EXPECT_EQ(form->menu("PopupMenu1")->actions().size(), 6);
  EXPECT_EQ(form->menu("PopupMenu2")->actions().size(), 4);
  EXPECT_FALSE(form->FaceBitmap().isNull());  // the logo
}

TEST_F(MainWindowTest, ScreenCheck) {
  InstallOptions(true);
  ui_.SetScreen({1024, 768});
  EXPECT_FALSE(Start()->TerminateRequested());

  ui_.SetScreen({800, 599});
  ui_.ExpectMessage(
      {"You Cannot Run the \"Ombra\" Software\r\nWith a Screen Resolution of Less Than 800x600 Pixels!\r\n\r\n"
       "See Windows Help for information on changing the screen resolution.",
       "Screen Resolution Not Adequate!", MsgIcon::Stop, MsgButtons::Ok},
      MsgAnswer::Ok);
  auto form = Start();
  EXPECT_TRUE(form->TerminateRequested());
  EXPECT_NE(form->OptionsObject(), nullptr);  // the rest of the start-up still ran
}

TEST_F(MainWindowTest, DemonstrationStartsTheExerciseAtOnce) {
  InstallOptions(/*login_required=*/false);
  auto form = Start();
  EXPECT_EQ(form->DisplayState(), 1);
  EXPECT_TRUE(form->LoggedIn());
  EXPECT_TRUE(form->OptionsAccess());
  EXPECT_EQ(form->Login().Name1, "Transit Module");
  EXPECT_EQ(form->Login().UserId, "TRNSIT");
  EXPECT_EQ(form->WorkFolder(), user_.folder() + "Users/TRNSIT/");
  EXPECT_TRUE(FolderExists(form->WorkFolder()));
  EXPECT_FALSE(Enabled(*form, "Login1"));
  EXPECT_TRUE(Enabled(*form, "Run1"));
  EXPECT_FALSE(Visible(*form, "Preferences1"));
  const QImage title(QString::fromStdString(program_.folder() + "ZezorurOplash.bmp"));
  EXPECT_EQ(form->FaceBitmap(), title);
  EXPECT_TRUE(form->FormCloseQuery());  // asks nothing
}

TEST_F(MainWindowTest, TestModeOpensThePreferencesAndTheSpreadsheet) {
  InstallOptions(false, /*test_mode=*/true);
  auto form = Start();
  EXPECT_TRUE(Visible(*form, "Preferences1"));
  EXPECT_TRUE(Visible(*form, "PrefSep"));
  EXPECT_TRUE(Enabled(*form, "Preferences1"));
  EXPECT_TRUE(Enabled(*form, "Spreadsheet1"));
}

TEST_F(MainWindowTest, UnsavedDataQuestion) {
  InstallOptions(false);
  const UserMessage question{"You have not saved your measurement data!\r\n\r\nDo you want to save it now?",
                             "Data Will Be Lost!", MsgIcon::Question, MsgButtons::YesNoCancel};
  auto form = Start();
  int saves = 0;
  form->SetCommandHooks({[&] { ++saves; }, {}, {}, {}});
  form->SetDataSaved(false);

  ui_.ExpectMessage(question, MsgAnswer::Cancel);
  EXPECT_FALSE(form->FormCloseQuery());
  EXPECT_FALSE(form->QuitConfirmed());
  EXPECT_EQ(saves, 0);

  ui_.ExpectMessage(question, MsgAnswer::Yes);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_EQ(saves, 1);
}

TEST_F(MainWindowTest, LoginModeAsksBeforeQuittingAndKeepsTheLogo) {
  InstallOptions(/*login_required=*/true);
  auto form = Start();
  EXPECT_FALSE(form->LoggedIn());
  const UserMessage quit{"Are You Sure You Want to Quit This Exercise?", "** Exercise Finished? **", MsgIcon::Stop,
                         MsgButtons::YesNo};
  ui_.ExpectMessage(quit, MsgAnswer::No);
  EXPECT_FALSE(form->FormCloseQuery());
  ui_.ExpectMessage(quit, MsgAnswer::Yes);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(form->FormCloseQuery());  // confirmed once: no second question
}

TEST_F(MainWindowTest, ChangedOptionsAreOfferedToTheUserAndToAllUsers) {
  InstallOptions(false);
  auto form = Start();
  form->WorkingOptions().LabTableNumber = "T7";
  form->WorkingOptions().Administrator = true;
  ui_.ExpectMessage({"Save Updated Parameters in " + user_.folder() + "TRANSOPTS.INI?", "Save Option Changes?",
                     MsgIcon::Question, MsgButtons::YesNo},
                    MsgAnswer::Yes)
      .ExpectMessage({"Save Updated Parameters in " + program_.folder() + "TRANSOPTS.INI?",
                      "Use As Defaults for All Users?", MsgIcon::Question, MsgButtons::YesNo},
                     MsgAnswer::No);
  form->OptionsChanged();
  EXPECT_FALSE(form->OptionsPending());
  EXPECT_TRUE(form->AdminPending());  // asked again at quitting
  EXPECT_FALSE(Enabled(*form, "SaveUpdates1"));
  OptionsFile saved(kOptionsFileName, kProgramVersion);
  ASSERT_TRUE(saved.Read(user_.folder() + "TRANSOPTS.INI").ok);
  EXPECT_EQ(saved.options().LabTableNumber, "T7");

  // At quitting the defaults question comes again; a failed write turns the switch off.
  std::filesystem::remove_all(program_.path());
  ui_.ExpectMessage("Use As Defaults for All Users?", MsgAnswer::Yes).ExpectMessage("Options File Error!");
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_FALSE(form->AdminPending());
  EXPECT_FALSE(form->WorkingOptions().Administrator);
  EXPECT_FALSE(form->OptionsObject()->options().Administrator);
}

TEST_F(MainWindowTest, PreferencesWithoutAccessOnlyWarn) {
  InstallOptions(true);
  auto form = Start();
  ui_.ExpectMessage("USER OPTIONS!");
  form->Parameters1Click();
  EXPECT_TRUE(form->LoggedIn());  // the exercise starts afterwards in both outcomes
}

TEST_F(MainWindowTest, MissingBitmapsPaintNothing) {
  std::filesystem::remove(program_.path() / "KOVALOGO.BMP");
  std::filesystem::remove(program_.path() / "ZezorurOplash.bmp");
  InstallOptions(true);
  auto form = Start();
  EXPECT_TRUE(form->FaceBitmap().isNull());
  form->grab();  // paints without failing
}

TEST_F(MainWindowTest, AboutBoxShowsTitleAndVersion) {
  InstallOptions(true);
  auto form = Start();
  ui_.OnDialog([](QDialog& about) {
    EXPECT_EQ(about.windowTitle().toStdString(), "About This Exercise");
    EXPECT_EQ(about.findChild<QLabel*>("ProductName")->text().toStdString(), "Ombra");
    EXPECT_EQ(about.findChild<QLabel*>("Version")->text().toStdString(), "Version 1.100");
    return static_cast<int>(QDialog::Accepted);
  });
  form->AboutThisExercise1Click();
}

TEST_F(MainWindowTest, WebsitesOpenTheConfiguredPages) {
  InstallOptions(true);
  auto form = Start();
  form->GONGProject1Click();
  form->ProjectKOVA1Click();
  EXPECT_EQ(os_.web_pages, (std::vector<std::string>{"https://gong.nso.edu/", "https://www.kova.org/"}));
  EXPECT_FALSE(ui_.busy());
}

}  // namespace
}  // namespace ombra
