/*
 * Builds the modal three-tab options dialog over a caller's Options, which it edits in place. The
 * constructor copies the options into backup_, builds and wires the widgets, then FillControls
 * loads them. OnOk copies every control back, confirming a new password when one was typed, and
 * accepts. The Site, Mag Rgn and Image buttons change options_ at once, so reject, reached through
 * Cancel or Escape, restores backup_ to undo those changes as well. Double-clicks on the images
 * path and spreadsheet edits open browsers through eventFilter, and RunOptionsDialog runs the
 * dialog and reports whether it was accepted.
 */
#include "config/options_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/password_dialog.h"
#include "foundation/file_io.h"
#include "imagefiles/image_adjust_dialog.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

// The same counts as options.cpp's file slots; text typed past them is cut on OK, so each value
// still fits its slot.
constexpr std::size_t kShortName = 71;  // file names of the 72-byte slots
constexpr std::size_t kLongName = 255;  // folders, programs and addresses
constexpr std::size_t kLabTableChars = 4;
constexpr int kPasswordChars = 16;

// The widgets made by these helpers have no parent; each is reparented once its layout is
// installed on a widget, which then owns and deletes it.
QCheckBox* MakeCheck(const char* name, const char* caption, const char* hint) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  box->setToolTip(hint);
  return box;
}

// An empty hint leaves the tooltip unset.
QLineEdit* MakeEdit(const char* name, const char* hint = "") {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  if (*hint) edit->setToolTip(hint);
  edit->setMinimumWidth(300);
  return edit;
}

QPushButton* MakeButton(const char* name, const char* caption, const char* hint = "") {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  if (*hint) button->setToolTip(hint);
  return button;
}

// A label above its edit.
void AddLabelled(QVBoxLayout* layout, const char* label, QLineEdit* edit) {
  layout->addWidget(new QLabel(label));
  layout->addWidget(edit);
}

// The edit's text as a std::string cut to max_chars, e.g. a 300-character URL keeps its first 255.
std::string Text(const QLineEdit* edit, std::size_t max_chars) {
  return FromQString(edit->text()).substr(0, max_chars);
}

void SetText(QLineEdit* edit, const std::string& text) { edit->setText(ToQString(text)); }

// File and folder names are the file system's bytes, not text.
std::string PathText(const QLineEdit* edit, std::size_t max_chars) {
  return PathFromQString(edit->text()).substr(0, max_chars);
}

void SetPathText(QLineEdit* edit, const std::string& path) { edit->setText(PathToQString(path)); }

}  // namespace

