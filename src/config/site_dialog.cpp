/*
 * Builds and runs the site editing dialog over a SiteRecord that it edits by reference. The fields
 * are filled from the record through EntryFromSite and read back as a SiteEntry. StoreFields hands
 * that entry to StoreSiteEntry, which either writes the record or returns the message to show. The
 * File menu opens a SiteListWindow over the station file. Find Site copies a chosen record into
 * the fields only. Save Site Data first stores the fields, then inserts or replaces the record in
 * the list and writes the file. RunWindowModally gives a plain window a modal run.
 */
#include "config/site_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt_text.h"

namespace ombra {
namespace {

// The maximum length stops typing past it, and the width is fixed in pixels.
QLineEdit* MakeEdit(const char* name, std::size_t max_length, int width) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(static_cast<int>(max_length));
  edit->setFixedWidth(width);
  return edit;
}

QRadioButton* MakeRadio(const char* name, const char* caption) {
  auto* button = new QRadioButton(caption);
  button->setObjectName(name);
  return button;
}

// Degrees, minutes and seconds in a row with the two hemispheres beside them.
QGroupBox* AngleGroup(const char* title, std::array<QLineEdit*, 3> edits, QRadioButton* first, QRadioButton* second) {
  auto* box = new QGroupBox(title);
  auto* grid = new QGridLayout(box);
  const char* headings[] = {"Deg", "Min", "Sec"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(headings[i]), 0, i);
    grid->addWidget(edits[static_cast<std::size_t>(i)], 1, i);
  }
  // The button group, owned by the box, makes the two hemisphere buttons exclusive of each other
  // without tying them to the other angle's pair.
  auto* group = new QButtonGroup(box);
  group->addButton(first);
  group->addButton(second);
  grid->addWidget(first, 0, 3);
  grid->addWidget(second, 1, 3);
  return box;
}

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

}  // namespace

