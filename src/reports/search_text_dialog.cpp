#include "reports/search_text_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt_text.h"

namespace ombra {
namespace {

constexpr int kSearchTextMax = 80;

}  // namespace

SearchTextDialog::SearchTextDialog(QWidget* parent)
    : QDialog(parent),
      SrchStr1(new QLineEdit(this)),
      CaseCheck(new QCheckBox("Case Dependent", this)),
      TopBtn(new QPushButton("From &Top", this)),
      CursorBtn(new QPushButton("&From Cursor", this)),
      CancelBtn(new QPushButton("&Cancel", this)) {
  SrchStr1->setMaxLength(kSearchTextMax);
  SrchStr1->setMinimumWidth(260);
  auto* label = new QLabel("Search String:", this);
  label->setBuddy(SrchStr1);

  auto* begin = new QGroupBox("Begin Search:", this);
  auto* buttons = new QHBoxLayout(begin);
  buttons->addWidget(TopBtn);
  buttons->addWidget(CursorBtn);
  buttons->addWidget(CancelBtn);
  TopBtn->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(SrchStr1);
  layout->addWidget(CaseCheck);
  layout->addWidget(begin);
  setSizeGripEnabled(false);

  connect(TopBtn, &QPushButton::clicked, this, &SearchTextDialog::TopBtnClick);
  connect(CursorBtn, &QPushButton::clicked, this, &SearchTextDialog::CursorBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &SearchTextDialog::CancelBtnClick);
}

void SearchTextDialog::ResetSearch() {
  SearchText.clear();
  SearchMode = Cancelled;
  CaseDependent = false;
}

void SearchTextDialog::FormActivate() {
  SrchStr1->setText(ToQString(SearchText));
  SrchStr1->selectAll();
  CaseCheck->setChecked(CaseDependent);
  SrchStr1->setFocus();
}

void SearchTextDialog::TopBtnClick() { BeginSearch(FromTop); }
void SearchTextDialog::CursorBtnClick() { BeginSearch(FromCursor); }
void SearchTextDialog::CancelBtnClick() { reject(); }

void SearchTextDialog::BeginSearch(int mode) {
  SearchText = FromQString(SrchStr1->text());
  CaseDependent = CaseCheck->isChecked();
  if (SearchText.empty()) {
    reject();
    return;
  }
  SearchMode = mode;
  accept();
}

void SearchTextDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void SearchTextDialog::reject() {
  SearchMode = Cancelled;
  QDialog::reject();
}

}  // namespace ombra