// backup_ is copied before any change, so reject can restore the caller's options exactly.
OptionsDialog::OptionsDialog(Ui& ui, Options& options, OptionsDialogEnv env, QWidget* parent)
    : QDialog(parent), ui_(ui), options_(options), backup_(options), env_(std::move(env)) {
  setWindowTitle("Software Options");

  // "&General"
  demo_box_ = MakeCheck("demoBox", "Demonstration Mode", "In Demonstration Mode the login is not required.");
  test_box_ = MakeCheck("testBox", "Test Mode", "In Test Mode preferences are always enabled.");
  centroiding_box_ = MakeCheck("centroidingBox", "Centroiding", "Automatically compute spot image centroid.");
  print_in_color_box_ = MakeCheck("printInColorBox", "Print in Color", "Print the analysis displays in color.");
  monochrome_box_ = MakeCheck("monochromeBox", "Monochrome Display", "Show the analysis displays in grayscale.");
  mag_window_box_ =
      MakeCheck("magWindowBox", "Magnification Window", "Automatically open the Mag. Window when measuring.");
  read_out_window_box_ = MakeCheck("readOutWindowBox", "Read-Out Window",
                                   "Automatically open the cursor position read-out when measuring.");
  password_edit_ = MakeMaskedEdit("passwordEdit", '#', kPasswordChars);
  password_edit_->setToolTip("Alphanumeric, case sensitive, 16 characters max.");
  password_edit_->setMinimumWidth(160);
  lab_table_edit_ = MakeEdit("labTableEdit", "Alphanumeric, 4 characters max.");
  // setMaxLength stops typing after 4 characters; OnOk cuts to the same count again.
  lab_table_edit_->setMaxLength(static_cast<int>(kLabTableChars));
  lab_table_edit_->setMinimumWidth(60);
  lab_table_edit_->setMaximumWidth(60);
  admin_box_ = MakeCheck("adminBox", "\"Administrator\"",
                         "Ck if you are the administrator of this program in a multi-user environment.");
  auto* general = new QWidget;
  auto* general_layout = new QHBoxLayout(general);
  auto* switches = new QGroupBox("Options");
  auto* switch_layout = new QVBoxLayout(switches);
  for (QCheckBox* box : {demo_box_, test_box_, centroiding_box_, print_in_color_box_, monochrome_box_,
                         mag_window_box_, read_out_window_box_}) {
    switch_layout->addWidget(box);
  }
  switch_layout->addStretch(1);
  general_layout->addWidget(switches);
  auto* right = new QVBoxLayout;
  auto* entries = new QFormLayout;
  entries->addRow("Passwd:", password_edit_);
  entries->addRow("Lab Tbl #:", lab_table_edit_);
  right->addLayout(entries);
  auto* special = new QGroupBox("Special");
  (new QVBoxLayout(special))->addWidget(admin_box_);
  right->addWidget(special);
  right->addStretch(1);
  general_layout->addLayout(right);

  // "&Files"
  logo_edit_ = MakeEdit("logoEdit");
  title_edit_ = MakeEdit("titleEdit");
  images_path_edit_ = MakeEdit("imagesPathEdit", "Double-click to browse");
  dataset_parms_edit_ = MakeEdit("datasetParmsEdit");
  spreadsheet_edit_ = MakeEdit("spreadsheetEdit", "Leave blank to access system default processor for .CSV");
  log_file_edit_ = MakeEdit("logFileEdit");
  auto* files = new QWidget;
  auto* files_layout = new QVBoxLayout(files);
  auto* bitmaps = new QGroupBox(".BMP Files in Installation Folder");
  auto* bitmap_layout = new QFormLayout(bitmaps);
  bitmap_layout->addRow("KOVA Logo:", logo_edit_);
  bitmap_layout->addRow("Main Title:", title_edit_);
  files_layout->addWidget(bitmaps);
  AddLabelled(files_layout, "Path to Images Folder", images_path_edit_);
  AddLabelled(files_layout, "Dataset Parameters File (.CSV)", dataset_parms_edit_);
  AddLabelled(files_layout, "Spreadsheet Program (.EXE).", spreadsheet_edit_);
  AddLabelled(files_layout, "Log File (May Include Path)", log_file_edit_);
  files_layout->addStretch(1);
  // Double-clicks on these two edits reach eventFilter, which opens the browsers.
  images_path_edit_->installEventFilter(this);
  spreadsheet_edit_->installEventFilter(this);

  // "&Help Files"
  main_help_edit_ = MakeEdit("mainHelpEdit");
  meas_help_edit_ = MakeEdit("measHelpEdit");
  centroid_help_edit_ = MakeEdit("centroidHelpEdit");
  analysis_help_edit_ = MakeEdit("analysisHelpEdit");
  user_help_edit_ = MakeEdit("userHelpEdit");
  reminder_edit_ = MakeEdit("reminderEdit");
  gong_url_edit_ = MakeEdit("gongUrlEdit");
  kova_url_edit_ = MakeEdit("kovaUrlEdit");
  auto* help = new QWidget;
  auto* help_layout = new QVBoxLayout(help);
  auto* help_files = new QGroupBox("&Help Files in Installation Folder");
  auto* help_form = new QFormLayout(help_files);
  help_form->addRow("Main Help List:", main_help_edit_);
  help_form->addRow("Meas. Help List:", meas_help_edit_);
  help_form->addRow("Centr. Help List:", centroid_help_edit_);
  help_form->addRow("Anal. Help Lst:", analysis_help_edit_);
  help_form->addRow("User Help File:", user_help_edit_);
  help_form->addRow("Reminder File:", reminder_edit_);
  help_layout->addWidget(help_files);
  auto* urls = new QGroupBox("URLs");
  auto* url_layout = new QVBoxLayout(urls);
  AddLabelled(url_layout, "GONG Project URL", gong_url_edit_);
  AddLabelled(url_layout, "Project KOVA URL", kova_url_edit_);
  help_layout->addWidget(urls);
  help_layout->addStretch(1);

  // The ampersands in the tab captions give each tab an Alt-key shortcut.
  tabs_ = new QTabWidget;
  tabs_->setObjectName("optionsTabs");
  tabs_->addTab(general, "&General");
  tabs_->addTab(files, "&Files");
  tabs_->addTab(help, "&Help Files");
  tabs_->setCurrentIndex(0);

  site_button_ = MakeButton("siteButton", "&Site...", "Set Lat, Long, etc. of Observatory Site");
  mag_region_button_ = MakeButton("magRegionButton", "&Mag Rgn", "Set default magnification region.");
  image_button_ = MakeButton("imageButton", "&Image", "Set default image display parameters.");
  box_button_ = MakeButton("boxButton", "\"&Box\"", "Set regions for centroiding and sky measurement.");
  ok_button_ = MakeButton("okButton", "&OK");
  cancel_button_ = MakeButton("cancelButton", "&Cancel");
  // The box sizes are not edited here: they follow the planet.
  box_button_->setVisible(false);
  box_button_->setEnabled(false);
  // Enabled only when the environment supplies a mag-region callback; OnMagRegion checks for it
  // again before calling it.
  mag_region_button_->setEnabled(static_cast<bool>(env_.mag_region));
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {site_button_, mag_region_button_, image_button_, box_button_}) side->addWidget(button);
  side->addStretch(1);
  side->addWidget(ok_button_);
  side->addWidget(cancel_button_);
  auto* layout = new QHBoxLayout(this);
  // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(tabs_);
  layout->addLayout(side);

  connect(ok_button_, &QPushButton::clicked, this, &OptionsDialog::OnOk);
  // Cancel calls the overridden reject, which restores backup_ before closing.
  connect(cancel_button_, &QPushButton::clicked, this, &OptionsDialog::reject);
  connect(site_button_, &QPushButton::clicked, this, &OptionsDialog::OnSite);
  connect(mag_region_button_, &QPushButton::clicked, this, &OptionsDialog::OnMagRegion);
  connect(image_button_, &QPushButton::clicked, this, &OptionsDialog::OnImage);
  // Runs last, once every control exists.
  FillControls();
}

