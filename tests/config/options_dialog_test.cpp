// The password dialogs, the options dialog with its sub-dialogs, and the
// site dialog with the station file's list, driven through their controls
// and a scripted user.

#include "config/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "config/password_dialog.h"
#include "config/site_dialog.h"
#include "config/station_file.h"
#include "foundation/file_io.h"
#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::FindChild;

// A dialog step: type into the named edits, then press the named button.
std::function<int(QDialog&)> Type(std::vector<std::pair<const char*, std::string>> fields, const char* button) {
  // The step copies the field list and button name, so it outlives the call that built it. It
  // returns dialog.result() as read right after the click; that value is the step's answer for the
  // dialog.
  return [fields, button](QDialog& dialog) {
    for (const auto& [name, text] : fields) FindChild<QLineEdit>(dialog, name)->setText(QString::fromStdString(text));
    FindChild<QPushButton>(dialog, button)->click();
    return dialog.result();
  };
}

// Types the text into passwordEdit, then presses okButton. An empty field list, as in the cancel
// case below, only presses the named button.
std::function<int(QDialog&)> Password(const std::string& text) { return Type({{"passwordEdit", text}}, "okButton"); }

// Three wrong entries in a row end in the "Too Many Invalid Passwords!" stop message and a false
// result. The comparison is exact: "wren" and "WREN " both fail against "WREN".
TEST(PasswordDialog, ThreeTriesExactComparison) {
  const UserMessage denied{"Too Many Invalid Passwords!", "Options Access Denied!", MsgIcon::Stop, MsgButtons::Ok};
  {
    ScriptedUi ui;
    // The steps are queued in the order the three password prompts and the final denial message
    // are expected to appear.
    ui.OnDialog(Password("wren")).OnDialog(Password("WREN ")).OnDialog(Password("x")).ExpectMessage(denied,
                                                                                                    MsgAnswer::Ok);
    EXPECT_FALSE(AskPassword(ui, "WREN", nullptr));
  }
  {
    ScriptedUi ui;
    // Each try starts with an empty entry.
    ui.OnDialog(Password("a")).OnDialog([](QDialog& d) {
      EXPECT_TRUE(FindChild<QLineEdit>(d, "passwordEdit")->text().isEmpty());
      return Password("b")(d);
    });
    ui.OnDialog(Password("WREN"));
    EXPECT_TRUE(AskPassword(ui, "WREN", nullptr));
  }
  {
    ScriptedUi ui;
    // Cancel on the first prompt ends with false, and no denial message is queued for this case.
    ui.OnDialog(Type({}, "cancelButton"));
    EXPECT_FALSE(AskPassword(ui, "WREN", nullptr));
  }
  {
    ScriptedUi ui;
    ui.OnDialog(Password(""));
    EXPECT_TRUE(AskPassword(ui, "", nullptr));  // an empty password takes an empty entry
  }
  PasswordDialog dialog(*std::make_unique<ScriptedUi>(), "x");
  // The password prompt masks entry with '*' and holds at most 16 characters, the same limit as
  // the options dialog's password field.
  QLineEdit* edit = FindChild<QLineEdit>(dialog, "passwordEdit");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
  EXPECT_EQ(edit->maxLength(), 16);
}

// The fixture supplies an OptionsFile with defaults set in two temporary folders, plus the
// environment the options dialog uses for reports, the station file and the site list.
class OptionsDialogTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so program_, user_, ui_ and search_ exist before env_
  // captures them. The station file is "TranSites.dat", looked for under the user and program
  // folders. The list runner forwards through this to run_list_, so later reassignments by a test
  // take effect.
  OptionsDialogTest()
      : file_("TRANSOPTS.INI", "1.100"),
        env_{SiteListEnv{ReportEnv{ui_, search_, [this] { return user_.folder(); }, [] { return PrintHeading{}; }},
                         StationPlace{"TranSites.dat", user_.folder(), program_.folder()},
                         [this](SiteListWindow& list) { run_list_(list); }},
             {}} {
    // The folders are set before SetDefaults runs. The tests below expect the defaults to include
    // the password "WREN" and the file names listed in ControlsLabelsAndHints.
    file_.options().ProgramFolder = program_.folder();
    file_.options().UserFolder = user_.folder();
    file_.SetDefaults([] { return std::string(); });
  }
  Options& options() { return file_.options(); }
  // Runs the options dialog with `act` as the user; true on OK.
  bool Run(std::function<int(QDialog&)> act) {
    ui_.OnDialog(std::move(act));
    return RunOptionsDialog(ui_, &options(), env_, nullptr);
  }

  test::TempDir program_;
  test::TempDir user_;
  ScriptedUi ui_;
  SearchTextDialog search_;
  OptionsFile file_;
  OptionsDialogEnv env_;
  // The default fails any test that opens the site list without scripting it first.
  std::function<void(SiteListWindow&)> run_list_ = [](SiteListWindow&) { ADD_FAILURE() << "list not expected"; };
};

