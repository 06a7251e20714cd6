// Time to make one full-size image (target: under 60 ms on one core) and
// the installation's default datasets.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "dataset_generator.h"
#include "fits_image.h"
#include "observation.h"
#include "utc_time.h"

namespace {

using namespace ombra::mktransit;

// One 860 x 860 image of Venus 2004 from Udaipur, rendered, read out and
// written, on one thread.
void BM_Image860(benchmark::State& state) {
  const Station station = *StationByCode("UD");
  const GeodeticSite site{station.longitude_rad, station.latitude_rad, station.height_m};
  const double t = CivilSecondsOfDate(2004, 6, 8) + 8 * 3600.0;
  const TransitView view = ViewFromSite(Planet::kVenus, site, t);
  const Instrument instrument = InstrumentOf(1, station.number, kReferenceSize);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "mktransit_bench.fts";
  std::string error;
  for (auto _ : state) {
    Random random(42);
    Exposure e = ExposureOf(instrument, view, 1.0, {}, ImageSettings{}, random);
    const auto pixels = MakeSolarImage(e.scene, e.detector, random);
    WriteSolarFits(file.string(), kReferenceSize, pixels, e.header, &error);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_Image860)->Unit(benchmark::kMillisecond);

// The default datasets as the build makes them: Venus 2004 and 2012, all
// stations, 10-minute cadence, two threads.
void BM_DefaultDatasets(benchmark::State& state) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / "mktransit_bench_install";
  std::filesystem::create_directories(out);  // the generator writes only into an existing installation
  for (auto _ : state) {
    for (auto [year, month, day] : {std::array{2004, 6, 8}, std::array{2012, 6, 6}}) {
      DatasetRequest request;
      request.year = year;
      request.month = month;
      request.day = day;
      request.installation = out;
      request.stations.assign(kStations.begin(), kStations.end());
      std::ostringstream log;
      std::string error;
      if (!GenerateDataset(request, log, &error)) state.SkipWithError(error.c_str());
    }
  }
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_DefaultDatasets)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
