#include "observation.h"

#include <algorithm>
#include <cmath>

namespace ombra::mktransit {

namespace {

// Streams of the dataset seed, one per purpose.
constexpr std::uint64_t kInstrumentStream = 1;
constexpr std::uint64_t kSunspotStream = 2;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// Atmospheric extinction in the red continuum at a good site, magnitudes per
// air mass (Rayleigh scattering, aerosols and ozone together).
constexpr double kExtinction_mag = 0.10;

// Seeing grows with air mass as X^(3/5) (the Fried parameter's dependence on
// the path length through the turbulence).
constexpr double kSeeingAirMassPower = 0.6;

// Hot pixels per 860 x 860 image.
constexpr double kHotPixelsPerReferenceImage = 6.0;

// The Sun's synodic rotation near the latitudes of spots, radians per day
// (13.2 degrees a day, a period of about 27.3 days).
constexpr double kSunRotation_rad_day = 13.2 * kDegree;

// A spot is drawn only this far from the planet's track (solar radii): clear
// of the planet, its parallax between stations and the spot's own motion
// during the transit.
constexpr double kSpotTrackClearance = 0.2;

}  // namespace

Instrument InstrumentOf(std::uint64_t seed, int station_number, int size) {
  Random r(DeriveSeed(seed, {kInstrumentStream, static_cast<std::uint64_t>(station_number)}));
  const double f = static_cast<double>(size) / kReferenceSize;
  Instrument in;
  in.scale_arcsec_px = kReferenceScale_arcsec_px / f * r.Uniform(0.985, 1.015);
  in.centre_column = (size - 1) / 2.0 + r.Uniform(-0.015, 0.015) * size;
  in.centre_row = (size - 1) / 2.0 + r.Uniform(-0.015, 0.015) * size;
  in.drift_column_px_h = r.Uniform(-0.4, 0.4) * f;
  in.drift_row_px_h = r.Uniform(-0.4, 0.4) * f;
  in.jitter_px = 0.1 * f;
  in.zenith_centre_adu = r.Uniform(21000.0, 23000.0);
  in.exptime_s = 0.010 + 0.002 * static_cast<double>(r.Below(10));
  in.clock_offset_s = static_cast<int>(r.Below(60));
  const long hot_count = std::max(1L, std::lround(kHotPixelsPerReferenceImage * f * f));
  for (long i = 0; i < hot_count; ++i) {
    HotPixel hot;
    hot.column = static_cast<int>(r.Below(static_cast<std::uint64_t>(size)));
    hot.row = static_cast<int>(r.Below(static_cast<std::uint64_t>(size)));
    hot.excess_adu = r.Uniform(0.25, 0.5) * in.zenith_centre_adu;
    in.hot_pixels.push_back(hot);
  }
  return in;
}

std::vector<SunspotGroup> DrawSunspots(std::uint64_t seed, const std::vector<double>& track_x,
                                       const std::vector<double>& track_y) {
  Random r(DeriveSeed(seed, {kSunspotStream}));
  const std::size_t wanted = 2 + r.Below(3);
  std::vector<SunspotGroup> groups;
  for (int attempt = 0; attempt < 200 && groups.size() < wanted; ++attempt) {
    SunspotGroup g;
    g.latitude_rad = (r.Uniform() < 0.5 ? -1.0 : 1.0) * r.Uniform(5.0, 30.0) * kDegree;
    g.longitude_at_epoch_rad = r.Uniform(-60.0, 60.0) * kDegree;
    g.umbra_rad = r.Uniform(0.004, 0.010);
    g.penumbra_rad = 2.2 * g.umbra_rad;
    const double x = std::cos(g.latitude_rad) * std::sin(g.longitude_at_epoch_rad);
    const double y = std::sin(g.latitude_rad);
    bool clear = true;
    for (std::size_t i = 0; i < track_x.size(); ++i)
      clear = clear && std::hypot(x - track_x[i], y - track_y[i]) > kSpotTrackClearance;
    if (clear) groups.push_back(g);
  }
  return groups;
}

std::vector<Sunspot> SunspotsAt(const std::vector<SunspotGroup>& groups, double epoch_s,
                                double utc_s) {
  std::vector<Sunspot> spots;
  for (const SunspotGroup& g : groups) {
    const double longitude =
        g.longitude_at_epoch_rad + kSunRotation_rad_day * (utc_s - epoch_s) / 86400.0;
    if (std::cos(g.latitude_rad) * std::cos(longitude) <= 0.05) continue;  // behind the limb
    spots.push_back({std::cos(g.latitude_rad) * std::sin(longitude), std::sin(g.latitude_rad),
                     g.umbra_rad, g.penumbra_rad});
  }
  return spots;
}

double AirMass(double altitude_deg) {
  return 1.0 /
         (std::sin(altitude_deg * kDegree) + 0.50572 * std::pow(altitude_deg + 6.07995, -1.6364));
}

Exposure ExposureOf(const Instrument& instrument, const TransitView& view, double hours_since_first,
                    const std::vector<Sunspot>& sunspots, const ImageSettings& settings,
                    Random& random) {
  const double air_mass = AirMass(view.sun_altitude_deg);
  Exposure e;
  SolarScene& s = e.scene;
  s.size = settings.size;
  s.disk_radius_px = view.sun_semidiameter_arcsec / instrument.scale_arcsec_px;
  s.disk_column = instrument.centre_column + instrument.drift_column_px_h * hours_since_first +
                  instrument.jitter_px * random.Normal();
  s.disk_row = instrument.centre_row + instrument.drift_row_px_h * hours_since_first +
               instrument.jitter_px * random.Normal();
  s.planet_column = s.disk_column + view.x * s.disk_radius_px;
  s.planet_row = s.disk_row - view.y * s.disk_radius_px;
  s.planet_radius_px = view.planet_radius * s.disk_radius_px;
  s.disk_centre_adu =
      instrument.zenith_centre_adu * std::pow(10.0, -0.4 * kExtinction_mag * (air_mass - 1.0));
  s.seeing_fwhm_px = settings.seeing_fwhm_px * std::pow(air_mass, kSeeingAirMassPower);
  s.sunspots = sunspots;

  e.detector.noise = settings.noise;
  if (settings.noise) e.detector.hot_pixels = instrument.hot_pixels;

  e.header.object = "Sun";
  e.header.exptime_s = instrument.exptime_s;
  const double error_column = settings.limb_error_px * random.Normal();
  const double error_row = settings.limb_error_px * random.Normal();
  const double error_radius = settings.limb_error_px * random.Normal();
  SetLimbFit(s.disk_column + error_column, s.disk_row + error_row, s.disk_radius_px + error_radius,
             settings.size, &e.header);
  return e;
}

}  // namespace ombra::mktransit
