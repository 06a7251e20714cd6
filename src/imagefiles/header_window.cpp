#include "imagefiles/header_window.h"

namespace ombra {

void HeaderWindow::ShowHeader(const HeaderView& view) {
  if (!form_) form_ = std::make_unique<ReportWindow>(env_);
  ReportWindow& form = *form_;
  form.ClearLines();
  for (const std::string& line : view.lines) form.AddLine(line);
  form.SetCaption(view.caption);
  form.SetEditMenuVisible(view.edit_menu_visible);
  form.TextSaveRequest.filter_index = view.save_filter_index;
  form.TextFileName = view.text_file_name;
  form.showNormal();
  form.raise();
}

}  // namespace ombra