void OptionsDialog::FillControls() {
  const Options& o = options_;
  // Checked means no login is needed: the box shows the inverse of LoginRequired, and OnOk negates
  // it back.
  demo_box_->setChecked(!o.LoginRequired);
  test_box_->setChecked(o.TestMode);
  centroiding_box_->setChecked(o.Centroiding);
  print_in_color_box_->setChecked(o.PrintInColor);
  monochrome_box_->setChecked(o.MonochromeDisplay);
  mag_window_box_->setChecked(o.MagWindow);
  read_out_window_box_->setChecked(o.ReadOutWindow);
  admin_box_->setChecked(o.Administrator);
  // The stored code is decoded for display; OnOk compares the typed text with this same decoding
  // to detect a change.
  SetText(password_edit_, DecodePassword(o.PasswordCode, o.PasswordLength));
  SetText(lab_table_edit_, o.LabTableNumber);
  // File and folder fields use the path conversions, while the URLs and the lab table use the text
  // ones.
  SetPathText(logo_edit_, o.LogoFile);
  SetPathText(title_edit_, o.TitleFile);
  SetPathText(images_path_edit_, o.ImagePath);
  SetPathText(dataset_parms_edit_, o.DatasetParmsFile);
  SetPathText(spreadsheet_edit_, o.SpreadsheetProgram);
  SetPathText(log_file_edit_, o.LogFile);
  SetPathText(main_help_edit_, o.MainHelpList);
  SetPathText(meas_help_edit_, o.MeasHelpList);
  SetPathText(centroid_help_edit_, o.CentroidHelpList);
  SetPathText(analysis_help_edit_, o.AnalysisHelpList);
  SetPathText(user_help_edit_, o.UserHelpFile);
  SetPathText(reminder_edit_, o.ReminderFile);
  SetText(gong_url_edit_, o.GONGURL);
  SetText(kova_url_edit_, o.ProjectURL);
}

void OptionsDialog::OnOk() {
  Options& o = options_;
  o.LoginRequired = !demo_box_->isChecked();
  o.TestMode = test_box_->isChecked();
  o.Centroiding = centroiding_box_->isChecked();
  o.PrintInColor = print_in_color_box_->isChecked();
  o.MonochromeDisplay = monochrome_box_->isChecked();
  o.MagWindow = mag_window_box_->isChecked();
  o.ReadOutWindow = read_out_window_box_->isChecked();
  o.Administrator = admin_box_->isChecked();
  // Nine file names, each limited to 71 characters to match its 72-byte slot in the file.
  for (auto [edit, field] : {std::pair{logo_edit_, &o.LogoFile}, std::pair{title_edit_, &o.TitleFile},
                             std::pair{main_help_edit_, &o.MainHelpList}, std::pair{meas_help_edit_, &o.MeasHelpList},
                             std::pair{centroid_help_edit_, &o.CentroidHelpList},
                             std::pair{analysis_help_edit_, &o.AnalysisHelpList},
                             std::pair{user_help_edit_, &o.UserHelpFile}, std::pair{reminder_edit_, &o.ReminderFile},
                             std::pair{dataset_parms_edit_, &o.DatasetParmsFile}}) {
    *field = PathText(edit, kShortName);
  }
  // Folder, program and log paths, limited to 255 characters for their 256-byte slots.
  for (auto [edit, field] : {std::pair{images_path_edit_, &o.ImagePath},
                             std::pair{spreadsheet_edit_, &o.SpreadsheetProgram},
                             std::pair{log_file_edit_, &o.LogFile}}) {
    *field = PathText(edit, kLongName);
  }
  // URLs are text, not file-system bytes, so they go through Text rather than PathText.
  o.GONGURL = Text(gong_url_edit_, kLongName);
  o.ProjectURL = Text(kova_url_edit_, kLongName);
  o.LabTableNumber = Text(lab_table_edit_, kLabTableChars);
  const std::string typed = FromQString(password_edit_->text());
  // A password equal to the stored one asks nothing; a different one, including an emptied edit
  // when a password is stored, must be confirmed. The dialog is accepted either way, even when the
  // change is not confirmed.
  if (typed != DecodePassword(o.PasswordCode, o.PasswordLength)) ChangePassword(typed);
  accept();
}

