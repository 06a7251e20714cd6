/*
 * Builds the hooks by which the plot window reaches the observation-time window and the ephemeris
 * report. Every lambda keeps references, so the plot, both windows and the Ui must outlive the
 * hooks.
 */
#include "analysis/parallax_windows.h"

namespace ombra {

ObservationTimeHooks PlotTimeHooks(PlotWindow& plot) {
  return {[&plot] { return plot.EarliestTime(); }, [&plot] { plot.Redraw(); }};
}

void JoinParallaxWindows(PlotHooks& hooks, Ui& ui, ObservationTimeWindow& time_window,
                         EphemerisReportWindow& ephemeris, std::function<std::uint8_t()> planet_code) {
  hooks.evaluate_fits = [&time_window] { time_window.EvaluateAtObservation(); };
  hooks.parallax_report_visible = [&time_window] { return time_window.ParallaxReport().isVisible(); };
  hooks.close_parallax_report = [&time_window] { time_window.ParallaxReport().close(); };
  hooks.rebuild_parallax_report = [&time_window] { time_window.BuildParallaxReport(); };
  hooks.select_observation_time = [&ui, &time_window] { return ui.RunModal(time_window) == QDialog::Accepted; };
  // planet_code is called on each request, so the ephemeris follows the run's planet at that time.
  hooks.show_ephemeris_report = [&ephemeris, planet_code = std::move(planet_code)] {
    ephemeris.ComputeAndShow(planet_code());
  };
  hooks.close_ephemeris_report = [&ephemeris] { ephemeris.close(); };
}

}  // namespace ombra