// Application modality blocks input to other windows. The local loop waits for events and returns
// once the window is hidden or closed, so the caller resumes only then.
void RunWindowModally(QWidget& window) {
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  while (window.isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

SiteDialog::SiteDialog(Ui& ui, SiteRecord& site, SiteListEnv env, QWidget* parent)
    : QDialog(parent), ui_(ui), site_(site), env_(std::move(env)) {
  setWindowTitle("Observatory (Site) Information");
  name_edit_ = MakeEdit("observatoryNameEdit", kSiteNameChars, 300);
  code_edit_ = MakeEdit("observatoryCodeEdit", kSiteCodeChars, 50);
  telescope_edit_ = MakeEdit("telescopeEdit", kSiteNameChars, 300);
  // The telescope number field takes a single character.
  scope_id_edit_ = MakeEdit("scopeIdEdit", 1, 30);
  longitude_degrees_edit_ = MakeEdit("longitudeDegreesEdit", kSiteAngleChars, 60);
  longitude_minutes_edit_ = MakeEdit("longitudeMinutesEdit", kSiteAngleChars, 60);
  longitude_seconds_edit_ = MakeEdit("longitudeSecondsEdit", kSiteAngleChars, 60);
  latitude_degrees_edit_ = MakeEdit("latitudeDegreesEdit", kSiteAngleChars, 60);
  latitude_minutes_edit_ = MakeEdit("latitudeMinutesEdit", kSiteAngleChars, 60);
  latitude_seconds_edit_ = MakeEdit("latitudeSecondsEdit", kSiteAngleChars, 60);
  west_button_ = MakeRadio("westButton", "&West");
  east_button_ = MakeRadio("eastButton", "&East");
  north_button_ = MakeRadio("northButton", "&North");
  south_button_ = MakeRadio("southButton", "S&outh");
  altitude_edit_ = MakeEdit("altitudeEdit", 20, 80);
  time_zone_edit_ = MakeEdit("timeZoneEdit", 20, 80);
  file_button_ = new QPushButton("&File...");
  file_button_->setObjectName("fileButton");
  ok_button_ = new QPushButton("&OK");
  ok_button_->setObjectName("okButton");
  ok_button_->setDefault(true);
  cancel_button_ = new QPushButton("&Cancel");
  cancel_button_->setObjectName("cancelButton");
  file_menu_ = new QMenu(this);
  file_menu_->setObjectName("fileMenu");
  file_menu_->addAction("&Find Site...", this, &SiteDialog::OnFindSite)->setObjectName("findSiteAction");
  file_menu_->addAction("&Save Site Data", this, &SiteDialog::OnSaveSiteData)->setObjectName("saveSiteDataAction");

  auto* names = new QGridLayout;
  names->setColumnStretch(3, 1);
  names->addWidget(new QLabel("Observatory:"), 0, 0);
  names->addWidget(name_edit_, 0, 1, 1, 2);
  names->addWidget(new QLabel("Code:"), 1, 0);
  names->addWidget(code_edit_, 1, 1);
  names->addWidget(new QLabel("Telescope:"), 2, 0);
  names->addWidget(telescope_edit_, 2, 1, 1, 2);
  names->addWidget(new QLabel("Telescope #:"), 3, 0);
  names->addWidget(scope_id_edit_, 3, 1);
  auto* place = new QHBoxLayout;
  place->addWidget(AngleGroup("Longitude",
                              {longitude_degrees_edit_, longitude_minutes_edit_, longitude_seconds_edit_},
                              west_button_, east_button_));
  place->addWidget(AngleGroup("Latitude", {latitude_degrees_edit_, latitude_minutes_edit_, latitude_seconds_edit_},
                              north_button_, south_button_));
  auto* heights = new QHBoxLayout;
  heights->addWidget(new QLabel("Altitude (m):"));
  heights->addWidget(altitude_edit_);
  heights->addSpacing(20);
  heights->addWidget(new QLabel("Time Zone (UT - Local, h):"));
  heights->addWidget(time_zone_edit_);
  heights->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(file_button_);
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(names);
  layout->addLayout(place);
  layout->addLayout(heights);
  layout->addLayout(buttons);

  connect(ok_button_, &QPushButton::clicked, this, &SiteDialog::OnOk);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
  connect(file_button_, &QPushButton::clicked, this, [this] {
    // The menu opens in screen coordinates, 10 pixels right of and below the button's top-right
    // corner.
    file_menu_->popup(file_button_->mapToGlobal(file_button_->rect().topRight()) + QPoint(10, 10));
  });
  // The fields start from the record as stored; nothing is written back until StoreFields
  // succeeds.
  SetEntry(EntryFromSite(site_));
}

SiteEntry SiteDialog::Entry() const {
  SiteEntry e;
  e.LongDeg = Text(longitude_degrees_edit_);
  e.LongMin = Text(longitude_minutes_edit_);
  e.LongSec = Text(longitude_seconds_edit_);
  // Only the West and North buttons are read; an unchecked one means East or South.
  e.West = west_button_->isChecked();
  e.LatDeg = Text(latitude_degrees_edit_);
  e.LatMin = Text(latitude_minutes_edit_);
  e.LatSec = Text(latitude_seconds_edit_);
  e.North = north_button_->isChecked();
  e.Altitude = Text(altitude_edit_);
  e.TimeZone = Text(time_zone_edit_);
  e.ObsName = Text(name_edit_);
  e.ObsCode = Text(code_edit_);
  e.Telescope = Text(telescope_edit_);
  e.ScopeId = Text(scope_id_edit_);
  return e;
}

void SiteDialog::SetEntry(const SiteEntry& e) {
  // Checking one hemisphere button unchecks its partner through their button group, so each pair
  // always shows one choice.
  longitude_degrees_edit_->setText(ToQString(e.LongDeg));
  longitude_minutes_edit_->setText(ToQString(e.LongMin));
  longitude_seconds_edit_->setText(ToQString(e.LongSec));
  (e.West ? west_button_ : east_button_)->setChecked(true);
  latitude_degrees_edit_->setText(ToQString(e.LatDeg));
  latitude_minutes_edit_->setText(ToQString(e.LatMin));
  latitude_seconds_edit_->setText(ToQString(e.LatSec));
  (e.North ? north_button_ : south_button_)->setChecked(true);
  altitude_edit_->setText(ToQString(e.Altitude));
  time_zone_edit_->setText(ToQString(e.TimeZone));
  name_edit_->setText(ToQString(e.ObsName));
  code_edit_->setText(ToQString(e.ObsCode));
  telescope_edit_->setText(ToQString(e.Telescope));
  scope_id_edit_->setText(ToQString(e.ScopeId));
}

// Takes a snapshot through Entry() and passes it to StoreSiteEntry. On a refusal, the record may
// already hold the fields checked before the failing one; for example, the longitude is stored
// when the latitude is refused.
bool SiteDialog::StoreFields() {
  const std::optional<UserMessage> refused = StoreSiteEntry(Entry(), site_);
  if (!refused) return true;
  ui_.Beep();
  ui_.ShowMessage(*refused);
  return false;
}

void SiteDialog::OnOk() {
  // The dialog stays open after a refused field, so the user can correct it.
  if (StoreFields()) accept();
}

void SiteDialog::OnFindSite() {
  // Makes a new list window for each search. A failed Load has already shown its message.
  SiteListWindow list(env_.report, env_.place, this);
  if (!list.Load()) return;
  // Set after Load succeeds. The chosen site fills the fields only, and the record changes when OK
  // stores them.
  list.OnSiteChosen = [this](const SiteRecord& site) { SetEntry(EntryFromSite(site)); };
  // run_list returns once the list window is closed.
  env_.run_list(list);
}

void SiteDialog::OnSaveSiteData() {
  if (ui_.ShowMessage({"Write Current Site Data to File?", "Confirm", MsgIcon::Question, MsgButtons::YesNo}) !=
      MsgAnswer::Yes) {
    return;
  }
  // The fields are stored into the record first, so the record saved matches the screen and a
  // refused field stops the save.
  if (!StoreFields()) return;
  SiteListWindow list(env_.report, env_.place, this);
  if (!list.Load()) return;
  StationList& stations = list.Stations();
  // Records are matched by observatory name. Yes replaces the match. No keeps it and inserts the
  // new record as well. Cancel saves nothing.
  if (const std::optional<std::size_t> found = stations.Find(site_.ObsName)) {
    const MsgAnswer answer =
        ui_.ShowMessage({"A Record for \"" + site_.ObsName + "\" Already Exists.\r\n\r\nReplace It?",
                         "Duplicate Record Found", MsgIcon::Question, MsgButtons::YesNoCancel});
    if (answer == MsgAnswer::Cancel) return;
    if (answer == MsgAnswer::Yes) {
      stations.Replace(*found, site_);
    } else {
      stations.Insert(site_);
    }
  } else {
    stations.Insert(site_);
  }
  // The file is written once, after the change; SaveStations shows its own message when the write
  // fails.
  list.SaveStations();
}

}  // namespace ombra
