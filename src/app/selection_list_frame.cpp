/*
 * Builds and fills the list window that dataset and site selection share. The layout has no
 * margins, and its fixed size follows the list. The menu bar carries an empty List menu for the
 * caller's actions. FillSelectionList sizes the bold fixed-pitch list from its widest line and its
 * line count.
 */
#include "app/selection_list_frame.h"

#include <QDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/exercise.h"
#include "platform/qt_text.h"

namespace ombra {

SelectionListFrame BuildSelectionListFrame(QDialog& dialog, const char* title, const char* list_name) {
  dialog.setWindowTitle(title);
  dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* menu_bar = new QMenuBar(&dialog);
  QMenu* list_menu = menu_bar->addMenu("&List");
  list_menu->setObjectName("listMenu");
  layout->setMenuBar(menu_bar);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(list_name);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setBold(true);
  list->setFont(font);
  layout->addWidget(list);
  return {list_menu, list};
}

void FillSelectionList(QListWidget& list, const std::vector<std::string>& lines, int screen_width, int extra_width) {
  list.clear();
  // Widths are measured in the list's own bold fixed font, so BuildSelectionListFrame must already
  // have set that font.
  const QFontMetrics metrics(list.font());
  int widest = 0;
  for (const std::string& line : lines) {
    const QString text = ToQString(line);
    list.addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const RunSelectionSize size =
      RunSelectionClientSize(widest, metrics.height(), static_cast<int>(lines.size()), screen_width);
  // Fixing the list's size also resizes the whole window, because its layout is SetFixedSize.
  list.setFixedSize(size.client_width + extra_width, size.client_height);
  list.horizontalScrollBar()->setRange(0, size.scroll_range);
}

}  // namespace ombra