// Builds the dialog without running it, so only its initial state is checked. LabTableNumber "12"
// and TestMode true must show up in labTableEdit and testBox.
TEST_F(OptionsDialogTest, ControlsLabelsAndHints) {
  options().LabTableNumber = "12";
  options().TestMode = true;
  OptionsDialog dialog(ui_, options(), env_);
  EXPECT_EQ(dialog.windowTitle(), "Software Options");
  auto* tabs = FindChild<QTabWidget>(dialog, "optionsTabs");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "&General");
  EXPECT_EQ(tabs->tabText(1), "&Files");
  EXPECT_EQ(tabs->tabText(2), "&Help Files");
  EXPECT_EQ(tabs->currentIndex(), 0);
  struct Check {
    const char* name;
    const char* caption;
    const char* hint;
    bool checked;
  };
  // demoBox is the inverse of LoginRequired: it starts unchecked here, and checking it gives
  // LoginRequired false in the OK test.
  for (const Check& c :
       {Check{"demoBox", "Demonstration Mode", "In Demonstration Mode the login is not required.", false},
        Check{"testBox", "Test Mode", "In Test Mode preferences are always enabled.", true},
        Check{"centroidingBox", "Centroiding", "Automatically compute spot image centroid.", true},
        Check{"printInColorBox", "Print in Color", "Print the analysis displays in color.", false},
        Check{"monochromeBox", "Monochrome Display", "Show the analysis displays in grayscale.", false},
        Check{"magWindowBox", "Magnification Window", "Automatically open the Mag. Window when measuring.", true},
        Check{"readOutWindowBox", "Read-Out Window", "Automatically open the cursor position read-out when measuring.",
              true},
        Check{"adminBox", "\"Administrator\"",
              "Ck if you are the administrator of this program in a multi-user environment.", false}}) {
    auto* box = FindChild<QCheckBox>(dialog, c.name);
    EXPECT_EQ(box->text().toStdString(), c.caption);
    EXPECT_EQ(box->toolTip().toStdString(), c.hint) << c.name;
    EXPECT_EQ(box->isChecked(), c.checked) << c.name;
  }
  struct Edit {
    const char* name;
    std::string text;
    const char* hint;
  };
  // The password edit shows the decoded password as plain text. The image path and both URLs are
  // compared against the options rather than against fixed text.
  for (const Edit& e : {Edit{"passwordEdit", "WREN", "Alphanumeric, case sensitive, 16 characters max."},
                        Edit{"labTableEdit", "12", "Alphanumeric, 4 characters max."},
                        Edit{"logoEdit", "KOVALOGO.BMP", ""}, Edit{"titleEdit", "ZezorurOplash.bmp", ""},
                        Edit{"imagesPathEdit", options().ImagePath, "Double-click to browse"},
                        Edit{"datasetParmsEdit", "Datasets.csv", ""},
                        Edit{"spreadsheetEdit", "", "Leave blank to access system default processor for .CSV"},
                        Edit{"logFileEdit", "KOVALOG.LOG", ""}, Edit{"mainHelpEdit", "TranMnHlp.LST", ""},
                        Edit{"measHelpEdit", "TranMeasHlp.LST", ""}, Edit{"centroidHelpEdit", "TranCntrHlp.LST", ""},
                        Edit{"analysisHelpEdit", "TranAnlHlp.LST", ""}, Edit{"userHelpEdit", "", ""},
                        Edit{"reminderEdit", "TranRmndr.txt", ""}, Edit{"gongUrlEdit", options().GONGURL, ""},
                        Edit{"kovaUrlEdit", options().ProjectURL, ""}}) {
    auto* edit = FindChild<QLineEdit>(dialog, e.name);
    EXPECT_EQ(edit->text().toStdString(), e.text) << e.name;
    EXPECT_EQ(edit->toolTip().toStdString(), e.hint) << e.name;
  }
  auto* password = FindChild<QLineEdit>(dialog, "passwordEdit");
  // The options dialog masks the password with '#', unlike the '*' of the password prompt.
  EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), '#');
  EXPECT_EQ(password->maxLength(), 16);
  EXPECT_EQ(FindChild<QLineEdit>(dialog, "labTableEdit")->maxLength(), 4);
  struct Button {
    const char* name;
    const char* caption;
    const char* hint;
  };
  for (const Button& b : {Button{"siteButton", "&Site...", "Set Lat, Long, etc. of Observatory Site"},
                          Button{"magRegionButton", "&Mag Rgn", "Set default magnification region."},
                          Button{"imageButton", "&Image", "Set default image display parameters."},
                          Button{"boxButton", "\"&Box\"", "Set regions for centroiding and sky measurement."},
                          Button{"okButton", "&OK", ""}, Button{"cancelButton", "&Cancel", ""}}) {
    auto* button = FindChild<QPushButton>(dialog, b.name);
    EXPECT_EQ(button->text().toStdString(), b.caption);
    EXPECT_EQ(button->toolTip().toStdString(), b.hint) << b.name;
  }
  // The box button exists with its caption and hint, but it is hidden and disabled.
  EXPECT_TRUE(FindChild<QPushButton>(dialog, "boxButton")->isHidden());
  EXPECT_FALSE(FindChild<QPushButton>(dialog, "boxButton")->isEnabled());
  EXPECT_FALSE(FindChild<QPushButton>(dialog, "magRegionButton")->isEnabled());  // no region dialog given
  // Labels are checked only for presence, not for their order or which control they sit beside.
  std::vector<std::string> labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
  for (const char* label : {"Passwd:", "Lab Tbl #:", "KOVA Logo:", "Main Title:", "Path to Images Folder",
                            "Dataset Parameters File (.CSV)", "Spreadsheet Program (.EXE).",
                            "Log File (May Include Path)", "Main Help List:", "Meas. Help List:", "Centr. Help List:",
                            "Anal. Help Lst:", "User Help File:", "Reminder File:", "GONG Project URL",
                            "Project KOVA URL"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
  }
  std::vector<std::string> groups;
  for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups.push_back(group->title().toStdString());
  // The titles are sorted so the check does not depend on the order in which findChildren returns
  // the groups.
  std::sort(groups.begin(), groups.end());
  EXPECT_EQ(groups, (std::vector<std::string>{"&Help Files in Installation Folder", ".BMP Files in Installation Folder",
                                              "Options", "Special", "URLs"}));
}

