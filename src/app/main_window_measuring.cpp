#include "app/main_window_measuring.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "app/main_window.h"
#include "app/main_window_data.h"
#include "measure/image_window.h"
#include "measure/record_dialog.h"
#include "reports/help_desk.h"

namespace ombra {

MainWindowMeasuring::MainWindowMeasuring(MainWindow& window, MainWindowData& data, Ui& ui) {
  MainMenu& menu = window.Menu();
  ImageWindowHooks hooks;
  hooks.current_run = [&window] {
    return ExerciseRun{window.Exercise().PlanetCode, window.Exercise().CurrentStation};
  };
  hooks.set_preferences_enabled = [&menu](bool enabled) {
    if (menu.preferences->menuAction()->isVisible()) menu.preferences->setEnabled(enabled);
  };
  // The main window's own commands, run only when it offers them.
  const auto command = [](QAction* action) {
    return [action] {
      if (action->isEnabled()) action->trigger();
    };
  };
  hooks.animation_on = command(menu.animation_on);
  hooks.animation_off = command(menu.animation_off);
  hooks.stop_animation = hooks.animation_off;
  hooks.set_animation_rate = command(menu.set_animation_rate);
  hooks.current_image_position = [&window] { return window.CurrentImagePosition(); };
  hooks.view_header = [&window](const FitsImage& image) { window.ShowFitsHeader(image); };
  hooks.load_help_list = [&window](const std::string& file_name) { return window.Help().LoadList(file_name); };
  hooks.choose_help_topic = [&window](const std::shared_ptr<HelpList>& list) { window.Help().ChooseTopic(list); };
  // The dialog may not have been shown yet, when its geometry is still Qt's
  // placeholder: it will be at least as tall as its layout asks.
  hooks.record_dialog_height = [&data] {
    return std::max(data.Dialog().frameGeometry().height(), data.Dialog().sizeHint().height());
  };
  image_window_ = std::make_unique<ImageWindow>(ui, window.WorkingOptions(), data.Dialog(), hooks);
  window.SetImageView(image_window_.get());

  ImageWindow& image_window = *image_window_;
  data.shown_image_time = [&image_window]() -> std::optional<double> {
    if (const FitsImage* image = image_window.ShownImage()) return image->ObsTime;
    return std::nullopt;
  };
  data.image_window_width = [&image_window] {
    return image_window.isVisible() ? image_window.frameGeometry().width() : 0;
  };
  // The recorded spots are drawn on the image as well as in a shown plot.
  data.repaint_records = [&image_window, plot_repaint = data.repaint_records] {
    if (image_window.isVisible()) image_window.RecordsChanged();
    if (plot_repaint) plot_repaint();
  };
  data.data_cleared = [&image_window, plot_cleared = data.data_cleared] {
    if (image_window.isVisible()) image_window.RecordsChanged();
    if (plot_cleared) plot_cleared();
  };
}

MainWindowMeasuring::~MainWindowMeasuring() = default;

}  // namespace ombra
