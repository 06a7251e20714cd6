#pragma once
// What the dataset and site selection windows share: a "&List" menu bar
// over one list of bold fixed-pitch lines, the window staying on top and
// sized to its list, and the list sized to its lines.

#include <string>
#include <vector>

class QDialog;
class QListWidget;
class QMenu;

namespace ombra {

struct SelectionListFrame {
  QMenu* list_menu;
  QListWidget* list;
};

// Builds the frame in `dialog`, captioned `title`; the list is named `list_name`.
SelectionListFrame BuildSelectionListFrame(QDialog& dialog, const char* title, const char* list_name);

// Replaces the list's lines and sizes it by the selection rule for this
// screen, `extra_width` pixels wider.
void FillSelectionList(QListWidget& list, const std::vector<std::string>& lines, int screen_width,
                       int extra_width = 0);

}  // namespace ombra