void OptionsDialog::ChangePassword(const std::string& typed) {
  // Runs the confirmation modally; only a confirmed entry re-encodes the code and length, and the
  // change stays in memory until the options file is saved.
  PasswordConfirmDialog confirm(typed, this);
  ui_.RunModal(confirm);
  if (confirm.Confirmed()) {
    options_.PasswordLength = EncodePassword(typed, options_.PasswordCode);
    ui_.ShowMessage({"Password Change is Confirmed.\r\n\r\nYou Must Save " + options_.OptionsFileName +
                         " To Complete the Change.",
                     "Password Confirmed", MsgIcon::Information, MsgButtons::Ok});
  } else {
    ui_.ShowMessage({"Password Change Not Confirmed!\r\n\r\nCurrent Password Will Be Retained.",
                     "Password Not Changed!", MsgIcon::Stop, MsgButtons::Ok});
  }
}

void OptionsDialog::reject() {
  // Restores every field, including a confirmed password and the changes the Site, Mag Rgn and
  // Image buttons already wrote into options_.
  options_ = backup_;
  QDialog::reject();
}

void OptionsDialog::OnSite() {
  // The site is edited as a decoded copy and written back as bytes only when that dialog is
  // accepted; a cancelled site dialog leaves DefaultSite untouched.
  SiteRecord site = SiteFromBytes(options_.DefaultSite);
  SiteDialog dialog(ui_, site, env_.site_list, this);
  if (ui_.RunModal(dialog) == QDialog::Accepted) options_.DefaultSite = SiteToBytes(site);
}

void OptionsDialog::OnMagRegion() {
  if (!env_.mag_region) return;
  // A callback result of nullopt keeps the current size.
  if (const std::optional<std::uint8_t> size = env_.mag_region(options_.MagRegionSize)) options_.MagRegionSize = *size;
}

void OptionsDialog::OnImage() {
  // "Default Settings" there returns to the defaults as they were when this dialog opened.
  DisplayParams defaults_at_open = backup_.DisplayDefaults;
  ImageAdjustDialog dialog(options_.DisplayDefaults, defaults_at_open, /*live=*/false, ui_.Screen(), {}, this);
  dialog.setWindowTitle("Set Image Display Parameters");
  ui_.RunModal(dialog);
}

void OptionsDialog::OnBrowseImagesFolder() {
  const std::string text = FromQString(images_path_edit_->text());
  // An empty edit starts the browser at the installation's IMAGES folder; otherwise it starts at
  // the typed path.
  const std::string start = text.empty() ? options_.ProgramFolder + "IMAGES/" : text;
  if (const std::optional<std::string> folder = ui_.GetFolder("Path to Images Folder", start)) {
    // A trailing slash is added, as the default images path has one; only the edit changes here,
    // and options_ takes the value on OK.
    images_path_edit_->setText(PathToQString(WithTrailingSlash(*folder)));
  }
}

void OptionsDialog::OnBrowseSpreadsheet() {
  FileDialogRequest request;
  request.title = "Locate Spreadsheet Program";
  request.filter = "Program Files|*";
  // The browser opens in /usr/bin/ and lists every file; a cancelled browse leaves the edit as it
  // was.
  request.folder = "/usr/bin/";
  if (const std::optional<std::string> program = ui_.GetOpenFileName(request)) {
    spreadsheet_edit_->setText(PathToQString(*program));
  }
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only double-clicks are handled; the event is then passed on to QDialog's filter rather than
  // consumed here.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == images_path_edit_) OnBrowseImagesFolder();
    if (watched == spreadsheet_edit_) OnBrowseSpreadsheet();
  }
  return QDialog::eventFilter(watched, event);
}

bool RunOptionsDialog(Ui& ui, Options* options, const OptionsDialogEnv& env, QWidget* parent) {
  // With no options there is nothing to edit, so a warning is shown and false is returned.
  if (options == nullptr) {
    ui.ShowMessage({"No Options Assigned!", "Cannot Modify Options!", MsgIcon::Warning, MsgButtons::Ok});
    return false;
  }
  OptionsDialog dialog(ui, *options, env, parent);
  // True only when OK closed the dialog; the caller's options were then changed in place, and
  // after Cancel they are as they were before.
  return ui.RunModal(dialog) == QDialog::Accepted;
}

}  // namespace ombra
