/*
 * Shows one located spot in read-only fields and puts it into the current station's list.
 * LoadRecord keeps the record and fills the fields; OnRecord then inserts it, or overwrites the
 * record at the same observation time, and calls the recorded and data_changed callbacks.
 * CurrentOnList both answers and sets matching_, which OnRecord reads straight after it, so the
 * two stay in that order. With centroiding on, Record is disabled after each record and LoadRecord
 * enables it only when the shown image's time is not already listed. Hiding empties the fields,
 * and each program-made show places the dialog at the bottom of the desktop, left of the image
 * window.
 */
#include "measure/record_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "astro/date_time.h"
#include "foundation/text_format.h"
#include "measure/meas_report.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

// Keeps the dialog clear of a task bar at the bottom of the desktop.
constexpr int kBottomMargin = 32;

// Yes or No only: there is nothing to cancel beyond declining the overwrite.
UserMessage OverwriteRecordQuestion() {
  return {"A measurement record at this observation time is already on the list.\r\n\r\n"
          "Do you want to overwrite it?",
          "Modify Existing Measurement?", MsgIcon::Question, MsgButtons::YesNo};
}

// The program's short date and long time formats: "2004/06/08", "05:21:31".
std::string DateText(const DateRec& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", static_cast<int>(date.Year), static_cast<int>(date.Month),
                static_cast<int>(date.Day));
  return text;
}

std::string TimeText(const DateRec& date) {
  char text[32];
  // Seconds are cast to int, so any fractional part is dropped, not rounded.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(date.UT.Hour), static_cast<int>(date.UT.Minute),
                static_cast<int>(date.UT.Seconds));
  return text;
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  // Without focus the fields never take the keyboard away from the buttons.
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