// OK copies every control back into the options, cutting overlong text. 80 'L' characters become
// 71 in LogoFile, and 300 'g' characters become 255 in GONGURL.
TEST_F(OptionsDialogTest, OkTakesEveryControlBack) {
  ASSERT_TRUE(Run([](QDialog& d) {
    FindChild<QCheckBox>(d, "demoBox")->setChecked(true);
    FindChild<QCheckBox>(d, "adminBox")->setChecked(true);
    FindChild<QCheckBox>(d, "centroidingBox")->setChecked(false);
    FindChild<QLineEdit>(d, "logoEdit")->setText(QString(80, 'L'));
    FindChild<QLineEdit>(d, "gongUrlEdit")->setText(QString(300, 'g'));
    FindChild<QLineEdit>(d, "logFileEdit")->setText("/var/log/LAB.LOG");
    FindChild<QPushButton>(d, "okButton")->click();
    return d.result();
  }));
  EXPECT_FALSE(options().LoginRequired);
  EXPECT_TRUE(options().Administrator);
  EXPECT_FALSE(options().Centroiding);
  EXPECT_EQ(options().LogoFile, std::string(71, 'L'));
  EXPECT_EQ(options().GONGURL, std::string(255, 'g'));
  EXPECT_EQ(options().LogFile, "/var/log/LAB.LOG");
  // The password edit still held the shown text, so no confirmation step is queued and the stored
  // code still decodes to "WREN".
  EXPECT_EQ(DecodePassword(options().PasswordCode, options().PasswordLength), "WREN");  // unchanged: nothing asked
}

