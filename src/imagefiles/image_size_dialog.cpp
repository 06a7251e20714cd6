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
  const auto half_screen = static_cast<std::uint16_t>(std::max(screen.width / 2 - kScreenMargin, 0));
  MaxWidth = DisplayWidth = DefaultWidth = DisplayHeight = half_screen;
  setWindowTitle("Adjust Image Display Size");

  WdthScroll = new QScrollBar(Qt::Horizontal);
  WdthScroll->setObjectName("WdthScroll");
  WdthScroll->setMinimumWidth(240);
  WdthRO = new QLabel;
  WdthRO->setObjectName("WdthRO");
  WdthRO->setMinimumWidth(40);
  WdthRO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  OkBtn1 = new QPushButton("&OK");
  OkBtn1->setObjectName("OkBtn1");
  CnclBtn1 = new QPushButton("&Cancel");
  CnclBtn1->setObjectName("CnclBtn1");
  DfltBtn1 = new QPushButton("&Default");
  DfltBtn1->setObjectName("DfltBtn1");

  auto* box = new QGroupBox("Image Width");
  auto* row = new QHBoxLayout(box);
  row->addWidget(WdthScroll, 1);
  row->addWidget(WdthRO);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DfltBtn1);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn1);
  buttons->addWidget(CnclBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons);
  OkBtn1->setDefault(true);

  connect(WdthScroll, &QScrollBar::valueChanged, this, &ImageSizeDialog::WdthScrollChange);
  connect(OkBtn1, &QPushButton::clicked, this, &ImageSizeDialog::OkBtn1Click);
  connect(CnclBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(DfltBtn1, &QPushButton::clicked, this, &ImageSizeDialog::DfltBtn1Click);
}

void ImageSizeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void ImageSizeDialog::FormActivate() {
  WdthScroll->setRange(kMinWidth, MaxWidth);
  WdthScroll->setValue(DisplayWidth);
  WdthRO->setNum(WdthScroll->value());
}

void ImageSizeDialog::WdthScrollChange() { WdthRO->setNum(WdthScroll->value()); }

void ImageSizeDialog::OkBtn1Click() {
  DisplayWidth = static_cast<std::uint16_t>(WdthScroll->value());
  DisplayHeight = static_cast<std::uint16_t>(RoundHalfEven(DisplayWidth * AspectRatio));
  DisplayScale = static_cast<long double>(DisplayWidth) / MaxWidth;
  accept();
}

void ImageSizeDialog::DfltBtn1Click() { WdthScroll->setValue(DefaultWidth); }

}  // namespace ombra
