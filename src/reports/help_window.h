#pragma once
// HelpWindow: "Help - " + a topic's title, the topic's text in a list of
// lines. It searches in the text, prints it, follows the related topics
// named at its end, and goes back through the topics it showed. Closing it
// forgets that history.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/help_text.h"
#include "reports/print_layout.h"

class QAction;
class QListWidget;
class QMenu;

namespace ombra {

class HelpTopicDialog;
class SearchTextDialog;
class Ui;

struct HelpWindowEnv {
  Ui& ui;
  SearchTextDialog& search_dialog;
  HelpTopicDialog& topic_dialog;
  std::function<std::string()> program_folder;  // where every help file lies, ending in '/'
  std::function<PrintHeading()> print_heading;
};

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(HelpWindowEnv env, QWidget* parent = nullptr);

  // The list the related topics, Back and "Show Help Topics..." use.
  void SetList(std::shared_ptr<HelpList> list);
  // Shows `topic` from the text file in `folder`; when `add_to_history`, the
  // topic joins the history. A topic that cannot be shown is reported and
  // leaves the window as it was.
  void OpenTopic(const HelpEntry& topic, const std::string& folder, bool add_to_history);
  void ClearHistory();

  const HelpHistory& History() const { return history_; }
  std::vector<std::string> Lines() const;
  int RelatedTopicsLine() const { return related_topics_line_; }

  void OnSearchText();
  void OnBack();
  void OnShowTopics();
  void OnCloseTopicWindow() { close(); }
  void OnPrintTopic();
  // A double-click on a line: a related topic named there is opened.
  void OnLineDoubleClick(int row);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  bool Load(const HelpEntry& topic, const std::string& folder);

  HelpWindowEnv env_;
  std::shared_ptr<HelpList> list_;
  HelpHistory history_;
  int related_topics_line_ = -1;
  QMenu* topic_menu_;
  QAction* search_text_action_;
  QAction* print_topic_action_;
  QAction* show_topics_action_;
  QAction* close_topic_window_action_;
  QAction* back_action_;
  QListWidget* topic_lines_;
};

}  // namespace ombra
