#include "imagefiles/header_window.h"

#include <QMenu>

namespace ombra {

void HeaderWindow::ShowHeader(const HeaderView& view) {
  if (!form_) form_ = std::make_unique<ReportWindow>(env_);
  ReportWindow& form = *form_;
  form.ClearLines();
  for (const std::string& line : view.lines) form.AddLine(line);
  form.SetCaption(view.caption);
  form.Edit1->menuAction()->setVisible(view.edit_menu_visible);
  form.SaveDialog1.filter_index = view.save_filter_index;
  form.TextFileName = view.text_file_name;
  form.showNormal();
  form.raise();
}

}  // namespace ombra
