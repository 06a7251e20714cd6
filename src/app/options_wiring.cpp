/*
 * Runs the options dialog whenever the main window asks for it, building its environment on each
 * call. The station list's report gets the UI, the search dialog, the window's work folder and a
 * print heading, and the station list window is run modally.
 */
#include "app/options_wiring.h"

#include <cstdio>

#include "app/main_window.h"
#include "astro/date_time.h"
#include "config/options_dialog.h"

namespace ombra {
namespace {

// The heading of a printed station list: now, the names and the table.
PrintHeading HeadingNow(MainWindow& window, Os& os) {
  // HeadingNow runs each time a heading is requested, so the printed time is the time of printing,
  // with seconds cut to whole numbers.
  DateRec now;
  SetNow(now, os.Now());
  char date_time[40];
  std::snprintf(date_time, sizeof date_time, "%04d/%02d/%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                now.ClockTime.Hour, now.ClockTime.Minute, static_cast<int>(now.ClockTime.Seconds));
  const LoginRec& login = window.Login();
  return {date_time, {login.Name1, login.Name2, login.Name3, login.Name4}, window.WorkingOptions().LabTableNumber};
}

}  // namespace

void WireOptionsDialog(MainWindow& window, Ui& ui, Os& os, SearchTextDialog& search_dialog) {
  window.SetOptionsDialog([&window, &ui, &os, &search_dialog](Options& options) {
    ReportEnv report{ui, search_dialog, [&window] { return window.WorkFolder(); },
                     [&window, &os] { return HeadingNow(window, os); }};
    OptionsDialogEnv env{
        SiteListEnv{report, StationPlace{options.StationFile, options.UserFolder, options.ProgramFolder},
                    [](SiteListWindow& list) { RunWindowModally(list); }},
        {}};
    return RunOptionsDialog(ui, &options, env, &window);
  });
}

}  // namespace ombra
