#pragma once
// The plot window and the windows it leads to, linked both ways: the
// observation-time window starts from the plot's earliest measurement and
// moves its markers; the plot's fit commands read the tracks off at the
// chosen moment and refresh a shown parallax report; its Data menu opens the
// observation time and the ephemeris report, and closing it closes both
// reports. The owner makes the windows, then:
//   ObservationTimeWindow time(..., ObservationTimeHooksFor(plot));
//   plot.SetHooks(PlotHooksFor(ui, time, ephemeris, planet_code));

#include <cstdint>
#include <functional>

#include "analysis/ephemeris_report_window.h"
#include "analysis/observation_time_window.h"
#include "analysis/plot_window.h"

namespace ombra {

ObservationTimeHooks ObservationTimeHooksFor(PlotWindow& plot);

// planet_code: of the run in use (1 Venus, 2 Mercury), for the ephemeris.
PlotHooks PlotHooksFor(Ui& ui, ObservationTimeWindow& time_window, EphemerisReportWindow& ephemeris,
                       std::function<std::uint8_t()> planet_code);

}  // namespace ombra
