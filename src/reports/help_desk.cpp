/*
 * Ties the help topic dialog and the help window to the installation folder, and reports problems
 * through the shared Ui. A window loads its topic list once through LoadList and keeps the
 * returned list. ChooseTopic, ShowFile and ShowTopicTitled all end in HelpWindow::OpenTopic; only
 * ChooseTopic adds to the window's history. The folder callback is called again on each opening,
 * so the folder it gives at that moment is used.
 */
#include "reports/help_desk.h"

#include <QDialog>

#include "foundation/file_io.h"
#include "platform/ui.h"
#include "reports/help_topic_dialog.h"
#include "reports/help_window.h"

namespace ombra {

// The window keeps a reference to the dialog, so topic_dialog_ must be built first; the header
// declares it before window_. The window gets the member program_folder_, because the parameter
// has already been moved from.
HelpDesk::HelpDesk(Ui& ui, SearchTextDialog& search_dialog, std::function<std::string()> program_folder,
                   std::function<PrintHeading()> print_heading, QWidget* parent)
    : ui_(ui),
      program_folder_(std::move(program_folder)),
      topic_dialog_(new HelpTopicDialog(ui, search_dialog, parent)),
      window_(new HelpWindow({ui, search_dialog, *topic_dialog_, program_folder_, std::move(print_heading)}, parent)) {
  topic_dialog_->setObjectName("helpTopicDialog");
  window_->setObjectName("helpWindow");
}

// The dialog and the window belong to the parent widget.
HelpDesk::~HelpDesk() = default;

std::shared_ptr<HelpList> HelpDesk::LoadList(const std::string& file_name) {
  const std::string folder = program_folder_();
  // A file named with different letter case is still found. Otherwise the plain folder + name path
  // is read, and that path is the one the failure message shows; the folder must end in a
  // separator.
  const HelpListLoad load = LoadHelpList(FindFileIgnoringCase(folder, file_name).value_or(folder + file_name));
  // On failure load.list is null, and a later ChooseTopic on it reports that there is no list.
  if (load.failure) ui_.ShowMessage(*load.failure);
  return load.list;
}

void HelpDesk::ChooseTopic(const std::shared_ptr<HelpList>& list) {
  if (!list) {
    ui_.ShowMessage({"No Help List to Display!", "Ombra", MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  topic_dialog_->SetList(list);
  // The dialog accepts only when an ordinary topic was read, and it has then stored that topic's
  // row in list->SelectedIndex.
  if (ui_.RunModal(*topic_dialog_) != QDialog::Accepted) return;
  const HelpEntry* topic = list->GetEntry(list->SelectedIndex);
  if (topic == nullptr) return;
  window_->SetList(list);
  // true: a topic chosen from the menu joins the history, so Back can return to it.
  window_->OpenTopic(*topic, program_folder_(), true);
}

void HelpDesk::ShowFile(const std::string& title, const std::string& file_name) {
  // Clearing first and passing false leaves the history empty, so Back stays disabled for this
  // file.
  window_->ClearHistory();
  window_->OpenTopic({title, file_name}, program_folder_(), false);
}

bool HelpDesk::ShowTopicTitled(const std::shared_ptr<HelpList>& list, const std::string& title) {
  // A missing title gives -1 from FindTopic, and GetEntry(-1) gives null, so both cases fall to
  // the false return.
  const HelpEntry* topic = list ? list->GetEntry(list->FindTopic(title, 0, false)) : nullptr;
  if (topic == nullptr || !topic->IsTopic()) return false;
  window_->SetList(list);
  window_->ClearHistory();
  window_->OpenTopic(*topic, program_folder_(), false);
  return true;
}

}  // namespace ombra
