/*
 * Edits one DisplayParams record through brightness and contrast bars, an invert box and two
 * preset buttons. Every change reaches the record through ApplyToRecord, which reads all the
 * controls, runs UpdateDerived and, in live mode, the redraw callback. Bar moves call it at once,
 * while a toggled box waits for Apply or the next such call. Cancel restores the record copied at
 * construction; OK may also copy it into the working defaults, in live mode only.
 */
#include "imagefiles/image_adjust_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/math_std.h"
#include "foundation/text_format.h"
#include "platform/qt_text.h"

namespace ombra {
namespace {

constexpr int kBarLimit = 100;      // bars run over twice the -50..50 of the record
// A page step of 10 positions moves the record by 5 and the read-out by 1.0.
constexpr int kBarLargeStep = 10;
constexpr int kLiveBottomMargin = 30;  // pixels between a live dialog and the screen's bottom

// The widgets are made without a parent; the layouts built in the constructor give them their
// owner.
QScrollBar* MakeBar(const char* name) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(-kBarLimit, kBarLimit);
  bar->setPageStep(kBarLargeStep);
  bar->setMinimumWidth(200);
  return bar;
}

// A light beside a button: lit while the display is as the button sets it.
QLabel* MakeIndicator(const char* name) {
  auto* indicator = new QLabel;
  indicator->setObjectName(name);
  indicator->setFixedWidth(16);
  return indicator;
}

QPushButton* MakeButton(const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(ToQString(caption));
  button->setObjectName(name);
  if (*hint) button->setToolTip(ToQString(hint));
  return button;
}

// The read-out of a bar: its position / 10 with one decimal.
// A bar moves in half steps; a value beyond its ends (an options file may
// hold any) stands at the nearer end.
int BarPosition(std::int32_t value) {
  // A record value of 30 gives position 60, read out as 6.0; a value of 70 would give 140 and
  // stands at 100. The 64-bit product keeps the doubling of any 32-bit value from overflowing.
  return static_cast<int>(std::clamp<std::int64_t>(2 * std::int64_t{value}, -kBarLimit, kBarLimit));
}

QString BarText(int position) { return ToQString(FixedStr(position / 10.0L, 1)); }

}  // namespace

