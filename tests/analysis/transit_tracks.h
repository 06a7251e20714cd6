#pragma once
// Generated measurements of a transit of Venus for the plot window's tests:
// three stations (1, 3 and 5) follow slightly curved tracks across the
// upper half of the disk, a few thousandths of a solar radius apart, each
// with twelve measurements from 5:17 to 11:02 UT and a small wobble.

#include <cmath>

#include "astro/date_time.h"
#include "measure/meas_record.h"

namespace ombra::test {

inline constexpr long double kTransitDayJD = 2453164.5L;  // 2004-06-08 0h UT
inline constexpr int kTrackStations[] = {1, 3, 5};

inline void AddGeneratedTracks(StationLists& lists) {
  const double day = static_cast<double>(kTransitDayJD - kSerialEpochJD);
  const long double offsets[] = {0.004L, 0, -0.003L};
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 12; ++i) {
      const double t = 0.22 + 0.02 * i + 0.001 * s;
      MeasRecord r;
      r.Planet = 1;
      r.Station = static_cast<std::uint8_t>(kTrackStations[s]);
      r.ObsTime = day + t;
      const long double u = t - 0.22L;
      r.X = -0.62L + 5.0L * u + 0.0004L * std::sin(3.0L * i + s);
      r.Y = 0.285L - 0.05L * u + 0.2L * (t - 0.34L) * (t - 0.34L) + offsets[s] + 0.0004L * std::cos(2.0L * i + s);
      lists.Station(r.Station).Insert(r);
    }
  }
}

}  // namespace ombra::test
