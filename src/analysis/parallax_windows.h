#pragma once
// The observation-time window and the ephemeris report joined to the plot
// window: the plot's commands open them, a fit run reads the new tracks
// off at the chosen moment, and the plot's markers follow the scroll bar.
// Typical use, once each at start-up:
//   ObservationTimeWindow time_window(ui, reports, exercise, fits, analysis, PlotTimeHooks(plot));
//   EphemerisReportWindow ephemeris(reports, analysis, {...});
//   PlotHooks hooks{...};  // help and the rest
//   JoinParallaxWindows(hooks, ui, time_window, ephemeris, [&] { return exercise.PlanetCode; });
//   plot.SetHooks(hooks);
// and when the measurements are cleared: time_window.DataCleared().

#include <cstdint>
#include <functional>

#include "analysis/ephemeris_report_window.h"
#include "analysis/observation_time_window.h"
#include "analysis/plot_window.h"

namespace ombra {

// The observation-time window's view of the plot window: where the scroll
// bar starts, and the repaint that moves the markers.
ObservationTimeHooks PlotTimeHooks(PlotWindow& plot);

// Sets the hooks of `hooks` that lead to the two windows (the others stay):
// reading the fits off, the parallax report, the modal time choice, and
// "Sun, Planet, Baseline Data..." for the planet (1 Venus, 2 Mercury) of
// the run in use.
void JoinParallaxWindows(PlotHooks& hooks, Ui& ui, ObservationTimeWindow& time_window,
                         EphemerisReportWindow& ephemeris, std::function<std::uint8_t()> planet_code);

}  // namespace ombra
