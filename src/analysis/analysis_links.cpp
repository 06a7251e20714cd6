/*
 * Builds the hook sets that link the plot window with the observation-time and ephemeris windows;
 * every hook captures a window by reference, so the windows must outlive the hooks.
 */
#include "analysis/analysis_links.h"

namespace ombra {

ObservationTimeHooks ObservationTimeHooksFor(PlotWindow& plot) {
  return {[&plot] { return plot.EarliestTime(); }, [&plot] { plot.Redraw(); }};
}

PlotHooks PlotHooksFor(Ui& ui, ObservationTimeWindow& time_window, EphemerisReportWindow& ephemeris,
                       std::function<std::uint8_t()> planet_code) {
  return {
      .evaluate_fits = [&time_window] { time_window.EvaluateAtObservation(); },
      .parallax_report_visible = [&time_window] { return time_window.ParallaxReport().isVisible(); },
      .close_parallax_report =
          [&time_window] {
            // Only a report that is shown gets the close call.
            if (time_window.ParallaxReport().isVisible()) time_window.ParallaxReport().close();
          },
      .rebuild_parallax_report = [&time_window] { time_window.BuildParallaxReport(); },
      .select_observation_time = [&ui, &time_window] { return ui.RunModal(time_window) == QDialog::Accepted; },
      .show_ephemeris_report = [&ephemeris, planet_code] { ephemeris.ComputeAndShow(planet_code()); },
      .close_ephemeris_report =
          [&ephemeris] {
            if (ephemeris.isVisible()) ephemeris.close();
          },
  };
}

}  // namespace ombra