// A changed password opens "Confirm Password Change". Only the same text confirmed with OK
// replaces the code and length; a mismatch or Cancel keeps the old ones. The dialog still returns
// true, and the other edits are taken either way.
TEST_F(OptionsDialogTest, PasswordChangeConfirmedOrNot) {
  const UserMessage confirmed{"Password Change is Confirmed.\r\n\r\nYou Must Save TRANSOPTS.INI To Complete the Change.",
                              "Password Confirmed", MsgIcon::Information, MsgButtons::Ok};
  const UserMessage not_confirmed{"Password Change Not Confirmed!\r\n\r\nCurrent Password Will Be Retained.",
                                  "Password Not Changed!", MsgIcon::Stop, MsgButtons::Ok};
  struct Case {
    std::string typed;
    std::function<int(QDialog&)> confirm;
    bool changed;
  };
  // The cases share one Options, so each one compares against the password the previous case left.
  // "wren" differs from "NewPass12", "NewPass1" fails to confirm "NewPass12", and an empty
  // password is accepted.
  for (const Case& c : {Case{"NewPass12", Password("NewPass12"), true}, Case{"wren", Password("wren"), true},
                        Case{"NewPass12", Password("NewPass1"), false},
                        Case{"NewPass12", Type({{"passwordEdit", "NewPass12"}}, "cancelButton"), false},
                        Case{"", Password(""), true}}) {
    // The old code and length are saved so the unconfirmed cases can prove nothing changed.
    const PasswordCodeBytes old_code = options().PasswordCode;
    const std::uint8_t old_length = options().PasswordLength;
    ui_.OnDialog([&](QDialog& d) {
      FindChild<QLineEdit>(d, "passwordEdit")->setText(QString::fromStdString(c.typed));
      FindChild<QLineEdit>(d, "labTableEdit")->setText("T9");
      FindChild<QPushButton>(d, "okButton")->click();
      return d.result();
    });
    ui_.OnDialog([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Confirm Password Change");
      return c.confirm(d);
    });
    // The message after the confirmation step depends on the outcome: Information when the change
    // is confirmed, Stop when it is not.
    ui_.ExpectMessage(c.changed ? confirmed : not_confirmed, MsgAnswer::Ok);
    ASSERT_TRUE(RunOptionsDialog(ui_, &options(), env_, nullptr)) << c.typed;
    EXPECT_EQ(options().LabTableNumber, "T9");  // the other changes are taken in either case
    if (c.changed) {
      EXPECT_EQ(DecodePassword(options().PasswordCode, options().PasswordLength), c.typed);
      // The stored length is the typed length, so the empty password is stored with length zero.
      EXPECT_EQ(options().PasswordLength, c.typed.size());
    } else {
      EXPECT_EQ(options().PasswordCode, old_code);
      EXPECT_EQ(options().PasswordLength, old_length);
    }
  }
  // The empty password set last is the one asked for now.
  ui_.OnDialog(Password(""));
  // The last case left an empty password, so an empty entry now passes the prompt.
  EXPECT_TRUE(AskPassword(ui_, DecodePassword(options().PasswordCode, options().PasswordLength), nullptr));
}

