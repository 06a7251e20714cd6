#pragma once
// The small dialog that asks for a search string: the report windows, the
// help topic list and the main window's lists use the one instance made at
// start-up. The caller sets the caption, runs it modally and reads
// SearchText, CaseDependent and SearchMode afterwards.

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ombra {

class SearchTextDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int FromTop = 0;
  static constexpr int FromCursor = 1;
  static constexpr int Cancelled = 2;

  explicit SearchTextDialog(QWidget* parent = nullptr);

  // Forgets the last search, so the next one starts fresh.
  void ResetSearch();

  std::string SearchText;
  bool CaseDependent = false;
  int SearchMode = Cancelled;

  // Closing the dialog in any way but a search button cancels the search.
  void reject() override;

 protected:
  // Every showing presents the last search, its text selected for retyping.
  void showEvent(QShowEvent* event) override;

 private:
  void BeginSearch(int mode);

  QLineEdit* search_string_edit_;
  QCheckBox* case_dependent_check_box_;
  QPushButton* from_top_button_;
  QPushButton* from_cursor_button_;
  QPushButton* cancel_button_;
};

}  // namespace ombra
