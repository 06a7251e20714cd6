#pragma once
// HelpDesk: the program's help, as every window's Help menu reaches it. It
// owns the topic choice dialog and the help window (made once, kept for the
// run) and knows the installation folder where topic lists and help texts lie.
//
// The image window and the plot window load their own topic list with
// LoadList (when they are shown, from the options' list file name) and call
// ChooseTopic from their Help menu.

#include <functional>
#include <memory>
#include <string>

#include "reports/help_text.h"
#include "reports/print_layout.h"

class QWidget;

namespace ombra {

class HelpTopicDialog;
class HelpWindow;
class SearchTextDialog;
class Ui;

class HelpDesk {
 public:
  HelpDesk(Ui& ui, SearchTextDialog& search_dialog, std::function<std::string()> program_folder,
           std::function<PrintHeading()> print_heading, QWidget* parent);
  ~HelpDesk();
  HelpDesk(const HelpDesk&) = delete;
  HelpDesk& operator=(const HelpDesk&) = delete;

  // The topic list `file_name` of the installation folder; a list that
  // cannot be read is reported and gives none.
  std::shared_ptr<HelpList> LoadList(const std::string& file_name);
  // A Help menu: the topic dialog on `list`; on OK the chosen topic is shown
  // and added to the help window's history.
  void ChooseTopic(const std::shared_ptr<HelpList>& list);
  // "On Help" and "User": a whole help file as one topic titled `title`,
  // shown with an empty history.
  void ShowFile(const std::string& title, const std::string& file_name);
  // The topic of `list` titled `title`, shown with an empty history (the
  // spreadsheet report's formatting help). False when the list has none.
  bool ShowTopicTitled(const std::shared_ptr<HelpList>& list, const std::string& title);

  HelpTopicDialog& TopicDialog() { return *topic_dialog_; }
  HelpWindow& Window() { return *window_; }

 private:
  Ui& ui_;
  std::function<std::string()> program_folder_;
  HelpTopicDialog* topic_dialog_;
  HelpWindow* window_;
};

}  // namespace ombra