// The mag region, site and image sub-dialogs each write into the options while the main dialog is
// open, as the checks inside the step show. Cancel restores both the Options value and the
// serialized file text.
TEST_F(OptionsDialogTest, CancelUndoesTheSubDialogsToo) {
  SiteRecord site;
  site.ObsName = "Learmonth";
  site.LongDegText = "114";
  options().DefaultSite = SiteToBytes(site);
  options().DefaultSite[20] = 0x7F;  // bytes beyond the text stay as they were
  // Both the value and the serialized text are kept, so the final checks cover the fields and the
  // file output, including byte 20 of DefaultSite.
  const Options before = options();
  const std::string file_before = file_.Serialize();
  // The callback receives the current size, 24 here, and its answer of 40 is stored at once in
  // MagRegionSize.
  env_.mag_region = [](std::uint8_t size) {
    EXPECT_EQ(size, 24);
    return std::optional<std::uint8_t>(40);
  };
  // The clicks inside this step open the site dialog and then the image dialog, which take the
  // next two queued steps in that order.
  ui_.OnDialog([&](QDialog& d) {
    FindChild<QCheckBox>(d, "testBox")->setChecked(true);
    FindChild<QPushButton>(d, "magRegionButton")->click();
    EXPECT_EQ(options().MagRegionSize, 40);
    FindChild<QPushButton>(d, "siteButton")->click();
    EXPECT_EQ(SiteFromBytes(options().DefaultSite).ObsName, "Udaipur");
    FindChild<QPushButton>(d, "imageButton")->click();
    EXPECT_EQ(options().DisplayDefaults.Brightness, 25);
    FindChild<QPushButton>(d, "cancelButton")->click();
    return d.result();
  });
  ui_.OnDialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Observatory (Site) Information");
    // The site dialog opens filled from DefaultSite, so the longitude degrees read "114".
    EXPECT_EQ(FindChild<QLineEdit>(d, "longitudeDegreesEdit")->text(), "114");
    return Type({{"observatoryNameEdit", "Udaipur"}}, "okButton")(d);
  });
  ui_.OnDialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Set Image Display Parameters");
    // A scroll bar value of 50 is stored as DisplayDefaults.Brightness 25, as checked inside the
    // main step.
    FindChild<QScrollBar>(d, "brightnessScrollBar")->setValue(50);
    FindChild<QPushButton>(d, "okButton")->click();
    return d.result();
  });
  EXPECT_FALSE(RunOptionsDialog(ui_, &options(), env_, nullptr));
  EXPECT_EQ(options(), before);
  EXPECT_EQ(file_.Serialize(), file_before);
}

// A double-click on imagesPathEdit asks for a folder and stores it with a trailing slash, so
// "/data/transits" becomes "/data/transits/". A cancelled choice leaves the text as it was. A
// double-click on spreadsheetEdit asks for a file and stores the path unchanged.
TEST_F(OptionsDialogTest, ChoosersOnDoubleClick) {
  OptionsDialog dialog(ui_, options(), env_);
  // The double-click is sent straight to the edit with sendEvent, so no window needs to be shown.
  auto double_click = [](QWidget* w) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  };
  auto* images = FindChild<QLineEdit>(dialog, "imagesPathEdit");
  images->clear();
  ui_.ChooseFolder("/data/transits");
  double_click(images);
  EXPECT_EQ(images->text(), "/data/transits/");
  ui_.ChooseFolder(std::nullopt);
  double_click(images);
  EXPECT_EQ(images->text(), "/data/transits/");
  auto* spreadsheet = FindChild<QLineEdit>(dialog, "spreadsheetEdit");
  ui_.OpenFile("/usr/bin/gnumeric");
  double_click(spreadsheet);
  EXPECT_EQ(spreadsheet->text(), "/usr/bin/gnumeric");
  // The folder choices are not counted among the file requests; only the spreadsheet's open-file
  // request is.
  ASSERT_EQ(ui_.file_requests().size(), 1u);
  EXPECT_EQ(ui_.file_requests()[0].title, "Locate Spreadsheet Program");
}

// A null options pointer gives the warning and false; no dialog step is queued because none opens.
TEST_F(OptionsDialogTest, NoOptionsNoDialog) {
  ui_.ExpectMessage({"No Options Assigned!", "Cannot Modify Options!", MsgIcon::Warning, MsgButtons::Ok},
                    MsgAnswer::Ok);
  EXPECT_FALSE(RunOptionsDialog(ui_, nullptr, env_, nullptr));
}