// backup_ copies the record as it is now, the state Cancel returns to.
ImageAdjustDialog::ImageAdjustDialog(DisplayParams& record, DisplayParams& working_defaults, bool live,
                                     ScreenSize screen, std::function<void()> redraw, QWidget* parent)
    : QDialog(parent),
      record_(record),
      working_defaults_(working_defaults),
      backup_(record),
      live_(live),
      redraw_(std::move(redraw)) {
  setWindowTitle("Adjust Image Display Parameters");
  brightness_scroll_bar_ = MakeBar("brightnessScrollBar");
  contrast_scroll_bar_ = MakeBar("contrastScrollBar");
  brightness_readout_ = new QLabel;
  brightness_readout_->setObjectName("brightnessReadout");
  contrast_readout_ = new QLabel;
  contrast_readout_->setObjectName("contrastReadout");
  invert_check_box_ = new QCheckBox("&Invert Display");
  invert_check_box_->setObjectName("invertCheckBox");
  invert_check_box_->setToolTip("Switch black/white values");
  use_as_defaults_check_box_ = new QCheckBox("&Use Settings as Defaults");
  use_as_defaults_check_box_->setObjectName("useAsDefaultsCheckBox");
  use_as_defaults_check_box_->setToolTip("Apply current settings to all images when loaded.");
  // Not live, the record is the defaults themselves.
  use_as_defaults_check_box_->setEnabled(live_);
  apply_button_ = MakeButton("applyButton", "&Apply Changes", "Regenerate image using current settings.");
  original_display_button_ = MakeButton("originalDisplayButton", "Original Display",
                                        "Restore image file orientation, zero brightness & contrast settings.");
  default_settings_button_ = MakeButton("defaultSettingsButton", "Default Settings",
                                        "Restore default orientation, brightness and contrast.");
  original_display_indicator_ = MakeIndicator("originalDisplayIndicator");
  default_settings_indicator_ = MakeIndicator("defaultSettingsIndicator");
  ok_button_ = MakeButton("okButton", "&OK", "");
  cancel_button_ = MakeButton("cancelButton", "&Cancel", "");

  auto group = [](const char* title, QScrollBar* bar, QLabel* readout) {
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    row->addWidget(bar, 1);
    row->addWidget(readout);
    readout->setMinimumWidth(40);
    readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
  };
  auto with_indicator = [](QPushButton* button, QLabel* indicator) {
    auto* row = new QHBoxLayout;
    row->addWidget(indicator);
    row->addWidget(button, 1);
    return row;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group("Brightness", brightness_scroll_bar_, brightness_readout_));
  layout->addWidget(group("Contrast", contrast_scroll_bar_, contrast_readout_));
  auto* checks = new QHBoxLayout;
  checks->addWidget(invert_check_box_);
  checks->addWidget(apply_button_);
  layout->addLayout(checks);
  layout->addLayout(with_indicator(original_display_button_, original_display_indicator_));
  layout->addLayout(with_indicator(default_settings_button_, default_settings_indicator_));
  layout->addWidget(use_as_defaults_check_box_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  layout->addLayout(buttons);
  ok_button_->setDefault(true);

  connect(brightness_scroll_bar_, &QScrollBar::valueChanged, this,
          [this] { OnBarChange(brightness_scroll_bar_, brightness_readout_); });
  connect(contrast_scroll_bar_, &QScrollBar::valueChanged, this,
          [this] { OnBarChange(contrast_scroll_bar_, contrast_readout_); });
  connect(invert_check_box_, &QCheckBox::clicked, this, &ImageAdjustDialog::UpdateApplyButton);
  connect(apply_button_, &QPushButton::clicked, this, &ImageAdjustDialog::OnApplyChanges);
  connect(original_display_button_, &QPushButton::clicked, this, &ImageAdjustDialog::OnOriginalDisplay);
  connect(default_settings_button_, &QPushButton::clicked, this, &ImageAdjustDialog::OnDefaultSettings);
  connect(ok_button_, &QPushButton::clicked, this, &ImageAdjustDialog::OnOk);
  connect(cancel_button_, &QPushButton::clicked, this, &ImageAdjustDialog::reject);

  // Sized first, so the width() and height() used for placing are those of the laid-out dialog.
  adjustSize();
  const int x = (screen.width - width()) / 2;
  // On a screen 1080 high with a dialog 300 high, a live dialog's top is at 750 and a plain one's
  // at 390.
  const int y = live_ ? screen.height - height() - kLiveBottomMargin : (screen.height - height()) / 2;
  move(x, y);
}

// Each showing reloads the controls from the record and remembers its inversion as the applied
// one, so Apply starts disabled.
void ImageAdjustDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SetBars(record_);
  remembered_invert_ = record_.Invert;
  SetIndicators(record_.Original, record_.Default);
  invert_check_box_->setChecked(record_.Invert);
  apply_button_->setEnabled(false);
}

void ImageAdjustDialog::SetBars(const DisplayParams& params) {
  // Blocked so that placing the bars does not reach OnBarChange, which would darken the indicators
  // and write the record.
  const QSignalBlocker block_brightness(brightness_scroll_bar_);
  const QSignalBlocker block_contrast(contrast_scroll_bar_);
  brightness_scroll_bar_->setValue(BarPosition(params.Brightness));
  contrast_scroll_bar_->setValue(BarPosition(params.Contrast));
  // Read back from the bars, so a clamped value shows as the bar stands.
  brightness_readout_->setText(BarText(brightness_scroll_bar_->value()));
  contrast_readout_->setText(BarText(contrast_scroll_bar_->value()));
}

