// Ombra: the entry point. Creates the main window first, runs its start-up,
// then the message loop until the main window closes.

#include <QApplication>
#include <QDir>

#include "app/image_preview_window.h"
#include "app/install_paths.h"
#include "app/main_window.h"
#include "app/main_window_analysis.h"
#include "app/main_window_data.h"
#include "app/options_wiring.h"
#include "platform/linux_os.h"
#include "platform/qt_text.h"
#include "platform/qt_ui.h"
#include "reports/search_text_dialog.h"

int main(int argc, char** argv) {
  // Created first, because the Qt widgets and path calls below need the application object.
  QApplication app(argc, argv);
  QApplication::setApplicationName(ombra::kApplicationTitle);

  ombra::QtUi ui;
  ombra::LinuxOs os;
  // Three folders for options and data: share/ombra beside the executable's bin/, the folder the
  // program started in, and a per-user folder under home.
  ombra::OptionsFolders folders{
      ombra::ProgramFolderFor(ombra::PathFromQString(QCoreApplication::applicationDirPath())),
      ombra::PathFromQString(QDir::currentPath()),
      ombra::FallbackUserFolderFor(ombra::PathFromQString(QDir::homePath()))};

  ombra::SearchTextDialog search_dialog;
  // The data and analysis parts take the main window by reference, so it is built before them;
  // everything lives on main's stack until exec returns.
  ombra::MainWindow main_window(ui, os, folders);
  ombra::MainWindowData measurement_data(main_window, ui, os, search_dialog);
  ombra::MainWindowAnalysis analysis(main_window, measurement_data, ui, os, search_dialog, nullptr);
  ombra::WireOptionsDialog(main_window, ui, os, search_dialog);
  // Parented to the main window, which ShowImage uses to place it beside that window on its first
  // showing.
  ombra::ImagePreviewWindow image_view(&main_window);
  main_window.SetImageView(&image_view);
  main_window.StartUp();
  // StartUp can ask to end, for example on a small screen or without options; the window is then
  // never shown and main returns 1.
  if (main_window.TerminateRequested()) return 1;
  main_window.show();
  return QApplication::exec();
}