// The site dialog on its own, with the station file in the installation.
class SiteDialogTest : public OptionsDialogTest {
 protected:
  // The installed station file gets two records, and its bytes are kept to show that later saves
  // and deletes never change it.
  SiteDialogTest() {
    StationList installed;
    for (const char* name : {"alpha", "Learmonth"}) installed.Insert(Named(name));
    EXPECT_FALSE(WriteStationFile(installed_path_, installed).has_value());
    installed_bytes_ = test::ReadFileBytes(installed_path_);
  }
  // Builds a record that differs from the others only by its name.
  static SiteRecord Named(const std::string& name) {
    SiteRecord s;
    s.ObsName = name;
    s.LongDegText = "10";
    s.North = true;
    s.ScopeID = '1';
    return s;
  }
  // Reads the user folder's copy. The expected lists below are in byte order, with capitals before
  // "alpha".
  std::vector<std::string> UserFileNames() const {
    std::vector<std::string> names;
    const StationFileRead read = ReadStationFile(user_path_);
    for (const SiteRecord& s : read.list.records()) names.push_back(s.ObsName);
    return names;
  }
  // Selection is made through linesList's current row, which the edit and delete actions act on.
  static void Select(SiteListWindow& list, int row) {
    auto* lines = FindChild<QListWidget>(list, "linesList");
    lines->setCurrentRow(row);
  }

  std::string installed_path_ = program_.folder() + "TranSites.dat";
  std::string user_path_ = user_.folder() + "TranSites.dat";
  std::string installed_bytes_;
  SiteRecord site_ = Named("Udaipur");
  // This question comes before every save attempt.
  const UserMessage write_question_{"Write Current Site Data to File?", "Confirm", MsgIcon::Question, MsgButtons::YesNo};
};

// The save runs the OK step first, taking latitude 24 into site_. On Yes it adds the record to the
// list read from the installed file and writes the result into the user folder.
TEST_F(SiteDialogTest, SavedIntoTheUserFolderThenFound) {
  SiteDialog dialog(ui_, site_, env_.site_list);
  FindChild<QLineEdit>(dialog, "latitudeDegreesEdit")->setText("24");
  ui_.ExpectMessage(write_question_, MsgAnswer::Yes);
  dialog.OnSaveSiteData();
  EXPECT_EQ(site_.Latitude, 24.0f);  // the OK step ran first
  EXPECT_EQ(UserFileNames(), (std::vector<std::string>{"Learmonth", "Udaipur", "alpha"}));
  EXPECT_EQ(test::ReadFileBytes(installed_path_), installed_bytes_);

  // "No" at the question saves nothing.
  ui_.ExpectMessage(write_question_, MsgAnswer::No);
  // No at the question writes nothing; the loop's first check still finds the same three names.
  dialog.OnSaveSiteData();

  // The same name again: Yes replaces, No adds a second, Cancel saves nothing.
  for (const auto& [answer, names] :
       {std::pair{MsgAnswer::Cancel, std::vector<std::string>{"Learmonth", "Udaipur", "alpha"}},
        std::pair{MsgAnswer::Yes, std::vector<std::string>{"Learmonth", "Udaipur", "alpha"}},
        std::pair{MsgAnswer::No, std::vector<std::string>{"Learmonth", "Udaipur", "Udaipur", "alpha"}}}) {
    // Altitude 580 is set only for the Yes case. The check after the loop finds it in the second
    // record, so the replaced record sorts ahead of the one that No added.
    FindChild<QLineEdit>(dialog, "altitudeEdit")->setText(answer == MsgAnswer::Yes ? "580" : "1");
    ui_.ExpectMessage(write_question_, MsgAnswer::Yes);
    ui_.ExpectMessage({"A Record for \"Udaipur\" Already Exists.\r\n\r\nReplace It?", "Duplicate Record Found",
                       MsgIcon::Question, MsgButtons::YesNoCancel},
                      answer);
    dialog.OnSaveSiteData();
    EXPECT_EQ(UserFileNames(), names);
  }
  EXPECT_EQ(ReadStationFile(user_path_).list.records()[1].Altitude, 580.0f);

  // Found again from the user's copy: the chosen line fills the fields, not the record.
  run_list_ = [](SiteListWindow& list) {
    EXPECT_EQ(list.Caption(), "Select a Site");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Learmonth", "Udaipur", "Udaipur", "alpha"}));
    Select(list, 0);
    list.OnEditSelectedLine();
  };
  dialog.OnFindSite();
  EXPECT_EQ(FindChild<QLineEdit>(dialog, "observatoryNameEdit")->text(), "Learmonth");
  EXPECT_EQ(site_.ObsName, "Udaipur");
  FindChild<QPushButton>(dialog, "okButton")->click();
  EXPECT_EQ(site_.ObsName, "Learmonth");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// 180° plus 01 seconds goes past the longitude range. OK shows "Value Out of Range!", beeps once
// and leaves the dialog unaccepted.
TEST_F(SiteDialogTest, RefusedFieldsKeepTheDialogOpen) {
  SiteDialog dialog(ui_, site_, env_.site_list);
  FindChild<QLineEdit>(dialog, "longitudeDegreesEdit")->setText("180");
  FindChild<QLineEdit>(dialog, "longitudeSecondsEdit")->setText("01");
  ui_.ExpectMessage("Value Out of Range!");
  FindChild<QPushButton>(dialog, "okButton")->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ui_.beeps(), 1);
  // Refused at the question's OK step: nothing saved.
  ui_.ExpectMessage(write_question_, MsgAnswer::Yes).ExpectMessage("Value Out of Range!");
  dialog.OnSaveSiteData();
  EXPECT_FALSE(FileExists(user_path_));
}

