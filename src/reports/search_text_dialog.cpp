/*
 * Builds a modal prompt for a search string and hands its result back through the public fields
 * SearchText, CaseDependent and SearchMode. Both From buttons go through BeginSearch. It copies
 * the field and check box into those fields, then accepts with the button's mode, or rejects when
 * the text is empty. Cancel, Escape and closing the window all reach the reject override, which
 * leaves SearchMode at Cancelled. Each showing refills the controls from the fields, so a search
 * carries over until ResetSearch clears it.
 */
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
      search_string_edit_(new QLineEdit(this)),
      case_dependent_check_box_(new QCheckBox("Case Dependent", this)),
      from_top_button_(new QPushButton("From &Top", this)),
      from_cursor_button_(new QPushButton("&From Cursor", this)),
      cancel_button_(new QPushButton("&Cancel", this)) {
  search_string_edit_->setObjectName("searchStringEdit");
  case_dependent_check_box_->setObjectName("caseDependentCheckBox");
  from_top_button_->setObjectName("fromTopButton");
  from_cursor_button_->setObjectName("fromCursorButton");
  cancel_button_->setObjectName("cancelButton");
  // The line edit cuts off typing or pasting past kSearchTextMax characters, so SearchText never
  // grows longer than that.
  search_string_edit_->setMaxLength(kSearchTextMax);
  search_string_edit_->setMinimumWidth(260);
  auto* label = new QLabel("Search String:", this);
  label->setBuddy(search_string_edit_);

  auto* begin = new QGroupBox("Begin Search:", this);
  auto* buttons = new QHBoxLayout(begin);
  buttons->addWidget(from_top_button_);
  buttons->addWidget(from_cursor_button_);
  buttons->addWidget(cancel_button_);
  // Enter in the text field presses From Top, because it is the default button.
  from_top_button_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(search_string_edit_);
  layout->addWidget(case_dependent_check_box_);
  layout->addWidget(begin);
  setSizeGripEnabled(false);

  connect(from_top_button_, &QPushButton::clicked, this, [this] { BeginSearch(FromTop); });
  connect(from_cursor_button_, &QPushButton::clicked, this, [this] { BeginSearch(FromCursor); });
  connect(cancel_button_, &QPushButton::clicked, this, &SearchTextDialog::reject);
}

void SearchTextDialog::ResetSearch() {
  SearchText.clear();
  SearchMode = Cancelled;
  CaseDependent = false;
}

void SearchTextDialog::BeginSearch(int mode) {
  SearchText = FromQString(search_string_edit_->text());
  CaseDependent = case_dependent_check_box_->isChecked();
  // The text and case are stored before this test, so an empty submit still overwrites the last
  // search with empty text before cancelling.
  if (SearchText.empty()) {
    reject();
    return;
  }
  SearchMode = mode;
  accept();
}

void SearchTextDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  search_string_edit_->setText(ToQString(SearchText));
  search_string_edit_->selectAll();
  case_dependent_check_box_->setChecked(CaseDependent);
  search_string_edit_->setFocus();
}

void SearchTextDialog::reject() {
  SearchMode = Cancelled;
  QDialog::reject();
}

}  // namespace ombra
