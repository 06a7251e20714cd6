/*
 * Gathers the SearchTextDialog's line edit, check box and three buttons by object name once, so
 * tests drive the dialog through the same widgets a user would.
 */
#pragma once
// The search dialog's controls, as a user finds them.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "reports/search_text_dialog.h"
#include "support/find_child.h"

namespace ombra::test {

struct SearchControls {
  // FindChild throws if any object name is missing, so construction fails with that name when the
  // dialog's names change.
  explicit SearchControls(const SearchTextDialog& dialog)
      : search_string(FindChild<QLineEdit>(dialog, "searchStringEdit")),
        case_dependent(FindChild<QCheckBox>(dialog, "caseDependentCheckBox")),
        from_top(FindChild<QPushButton>(dialog, "fromTopButton")),
        from_cursor(FindChild<QPushButton>(dialog, "fromCursorButton")),
        cancel(FindChild<QPushButton>(dialog, "cancelButton")) {}

  QLineEdit* search_string;
  QCheckBox* case_dependent;
  QPushButton* from_top;
  QPushButton* from_cursor;
  QPushButton* cancel;
};

}  // namespace ombra::test
