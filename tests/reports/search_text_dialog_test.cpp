#include "reports/search_text_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace ombra {
namespace {

TEST(SearchTextDialog, StartsCancelledWithItsControls) {
  SearchTextDialog dialog;
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);
  EXPECT_FALSE(dialog.CaseDependent);
  EXPECT_EQ(dialog.SrchStr1->maxLength(), 80);
  EXPECT_EQ(dialog.CaseCheck->text(), "Case Dependent");
  EXPECT_EQ(dialog.TopBtn->text(), "From &Top");
  EXPECT_TRUE(dialog.TopBtn->isDefault());
  EXPECT_EQ(dialog.CursorBtn->text(), "&From Cursor");
  EXPECT_EQ(dialog.CancelBtn->text(), "&Cancel");
}

TEST(SearchTextDialog, ShowingPresentsTheLastSearchSelected) {
  SearchTextDialog dialog;
  dialog.SearchText = "Site ID";
  dialog.CaseDependent = true;
  dialog.show();
  EXPECT_EQ(dialog.SrchStr1->text(), "Site ID");
  EXPECT_EQ(dialog.SrchStr1->selectedText(), "Site ID");
  EXPECT_TRUE(dialog.CaseCheck->isChecked());
}

TEST(SearchTextDialog, SearchButtonsTakeTextCaseAndMode) {
  SearchTextDialog dialog;
  dialog.SrchStr1->setText("Boston");
  dialog.CaseCheck->setChecked(true);
  dialog.CursorBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SearchText, "Boston");
  EXPECT_TRUE(dialog.CaseDependent);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::FromCursor);

  dialog.TopBtn->click();
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::FromTop);
}

TEST(SearchTextDialog, EmptyTextCancelButtonAndClosingAllCancel) {
  SearchTextDialog dialog;
  dialog.TopBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);

  dialog.SrchStr1->setText("x");
  dialog.TopBtn->click();
  dialog.CancelBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);

  dialog.TopBtn->click();
  dialog.reject();  // Escape or the window's close box
  EXPECT_EQ(dialog.SearchMode, SearchTextDialog::Cancelled);
}

}  // namespace
}  // namespace ombra
