/*
 * Builds the magnification dialog and keeps its spin box and scroll bar in step. Dragging the
 * scroll bar sets region_size_ and repaints at once, while the spin box only moves the scroll bar
 * until OK reads it. Each showing remembers the size so Cancel can restore it and repaint. Signal
 * blockers stop one control's update from re-triggering the other. ChooseDefaultSize runs the same
 * dialog modally with the magnification controls hidden, then puts them back.
 */
#include "measure/region_size_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include "measure/magnifier_geometry.h"
#include "platform/ui.h"

namespace ombra {
namespace {

constexpr int kSmallestRegion = 2;
constexpr int kLargestRegion = 96;
constexpr char kCaption[] = "Set Magnification";

}  // namespace

RegionSizeDialog::RegionSizeDialog(int region_size, std::function<int()> default_size, std::function<void()> repaint,
                                   QWidget* parent)
    : QDialog(parent), region_size_(region_size), default_size_(std::move(default_size)), repaint_(std::move(repaint)) {
  setWindowTitle(kCaption);
  box_width_edit_ = new QSpinBox;
  box_width_edit_->setObjectName("boxWidthEdit");
  box_width_edit_->setRange(kSmallestRegion, kLargestRegion);
  // The arrows step by 2, but any typed value from 2 to 96 is still accepted.
  box_width_edit_->setSingleStep(2);
  magnification_label_ = new QLabel("Magnification -->");
  box_width_scroll_ = new QScrollBar(Qt::Horizontal);
  box_width_scroll_->setObjectName("boxWidthScroll");
  // The scroll bar works in its own position units, converted by ScrollAtRegionSize and
  // RegionSizeAtScroll, not in pixels.
  box_width_scroll_->setRange(1, kRegionScrollLast);
  box_width_scroll_->setPageStep(8);
  box_width_scroll_->setMinimumWidth(200);
  ok_button_ = new QPushButton("&OK");
  ok_button_->setObjectName("okButton");
  ok_button_->setDefault(true);
  cancel_button_ = new QPushButton("&Cancel");
  cancel_button_->setObjectName("cancelButton");
  default_button_ = new QPushButton("&Default");
  default_button_->setObjectName("defaultButton");
  default_button_->setToolTip("Restore internal default values.");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Region Size in Pixels:"), 0, 0);
  grid->addWidget(box_width_edit_, 0, 1);
  grid->addWidget(magnification_label_, 1, 0, 1, 2);
  grid->addWidget(box_width_scroll_, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(default_button_);
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(box_width_scroll_, &QScrollBar::valueChanged, this, &RegionSizeDialog::OnScroll);
  connect(box_width_edit_, &QSpinBox::valueChanged, this, &RegionSizeDialog::OnSpin);
  connect(ok_button_, &QPushButton::clicked, this, &RegionSizeDialog::OnOk);
  connect(cancel_button_, &QPushButton::clicked, this, &RegionSizeDialog::reject);
  connect(default_button_, &QPushButton::clicked, this, &RegionSizeDialog::OnDefault);
}

void RegionSizeDialog::showEvent(QShowEvent* event) {
  // Done here rather than in the constructor, so each reopening cancels back to the size it opened
  // with, including one set by SetRegionSize.
  remembered_size_ = region_size_;
  SetControls(region_size_);
  QDialog::showEvent(event);
}

void RegionSizeDialog::SetControls(int size) {
  // Both controls are blocked so presetting fires neither OnScroll nor OnSpin; otherwise OnScroll
  // would overwrite region_size_ from the scroll position and repaint.
  const QSignalBlocker scroll_blocker(box_width_scroll_);
  const QSignalBlocker edit_blocker(box_width_edit_);
  box_width_edit_->setValue(size);
  box_width_scroll_->setValue(ScrollAtRegionSize(size));
}

void RegionSizeDialog::OnScroll(int position) {
  // Scrolling changes the live size so the magnification window redraws at once; OK or Cancel
  // later keeps it or undoes it.
  region_size_ = RegionSizeAtScroll(position);
  if (repaint_) repaint_();
  // Blocked so the spin box change does not run OnSpin and re-set the scroll bar while it is being
  // dragged.
  const QSignalBlocker blocker(box_width_edit_);
  box_width_edit_->setValue(region_size_);
}

// Spin changes stay out of region_size_ until OK, so typing a size never repaints.
void RegionSizeDialog::OnSpin(int size) {
  const QSignalBlocker blocker(box_width_scroll_);
  box_width_scroll_->setValue(ScrollAtRegionSize(size));
}

void RegionSizeDialog::OnOk() {
  // The spin box holds the value kept; after scrolling it already equals region_size_.
  region_size_ = box_width_edit_->value();
  accept();
}

void RegionSizeDialog::reject() {
  // Cancel, Escape and closing the window all end here, so a scrolled size is undone and the
  // window is redrawn at the remembered size.
  region_size_ = remembered_size_;
  if (repaint_) repaint_();
  QDialog::reject();
}

// Only presets the controls, with signals blocked; region_size_ and the repaint wait for OK.
// Without a default provider the current size is shown again.
void RegionSizeDialog::OnDefault() { SetControls(default_size_ ? default_size_() : region_size_); }

std::optional<int> RegionSizeDialog::ChooseDefaultSize(Ui& ui, int size) {
  // Hidden for the modal run and shown again afterwards, whether the run was accepted or not.
  const QList<QWidget*> hidden{default_button_, magnification_label_, box_width_scroll_};
  setWindowTitle("Set Default Mag Rgn Size");
  for (QWidget* widget : hidden) widget->hide();
  // Set before the modal run so showEvent remembers and presets this size.
  region_size_ = size;
  const bool ok = ui.RunModal(*this) == QDialog::Accepted;
  setWindowTitle(kCaption);
  for (QWidget* widget : hidden) widget->show();
  // On Cancel, reject() has restored the remembered size, which is `size`, and nothing is
  // returned.
  if (!ok) return std::nullopt;
  return region_size_;
}

}  // namespace ombra
