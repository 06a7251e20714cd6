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
constexpr int kBarLargeStep = 10;
constexpr int kLiveBottomMargin = 30;  // pixels between a live dialog and the screen's bottom

QScrollBar* MakeBar(const char* name) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(-kBarLimit, kBarLimit);
  bar->setPageStep(kBarLargeStep);
  bar->setMinimumWidth(200);
  return bar;
}

QLabel* MakeLed(const char* name) {
  auto* led = new QLabel;
  led->setObjectName(name);
  led->setFixedWidth(16);
  return led;
}

QPushButton* MakeButton(const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(ToQString(caption));
  button->setObjectName(name);
  if (*hint) button->setToolTip(ToQString(hint));
  return button;
}

// The read-out of a bar: its position / 10 with one decimal.
QString BarText(int position) { return ToQString(FixedStr(position / 10.0L, 1)); }

}  // namespace

ImageAdjustDialog::ImageAdjustDialog(DisplayParams& record, DisplayParams& working_defaults, bool live, ScreenSize screen,
                           std::function<void()> redraw, QWidget* parent)
    : QDialog(parent),
      record_(record),
      working_defaults_(working_defaults),
      backup_(record),
      live_(live),
      redraw_(std::move(redraw)) {
  setWindowTitle("Adjust Image Display Parameters");
  BriteScroll = MakeBar("BriteScroll");
  CntrstScroll = MakeBar("CntrstScroll");
  BriteRO = new QLabel;
  BriteRO->setObjectName("BriteRO");
  CntrstRO = new QLabel;
  CntrstRO->setObjectName("CntrstRO");
  InvrtChk = new QCheckBox("&Invert Display");
  InvrtChk->setObjectName("InvrtChk");
  InvrtChk->setToolTip("Switch black/white values");
  SaveChk = new QCheckBox("&Use Settings as Defaults");
  SaveChk->setObjectName("SaveChk");
  SaveChk->setToolTip("Apply current settings to all images when loaded.");
  // Not live, the record is the defaults themselves.
  SaveChk->setEnabled(live_);
  ApplyBtn = MakeButton("ApplyBtn", "&Apply Changes", "Regenerate image using current settings.");
  OrigBtn1 = MakeButton("OrigBtn1", "Original Display", "Restore image file orientation, zero brightness & contrast settings.");
  DfltBtn1 = MakeButton("DfltBtn1", "Default Settings", "Restore default orientation, brightness and contrast.");
  OrigLED = MakeLed("OrigLED");
  DfltLED = MakeLed("DfltLED");
  OkBtn1 = MakeButton("OkBtn1", "&OK", "");
  CnclBtn1 = MakeButton("CnclBtn1", "&Cancel", "");

  auto group = [](const char* title, QScrollBar* bar, QLabel* read_out) {
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    row->addWidget(bar, 1);
    row->addWidget(read_out);
    read_out->setMinimumWidth(40);
    read_out->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
  };
  auto indicator = [](QPushButton* button, QLabel* led) {
    auto* row = new QHBoxLayout;
    row->addWidget(led);
    row->addWidget(button, 1);
    return row;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group("Brightness", BriteScroll, BriteRO));
  layout->addWidget(group("Contrast", CntrstScroll, CntrstRO));
  auto* checks = new QHBoxLayout;
  checks->addWidget(InvrtChk);
  checks->addWidget(ApplyBtn);
  layout->addLayout(checks);
  layout->addLayout(indicator(OrigBtn1, OrigLED));
  layout->addLayout(indicator(DfltBtn1, DfltLED));
  layout->addWidget(SaveChk);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn1);
  buttons->addWidget(CnclBtn1);
  layout->addLayout(buttons);
  OkBtn1->setDefault(true);

  connect(BriteScroll, &QScrollBar::valueChanged, this, &ImageAdjustDialog::BriteScrollChange);
  connect(CntrstScroll, &QScrollBar::valueChanged, this, &ImageAdjustDialog::CntrstScrollChange);
  connect(InvrtChk, &QCheckBox::clicked, this, &ImageAdjustDialog::InvrtChkClick);
  connect(ApplyBtn, &QPushButton::clicked, this, &ImageAdjustDialog::ApplyBtnClick);
  connect(OrigBtn1, &QPushButton::clicked, this, &ImageAdjustDialog::OrigBtn1Click);
  connect(DfltBtn1, &QPushButton::clicked, this, &ImageAdjustDialog::DfltBtn1Click);
  connect(OkBtn1, &QPushButton::clicked, this, &ImageAdjustDialog::OkBtn1Click);
  connect(CnclBtn1, &QPushButton::clicked, this, &ImageAdjustDialog::CnclBtn1Click);

  adjustSize();
  const int x = (screen.width - width()) / 2;
  const int y = live_ ? screen.height - height() - kLiveBottomMargin : (screen.height - height()) / 2;
  move(x, y);
}

void ImageAdjustDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void ImageAdjustDialog::FormActivate() {
  SetBars(record_);
  remembered_invert_ = record_.Invert;
  SetLeds(record_.Original, record_.Default);
  InvrtChk->setChecked(record_.Invert);
  ApplyBtn->setEnabled(false);
}

void ImageAdjustDialog::SetBars(const DisplayParams& params) {
  const QSignalBlocker block_brightness(BriteScroll);
  const QSignalBlocker block_contrast(CntrstScroll);
  BriteScroll->setValue(2 * params.Brightness);
  CntrstScroll->setValue(2 * params.Contrast);
  BriteRO->setText(BarText(BriteScroll->value()));
  CntrstRO->setText(BarText(CntrstScroll->value()));
}

void ImageAdjustDialog::SetLeds(bool original, bool defaults) {
  orig_lit_ = original;
  dflt_lit_ = defaults;
  OrigLED->setText(original ? QString::fromUtf8("\u25CF") : QString::fromUtf8("\u25CB"));
  DfltLED->setText(defaults ? QString::fromUtf8("\u25CF") : QString::fromUtf8("\u25CB"));
}

void ImageAdjustDialog::Redraw() {
  if (live_ && redraw_) redraw_();
}

void ImageAdjustDialog::ApplyToRecord() {
  record_.Brightness = static_cast<std::int32_t>(RoundHalfEven(BriteScroll->value() / 2.0L));
  record_.Contrast = static_cast<std::int32_t>(RoundHalfEven(CntrstScroll->value() / 2.0L));
  record_.Original = orig_lit_;
  record_.Default = dflt_lit_;
  record_.Invert = InvrtChk->isChecked();
  UpdateDerived(record_);
  Redraw();
}

void ImageAdjustDialog::BriteScrollChange() {
  BriteRO->setText(BarText(BriteScroll->value()));
  SetLeds(false, false);
  ApplyToRecord();
}

void ImageAdjustDialog::CntrstScrollChange() {
  CntrstRO->setText(BarText(CntrstScroll->value()));
  SetLeds(false, false);
  ApplyToRecord();
}

void ImageAdjustDialog::UpdateApplyButton() {
  const bool changed = live_ && InvrtChk->isChecked() != remembered_invert_;
  if (changed) SetLeds(false, false);
  ApplyBtn->setEnabled(changed);
}

void ImageAdjustDialog::InvrtChkClick() { UpdateApplyButton(); }

void ImageAdjustDialog::ApplyBtnClick() {
  ApplyToRecord();
  remembered_invert_ = record_.Invert;
  ApplyBtn->setEnabled(false);
}

void ImageAdjustDialog::OrigBtn1Click() {
  DisplayParams zero = record_;
  zero.Brightness = zero.Contrast = 0;
  SetBars(zero);
  InvrtChk->setChecked(false);
  ApplyToRecord();
  UpdateApplyButton();
  SetLeds(true, false);
}

void ImageAdjustDialog::DfltBtn1Click() {
  remembered_invert_ = record_.Invert;
  record_ = working_defaults_;
  SetBars(record_);
  InvrtChk->setChecked(record_.Invert);
  ApplyToRecord();
  UpdateApplyButton();
  SetLeds(false, true);
}

void ImageAdjustDialog::OkBtn1Click() {
  const bool save = SaveChk->isEnabled() && SaveChk->isChecked();
  if (SaveChk->isChecked()) SetLeds(orig_lit_, true);
  ApplyToRecord();
  if (save) working_defaults_ = record_;
  accept();
}

void ImageAdjustDialog::CnclBtn1Click() {
  record_ = backup_;
  Redraw();
  reject();
}

}  // namespace ombra
