#pragma once
// How one station's instrument sees the transit: its own plate scale, disk
// centre with a slow drift, exposure, sensor defects and the atmosphere's
// extinction and seeing, turning the truth geometry of an instant into the
// scene and detector of one image.

#include <cstdint>
#include <vector>

#include "fits_image.h"
#include "solar_image.h"
#include "truth_geometry.h"

namespace ombra::mktransit {

// The reference instrument: 860 x 860 pixels of about 2.456 arcseconds, which
// puts the June Sun (945 arcseconds) about 385 pixels in radius.
constexpr int kReferenceSize = 860;
constexpr double kReferenceScale_arcsec_px = 2.456;

// The least solar altitude at which a station takes images, degrees.
constexpr double kMinimumSunAltitude_deg = 10.0;

struct Instrument {
  double scale_arcsec_px;                    // plate scale
  double centre_column, centre_row;          // disk centre at the first image
  double drift_column_px_h, drift_row_px_h;  // slow drift of the pointing
  double jitter_px;                          // image-to-image pointing noise
  double zenith_centre_adu;                  // disk-centre signal with the Sun at the zenith
  double exptime_s;
  int clock_offset_s;  // seconds past the minute of every exposure
  std::vector<HotPixel> hot_pixels;
};

// The instrument of a station (1..7) for images of `size` pixels, drawn from
// the dataset's seed: the same seed gives the same instrument.
Instrument InstrumentOf(std::uint64_t seed, int station_number, int size);

// Sunspots on the Sun during one transit, fixed on the rotating Sun.
struct SunspotGroup {
  double latitude_rad;            // heliographic latitude
  double longitude_at_epoch_rad;  // from the central meridian at the epoch
  double umbra_rad, penumbra_rad;
};

// A few sunspots drawn from the seed, kept clear of the planet's track (the
// track's points in solar radii); their longitudes are those of the epoch
// passed to SunspotsAt.
std::vector<SunspotGroup> DrawSunspots(std::uint64_t seed, const std::vector<double>& track_x,
                                       const std::vector<double>& track_y);

// Where the spots stand on the disk at utc_s (epoch_s is their reference
// instant). The Sun's rotation axis is taken along the image's vertical.
std::vector<Sunspot> SunspotsAt(const std::vector<SunspotGroup>& groups, double epoch_s,
                                double utc_s);

// Air mass for a true solar altitude (degrees): Kasten & Young, Appl. Opt. 28,
// 4735 (1989).
double AirMass(double altitude_deg);

struct ImageSettings {
  int size = kReferenceSize;
  bool noise = true;
  double limb_error_px = 0.05;  // deviation of the header's limb fit
  double seeing_fwhm_px = 1.2;  // at the zenith
};

// Everything needed to make and label one image.
struct Exposure {
  SolarScene scene;
  Detector detector;
  FitsHeader header;  // all but date, time and site
};

// The exposure of one image at utc_s: `view` is the truth for the station,
// hours_since_first the time since the station's first image, `random` the
// image's own stream (pointing jitter, limb-fit error; the caller then uses
// it for the noise).
Exposure ExposureOf(const Instrument& instrument, const TransitView& view, double hours_since_first,
                    const std::vector<Sunspot>& sunspots, const ImageSettings& settings,
                    Random& random);

}  // namespace ombra::mktransit
