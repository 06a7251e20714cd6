/*
 * Tests SearchTextDialog's public fields SearchText, CaseDependent and SearchMode as the contract
 * with its caller. It checks their defaults at construction, how showing the dialog copies them
 * into the controls, and how each button or rejection sets them. Controls are reached through
 * SearchControls.
 */
#include "reports/search_text_dialog.h"

#include <gtest/gtest.h>

#include "search_controls.h"

namespace ombra {
namespace {

using test::SearchControls;

TEST(SearchTextDialog, StartsCancelledWithItsControls) {
  SearchTextDialog dialog;
  const SearchControls controls(dialog);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);
  EXPECT_FALSE(dialog.CaseDependent);
  EXPECT_EQ(controls.search_string->maxLength(), 80);
  EXPECT_EQ(controls.case_dependent->text(), "Case Dependent");
  EXPECT_EQ(controls.from_top->text(), "From &Top");
  EXPECT_TRUE(controls.from_top->isDefault());
  EXPECT_EQ(controls.from_cursor->text(), "&From Cursor");
  EXPECT_EQ(controls.cancel->text(), "&Cancel");
}

// Showing the dialog loads the stored text and case flag into the controls and selects the whole
// text, so typing replaces the previous search.
TEST(SearchTextDialog, ShowingPresentsTheLastSearchSelected) {
  SearchTextDialog dialog;
  const SearchControls controls(dialog);
  dialog.SearchText = "Site ID";
  dialog.CaseDependent = true;
  dialog.show();
  EXPECT_EQ(controls.search_string->text(), "Site ID");
  EXPECT_EQ(controls.search_string->selectedText(), "Site ID");
  EXPECT_TRUE(controls.case_dependent->isChecked());
}

// Either search button accepts the dialog. Clicking From Top after From Cursor shows that each
// click sets the mode afresh.
TEST(SearchTextDialog, SearchButtonsTakeTextCaseAndMode) {
  SearchTextDialog dialog;
  const SearchControls controls(dialog);
  controls.search_string->setText("Boston");
  controls.case_dependent->setChecked(true);
  controls.from_cursor->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SearchText, "Boston");
  EXPECT_TRUE(dialog.CaseDependent);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::FromCursor);

  controls.from_top->click();
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::FromTop);
}

// With an empty search string From Top rejects instead of accepting. Cancel and reject() both set
// SearchMode back to Cancelled, even after an accepted search.
TEST(SearchTextDialog, EmptyTextCancelButtonAndClosingAllCancel) {
  SearchTextDialog dialog;
  const SearchControls controls(dialog);
  controls.from_top->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);

  controls.search_string->setText("x");
  controls.from_top->click();
  controls.cancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);

  controls.from_top->click();
  dialog.reject();  // Escape or the window's close box
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);
}

}  // namespace
}  // namespace ombra
