#pragma once
// The pixels a list box takes beside its lines: its frame and its vertical
// scroll bar. Windows sized to their widest line add them, so the lines fit
// without a horizontal scroll bar.

#include <QListWidget>
#include <QScrollBar>

namespace ombra {

// Windows sized to their lines stay this far inside the screen.
inline constexpr int kScreenMarginPx = 10;

inline int ListChrome(const QListWidget& list) {
  return list.verticalScrollBar()->sizeHint().width() + 2 * list.frameWidth();
}

}  // namespace ombra