void ImageAdjustDialog::SetIndicators(bool original_display, bool default_settings) {
  // The lit states are kept because ApplyToRecord copies them into Original and Default.
  original_display_lit_ = original_display;
  default_settings_lit_ = default_settings;
  original_display_indicator_->setText(original_display ? QString::fromUtf8("\u25CF") : QString::fromUtf8("\u25CB"));
  default_settings_indicator_->setText(default_settings ? QString::fromUtf8("\u25CF") : QString::fromUtf8("\u25CB"));
}

void ImageAdjustDialog::Redraw() {
  if (live_ && redraw_) redraw_();
}

void ImageAdjustDialog::ApplyToRecord() {
  // Half-way positions round to even: position 5 gives 2, 7 gives 4 and -5 gives -2.
  record_.Brightness = static_cast<std::int32_t>(RoundHalfEven(brightness_scroll_bar_->value() / 2.0L));
  record_.Contrast = static_cast<std::int32_t>(RoundHalfEven(contrast_scroll_bar_->value() / 2.0L));
  record_.Original = original_display_lit_;
  record_.Default = default_settings_lit_;
  record_.Invert = invert_check_box_->isChecked();
  UpdateDerived(record_);
  Redraw();
}

// Any bar move leaves both presets, and the record follows the bar at once.
void ImageAdjustDialog::OnBarChange(const QScrollBar* bar, QLabel* readout) {
  readout->setText(BarText(bar->value()));
  SetIndicators(false, false);
  ApplyToRecord();
}

// Inversion waits for "Apply Changes"; the button offers itself only when
// the box differs from what was applied.
void ImageAdjustDialog::UpdateApplyButton() {
  // When not live, Apply stays disabled, and the box reaches the record with the next
  // ApplyToRecord, from a bar, a preset or OK.
  const bool changed = live_ && invert_check_box_->isChecked() != remembered_invert_;
  if (changed) SetIndicators(false, false);
  apply_button_->setEnabled(changed);
}

void ImageAdjustDialog::OnApplyChanges() {
  ApplyToRecord();
  remembered_invert_ = record_.Invert;
  apply_button_->setEnabled(false);
}

void ImageAdjustDialog::OnOriginalDisplay() {
  // SetBars reads only brightness and contrast, so a copy with these zeroed moves both bars to the
  // middle without changing the record.
  DisplayParams zero = record_;
  zero.Brightness = zero.Contrast = 0;
  SetBars(zero);
  // setChecked does not emit clicked, so UpdateApplyButton is called by hand below.
  invert_check_box_->setChecked(false);
  ApplyToRecord();
  UpdateApplyButton();
  // Lit last, because UpdateApplyButton clears both when the box differs from the applied
  // inversion.
  SetIndicators(true, false);
}

void ImageAdjustDialog::OnDefaultSettings() {
  // The inversion shown before the defaults is remembered, so Apply is offered when the defaults'
  // inversion differs from it.
  remembered_invert_ = record_.Invert;
  // The whole record becomes the defaults. ApplyToRecord then rewrites brightness and contrast
  // from the bars, as clamped and rounded by them.
  record_ = working_defaults_;
  SetBars(record_);
  invert_check_box_->setChecked(record_.Invert);
  ApplyToRecord();
  UpdateApplyButton();
  SetIndicators(false, true);
}

void ImageAdjustDialog::OnOk() {
  // A checked box saves only when it is enabled, that is, in live mode.
  const bool save = use_as_defaults_check_box_->isEnabled() && use_as_defaults_check_box_->isChecked();
  // A checked box lights Default before ApplyToRecord, so the record and any saved defaults carry
  // it.
  if (use_as_defaults_check_box_->isChecked()) SetIndicators(original_display_lit_, true);
  ApplyToRecord();
  // Copied after ApplyToRecord, so the defaults get the final bar and box values.
  if (save) working_defaults_ = record_;
  accept();
}

void ImageAdjustDialog::reject() {
  // Returns to the record as it was at construction, not as at the last showing, and redraws in
  // live mode.
  record_ = backup_;
  Redraw();
  QDialog::reject();
}

}  // namespace ombra
