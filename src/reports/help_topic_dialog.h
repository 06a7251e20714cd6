#pragma once
// HelpTopicDialog: "Select Help Topic", the list of a help topic list's
// titles with headings and blank separators. Run modally: OK when the
// student chose an ordinary topic (its line becomes the list's
// SelectedIndex), Cancel when the dialog was closed.

#include <QDialog>
#include <memory>

#include "reports/help_text.h"

class QAction;
class QListWidget;
class QMenu;

namespace ombra {

class SearchTextDialog;
class Ui;

class HelpTopicDialog : public QDialog {
  Q_OBJECT

 public:
  HelpTopicDialog(Ui& ui, SearchTextDialog& search_dialog, QWidget* parent = nullptr);

  // The list shown; the dialog opens on its SelectedIndex.
  void SetList(std::shared_ptr<HelpList> list) { list_ = std::move(list); }
  const std::shared_ptr<HelpList>& List() const { return list_; }

  void OnFindTopic();
  void OnReadTopic();
  void OnCloseTopics();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Prepare();
  int SelectedRow() const;
  void ShowAtTop(int row);

  Ui& ui_;
  SearchTextDialog& search_dialog_;
  std::shared_ptr<HelpList> list_;
  QMenu* topics_menu_;
  QAction* find_topic_action_;
  QAction* read_topic_action_;
  QAction* close_topics_action_;
  QListWidget* topic_list_;
};

}  // namespace ombra