RecordDialog::RecordDialog(RecordDialogEnv env, QWidget* parent)
    : QDialog(parent), env_(std::move(env)) {
  setObjectName("recordDialog");
  setWindowTitle("Measurement Data");
  // Closing this dialog does not count toward ending the application when the last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  body_edit_ = ReadOnlyField(this, "bodyEdit");
  site_edit_ = ReadOnlyField(this, "siteEdit");
  date_edit_ = ReadOnlyField(this, "dateEdit");
  time_edit_ = ReadOnlyField(this, "timeEdit");
  x_edit_ = ReadOnlyField(this, "xEdit");
  y_edit_ = ReadOnlyField(this, "yEdit");
  record_button_ = new QPushButton("&Record", this);
  record_button_->setObjectName("recordButton");
  cancel_button_ = new QPushButton("&Cancel", this);
  cancel_button_->setObjectName("cancelButton");

  // Room for the longest site name with its code.
  site_edit_->setMinimumWidth(site_edit_->fontMetrics().horizontalAdvance(QString(34, QChar('M'))) * 3 / 4);
  auto* top = new QFormLayout;
  top->addRow("Body:", body_edit_);
  top->addRow("Site (Source of Image):", site_edit_);
  top->addRow("Date:", date_edit_);
  top->addRow("UT:", time_edit_);
  auto* position = new QGroupBox("Position Relative to Center of Solar Disk", this);
  auto* xy = new QFormLayout(position);
  xy->addRow("X:", x_edit_);
  xy->addRow("Y:", y_edit_);
  xy->addRow(new QLabel("Unit is Solar Radius", position));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(record_button_);
  buttons->addWidget(cancel_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(position);
  layout->addLayout(buttons);

  connect(record_button_, &QPushButton::clicked, this, [this] { OnRecord(); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { OnCancel(); });
  // Either field changing re-tests the body text, so an empty body disables Record.
  connect(body_edit_, &QLineEdit::textChanged, this, [this] { OnBodyChange(); });
  connect(site_edit_, &QLineEdit::textChanged, this, [this] { OnBodyChange(); });
  // Record stays off until a record with a body has been loaded.
  record_button_->setEnabled(false);
}

void RecordDialog::LoadRecord(const MeasRecord& record) {
  dialog_record_ = record;
  DateRec date;
  SetSerial(date, record.ObsTime);
  body_edit_->setText(ToQString(PlanetName(record.Planet)));
  // A station number outside 1 to kStationCount leaves the site field empty.
  const bool known_station = record.Station >= 1 && record.Station <= kStationCount;
  site_edit_->setText(known_station ? ToQString(std::string(Station(record.Station).Name) + "(" +
                                                std::string(Station(record.Station).Code) + ")")
                                    : QString());
  date_edit_->setText(ToQString(DateText(date)));
  time_edit_->setText(ToQString(TimeText(date)));
  x_edit_->setText(ToQString(FixedStr(record.X, 5)));
  y_edit_->setText(ToQString(FixedStr(record.Y, 5)));
  // Runs after the setText calls, whose textChanged already enabled Record for a non-empty body;
  // this overrides it, so without centroiding Record is on and with it only when no record at the
  // shown time is listed.
  record_button_->setEnabled(!env_.centroiding() || !CurrentOnList());
}

void RecordDialog::EmptyFields() {
  // Clearing the body fires OnBodyChange, which disables Record until the next record is loaded.
  for (QLineEdit* edit : {body_edit_, site_edit_, date_edit_, time_edit_, x_edit_, y_edit_}) edit->clear();
}

bool RecordDialog::RecordEnabled() const { return record_button_->isEnabled(); }

void RecordDialog::ShowIfHidden() {
  if (!isVisible()) show();
}

bool RecordDialog::CurrentOnList() {
  // Reset first so that a false answer never leaves an earlier index behind.
  matching_.reset();
  const int station = env_.current_station();
  const std::optional<double> time = env_.shown_image_time();
  if (station < 1 || station > kStationCount || !time) return false;
  MeasList& list = env_.lists.Station(station);
  // A shown time later than the last record's time returns at once without scanning, e.g. times
  // t1, t2, t3 and a shown time after t3; a match needs exactly equal times.
  if (list.IsEmpty() || *time > list.GetAt(list.LastIndex())->ObsTime) return false;
  for (std::int32_t i = 0; i <= list.LastIndex(); ++i) {
    if (list.GetAt(i)->ObsTime == *time) {
      matching_ = i;
      return true;
    }
  }
  return false;
}

void RecordDialog::OnRecord() {
  const int station = env_.current_station();
  // With no station chosen nothing is recorded and no callback fires.
  if (station < 1 || station > kStationCount) return;
  MeasList& list = env_.lists.Station(station);
  if (CurrentOnList()) {
    // Same time, same key: the record is replaced where it stands.
    if (env_.ui.ShowMessage(OverwriteRecordQuestion()) == MsgAnswer::Yes) *list.GetAt(*matching_) = dialog_record_;
  } else {
    list.Insert(dialog_record_);
  }
  if (env_.recorded) env_.recorded();
  if (!list.IsEmpty() && env_.data_changed) env_.data_changed();
  // One spot, one record: a second click cannot record it twice.
  if (env_.centroiding()) record_button_->setEnabled(false);
}

void RecordDialog::OnCancel() {
  const int station = env_.current_station();
  // Cancelling with data on the current station still reports the lists as changed before closing.
  if (station >= 1 && station <= kStationCount && !env_.lists.Station(station).IsEmpty() && env_.data_changed) {
    env_.data_changed();
  }
  close();
}

void RecordDialog::OnBodyChange() {
  const bool enable = !body_edit_->text().isEmpty();
  const bool was_enabled = record_button_->isEnabled();
  record_button_->setEnabled(enable);
  // Focus moves to Record only at the moment it becomes enabled while the dialog is visible.
  if (enable && !was_enabled && isVisible()) record_button_->setFocus();
}

void RecordDialog::showEvent(QShowEvent* event) {
  // Only shows made by the program move the dialog; restoring from minimized leaves it where the
  // student put it.
  if (!event->spontaneous()) {
    const ScreenSize desktop = env_.ui.Desktop();
    const int image_width = env_.image_window_width ? env_.image_window_width() : 0;
    // Before the first show the frame size may be invalid, so the size hint stands in for it.
    const QSize size = frameGeometry().size().isValid() ? frameGeometry().size() : sizeHint();
    // Example: desktop width 1280, image window 800 and dialog 300 give x = 180; a dialog with no
    // room left clamps to 0, and y leaves 32 pixels below it.
    move(std::max(0, desktop.width - (image_width + size.width())), desktop.height - size.height() - kBottomMargin);
  }
  QDialog::showEvent(event);
}

void RecordDialog::hideEvent(QHideEvent* event) {
  // However the dialog closes, it forgets the spot it showed (not when minimized).
  if (!event->spontaneous()) EmptyFields();
  QDialog::hideEvent(event);
}

}  // namespace ombra
