/*
 * Lets the user pick the image's display width with one scroll bar. The caller sets the public
 * fields before showing the dialog and reads them back after it is accepted. Only OK writes
 * DisplayWidth, DisplayHeight and DisplayScale, so Cancel and Default leave every field as it was.
 */
#include "imagefiles/image_size_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/math_std.h"

namespace ombra {
namespace {

constexpr int kMinWidth = 100;       // narrowest display width offered
constexpr int kScreenMargin = 8;     // half the screen less this is the initial width

}  // namespace

ImageSizeDialog::ImageSizeDialog(ScreenSize screen, QWidget* parent) : QDialog(parent) {
  // Half the screen width less the margin, never below 0. A 1920-pixel screen gives 952, which
  // starts as the largest, current and default width, with a square image assumed for the height.
  const auto half_screen = static_cast<std::uint16_t>(std::max(screen.width / 2 - kScreenMargin, 0));
  MaxWidth = DisplayWidth = DefaultWidth = DisplayHeight = half_screen;
  setWindowTitle("Adjust Image Display Size");

  width_scroll_bar_ = new QScrollBar(Qt::Horizontal);
  width_scroll_bar_->setObjectName("widthScrollBar");
  width_scroll_bar_->setMinimumWidth(240);
  width_readout_ = new QLabel;
  width_readout_->setObjectName("widthReadout");
  width_readout_->setMinimumWidth(40);
  width_readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ok_button_ = new QPushButton("&OK");
  ok_button_->setObjectName("okButton");
  cancel_button_ = new QPushButton("&Cancel");
  cancel_button_->setObjectName("cancelButton");
  default_button_ = new QPushButton("&Default");
  default_button_->setObjectName("defaultButton");

  auto* box = new QGroupBox("Image Width");
  auto* row = new QHBoxLayout(box);
  row->addWidget(width_scroll_bar_, 1);
  row->addWidget(width_readout_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(default_button_);
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons);
  ok_button_->setDefault(true);

  connect(width_scroll_bar_, &QScrollBar::valueChanged, width_readout_, qOverload<int>(&QLabel::setNum));
  connect(ok_button_, &QPushButton::clicked, this, &ImageSizeDialog::OnOk);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
  // Default only moves the bar; nothing is stored until OK.
  connect(default_button_, &QPushButton::clicked, this, [this] { width_scroll_bar_->setValue(DefaultWidth); });
}

void ImageSizeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  width_scroll_bar_->setRange(kMinWidth, MaxWidth);
  // The readout is set directly because setValue signals only a change, and the bar may already
  // hold DisplayWidth.
  width_scroll_bar_->setValue(DisplayWidth);
  width_readout_->setNum(width_scroll_bar_->value());
}

void ImageSizeDialog::OnOk() {
  DisplayWidth = static_cast<std::uint16_t>(width_scroll_bar_->value());
  // Height follows the aspect ratio, and the scale is the share of MaxWidth: MaxWidth 952, width
  // 476 and AspectRatio 0.75 give height 357 and DisplayScale 0.5.
  DisplayHeight = static_cast<std::uint16_t>(RoundHalfEven(DisplayWidth * AspectRatio));
  DisplayScale = static_cast<long double>(DisplayWidth) / MaxWidth;
  accept();
}

}  // namespace ombra
