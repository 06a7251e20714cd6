// One full evaluation as the ephemeris and baseline report makes it: Sun and
// planet ephemeris at the observation moment, then the baselines and the AU
// of one station pair.

#include <benchmark/benchmark.h>

#include "analysis/ephemeris_au.h"

namespace ombra {
namespace {

void EphemerisAndBaseline(benchmark::State& state, Planet planet) {
  ObservationRecord rec;
  SetJulianDate(rec.Moment, 2453164.84722222L);  // 2004-06-08 08:20 UT
  for (auto _ : state) {
    ComputeSunEphemeris(rec);
    ComputePlanetEphemeris(rec, planet);
    const Baselines b = ComputeBaselines(rec, Station(1), Station(2));
    benchmark::DoNotOptimize(ComputeAU(rec, 0.03607L, b.ProjectedBaseline));
  }
}

BENCHMARK_CAPTURE(EphemerisAndBaseline, Venus, Planet::Venus);
BENCHMARK_CAPTURE(EphemerisAndBaseline, Mercury, Planet::Mercury);

}  // namespace
}  // namespace ombra
