#pragma once
// A full-disk solar image with a planet in transit: the scene as the
// telescope forms it (limb-darkened disk, scattered-light sky, sunspots, the
// planet's dark disk), the seeing blur, and the detector's read-out (photon
// and read noise, hot pixels, 16-bit values).
//
// Image coordinates: column to the right, row downward, row 0 the first row
// written to the file and the top of the image as the program shows it;
// pixel centres are at whole numbers.

#include <cstdint>
#include <vector>

#include "prng.h"

namespace ombra::mktransit {

// A sunspot on the visible hemisphere: centre in disk coordinates (solar
// radii, x right, y up) and the angular radii of umbra and penumbra on the
// solar sphere (radians).
struct Sunspot {
  double x, y;
  double umbra_rad, penumbra_rad;
};

struct SolarScene {
  int size = 860;  // size x size pixels
  double disk_column = 430, disk_row = 430;
  double disk_radius_px = 385;
  double planet_column = 0, planet_row = 0;
  double planet_radius_px = 0;
  double disk_centre_adu = 20000;  // mean signal at the disk centre
  double seeing_fwhm_px = 0;       // Gaussian seeing blur
  std::vector<Sunspot> sunspots;
};

struct HotPixel {
  int column, row;
  double excess_adu;  // dark signal added to whatever falls on the pixel
};

struct Detector {
  bool noise = true;  // photon and read noise
  double gain_e_per_adu = 2.0;
  double read_noise_e = 15.0;
  std::vector<HotPixel> hot_pixels;
};

// The noise-free signal of the scene before seeing, ADU per pixel, row-major.
// Pixels crossed by an edge (limb, planet, sunspot) are averaged over a grid
// of sub-pixel samples, so the edges are anti-aliased.
std::vector<float> RenderScene(const SolarScene& scene);

// Convolves the image with a circular Gaussian of the given full width at
// half maximum (pixels); the image's border pixels extend outward.
void ApplySeeing(double fwhm_px, int size, std::vector<float>& image);

// The detector's 16-bit values of a size x size signal: signal plus hot
// pixels' dark signal, plus noise drawn from `random` (when the detector is
// noisy), rounded and clipped to 0 ... 32767.
std::vector<std::int16_t> ReadOut(const std::vector<float>& signal, int size,
                                  const Detector& detector, Random& random);

// The whole image: RenderScene, ApplySeeing and ReadOut.
std::vector<std::int16_t> MakeSolarImage(const SolarScene& scene, const Detector& detector,
                                         Random& random);

}  // namespace ombra::mktransit
