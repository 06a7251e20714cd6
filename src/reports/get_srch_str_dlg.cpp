/*
 * Builds a modal search prompt that keeps its last text and case choice between showings.
 * showEvent refills the edit from SearchText and CaseDependent. Either start button reads them
 * back and closes the dialog with SearchMode set to FromTop or FromCursor. Cancel, an empty text
 * or any other rejection leaves SearchMode at Cancelled, so callers read SearchMode after the
 * dialog returns. ResetSearch clears the remembered state.
 */
#include "reports/get_srch_str_dlg.h"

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

TGetSrchStrDlg::TGetSrchStrDlg(QWidget* parent)
    : QDialog(parent),
      SrchStr1(new QLineEdit(this)),
      CaseCheck(new QCheckBox("Case Dependent", this)),
      TopBtn(new QPushButton("From &Top", this)),
      CursorBtn(new QPushButton("&From Cursor", this)),
      CancelBtn(new QPushButton("&Cancel", this)) {
  // FromQString writes one byte per character, so SearchText taken from the edit is at most 80
  // bytes.
  SrchStr1->setMaxLength(kSearchTextMax);
  SrchStr1->setMinimumWidth(260);
  auto* label = new QLabel("Search String:", this);
  label->setBuddy(SrchStr1);

  auto* begin = new QGroupBox("Begin Search:", this);
  auto* buttons = new QHBoxLayout(begin);
  buttons->addWidget(TopBtn);
  buttons->addWidget(CursorBtn);
  buttons->addWidget(CancelBtn);
  // From Top is the default button, so pressing Enter in the edit starts a search from the top.
  TopBtn->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(SrchStr1);
  layout->addWidget(CaseCheck);
  layout->addWidget(begin);
  setSizeGripEnabled(false);

  // Clicks go to slots rather than straight to accept, so the mode and text are stored before the
  // dialog closes.
  connect(TopBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::TopBtnClick);
  connect(CursorBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::CursorBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::CancelBtnClick);
}

void TGetSrchStrDlg::ResetSearch() {
  SearchText.clear();
  SearchMode = Cancelled;
  CaseDependent = false;
}

void TGetSrchStrDlg::FormActivate() {
  SrchStr1->setText(ToQString(SearchText));
  // Selecting the previous text lets the user type over it, or press Enter to repeat the same
  // search.
  SrchStr1->selectAll();
  CaseCheck->setChecked(CaseDependent);
  SrchStr1->setFocus();
}

void TGetSrchStrDlg::TopBtnClick() { BeginSearch(FromTop); }
void TGetSrchStrDlg::CursorBtnClick() { BeginSearch(FromCursor); }
void TGetSrchStrDlg::CancelBtnClick() { reject(); }

void TGetSrchStrDlg::BeginSearch(int mode) {
  SearchText = FromQString(SrchStr1->text());
  CaseDependent = CaseCheck->isChecked();
  // An empty search counts as cancelling, but the empty text and the checkbox state have still
  // been stored.
  if (SearchText.empty()) {
    reject();
    return;
  }
  SearchMode = mode;
  accept();
}

void TGetSrchStrDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Refilling on every show starts the dialog from the current values, including any cleared by
  // ResetSearch since the last run.
  FormActivate();
}

void TGetSrchStrDlg::reject() {
  // Overriding reject means the Escape key, which QDialog routes to reject, also sets Cancelled,
  // not only the Cancel button.
  SearchMode = Cancelled;
  QDialog::reject();
}

}  // namespace ombra
