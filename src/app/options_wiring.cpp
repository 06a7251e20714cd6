#include "app/options_wiring.h"

#include "app/main_window.h"
#include "config/options_dialog.h"
#include "measure/region_size_dialog.h"

namespace ombra {

void WireOptionsDialog(MainWindow& window, Ui& ui, const ReportEnv& reports, RegionSizeDialog& region_dialog) {
  window.SetOptionsDialog([&window, &ui, &reports, &region_dialog](Options& options) {
    OptionsDialogEnv env{
        SiteListEnv{reports, StationPlace{options.StationFile, options.UserFolder, options.ProgramFolder},
                    [](SiteListWindow& list) { RunWindowModally(list); }},
        [&ui, &region_dialog](std::uint8_t size) -> std::optional<std::uint8_t> {
          const std::optional<int> chosen = region_dialog.ChooseDefaultSize(ui, size);
          if (!chosen) return std::nullopt;
          return static_cast<std::uint8_t>(*chosen);
        }};
    return RunOptionsDialog(ui, &options, env, &window);
  });
}

}  // namespace ombra