// Edit and delete both need a selected row, and delete asks first. Yes removes row 1, "alpha", and
// the list is written to the user folder at once.
TEST_F(SiteDialogTest, ListSelectionAndDelete) {
  SiteDialog dialog(ui_, site_, env_.site_list);
  run_list_ = [this](SiteListWindow& list) {
    ui_.ExpectMessage({"Select a Record to Access!", "No Selection!", MsgIcon::Warning, MsgButtons::Ok},
                      MsgAnswer::Ok);
    list.OnEditSelectedLine();
    ui_.ExpectMessage({"Select a Record to Delete!", "No Selection!", MsgIcon::Warning, MsgButtons::Ok},
                      MsgAnswer::Ok);
    list.OnDeleteSelectedLine();
    Select(list, 1);
    const UserMessage question{"Delete Record for Site \"alpha\"?", "Are You Sure?", MsgIcon::Question,
                               MsgButtons::YesNo};
    ui_.ExpectMessage(question, MsgAnswer::No);
    list.OnDeleteSelectedLine();
    EXPECT_EQ(list.Lines().size(), 2u);
    ui_.ExpectMessage(question, MsgAnswer::Yes);
    list.OnDeleteSelectedLine();
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"Learmonth"});
  };
  // OnFindSite runs run_list_ through env_, so the checks inside it happen during this call.
  dialog.OnFindSite();
  // Saved at once, into the user's folder.
  EXPECT_EQ(UserFileNames(), std::vector<std::string>{"Learmonth"});
  EXPECT_EQ(test::ReadFileBytes(installed_path_), installed_bytes_);
}

TEST_F(SiteDialogTest, FailedDeleteKeepsTheRecord) {
  // The user folder is gone: the save fails.
  env_.site_list.place.user_folder = user_.folder() + "missing/";
  // With the user folder missing, the write after the delete fails. The error message is shown,
  // and both the visible lines and Stations keep both records.
  SiteDialog dialog(ui_, site_, env_.site_list);
  run_list_ = [this](SiteListWindow& list) {
    Select(list, 0);
    // These two messages are matched by their text only.
    ui_.ExpectMessage("Are You Sure?", MsgAnswer::Yes).ExpectMessage("Station File Error");
    list.OnDeleteSelectedLine();
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Learmonth", "alpha"}));
    EXPECT_EQ(list.Stations().size(), 2u);
  };
  dialog.OnFindSite();
  EXPECT_EQ(test::ReadFileBytes(installed_path_), installed_bytes_);
}

TEST_F(SiteDialogTest, UnreadableStationFileKeepsTheListClosed) {
  // A directory in place of the station file makes it unreadable, so OnFindSite reports "Station
  // File Error" and does not open the list.
  std::filesystem::remove(installed_path_);
  std::filesystem::create_directory(installed_path_);
  SiteDialog dialog(ui_, site_, env_.site_list);
  ui_.ExpectMessage("Station File Error");
  dialog.OnFindSite();  // run_list_ fails the test if the list opens
}

}  // namespace
}  // namespace ombra
