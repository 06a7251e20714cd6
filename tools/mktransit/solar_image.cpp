#include "solar_image.h"

#include <algorithm>
#include <cmath>

#include "limb_darkening.h"

namespace ombra::mktransit {

namespace {

// Scattered light about the Sun, as fractions of the disk-centre signal: a
// uniform veil and an aureole that falls off outside the limb with an
// e-folding distance in solar radii. On the disk (and on the planet, which
// does not hide light scattered in front of it) the sky is veil + aureole.
constexpr double kSkyVeil = 0.002;
constexpr double kSkyAureole = 0.006;
constexpr double kAureoleScale = 0.1;

// Intensity of umbra and penumbra relative to the photosphere around them,
// typical of the red continuum.
constexpr double kUmbraContrast = 0.35;
constexpr double kPenumbraContrast = 0.80;

// A pixel whose centre lies within this distance (pixels) of an edge is
// averaged over sub-pixel samples: 8 x 8 for the limb and sunspots, 16 x 16
// for the planet, whose centre must come out exactly.
constexpr double kEdgeBand_px = 0.75;
constexpr int kLimbSamples = 8;
constexpr int kPlanetSamples = 16;

const double kLimbExponent = LimbDarkeningExponent(kObservingWavelengthUm);

class SceneSampler {
 public:
  explicit SceneSampler(const SolarScene& scene) : s_(scene) {}

  // Signal at a point of the image plane (column u, row v), ADU.
  double At(double u, double v) const {
    const double dx = (u - s_.disk_column) / s_.disk_radius_px;
    const double dy = (s_.disk_row - v) / s_.disk_radius_px;
    const double r2 = dx * dx + dy * dy;
    const double sky = s_.disk_centre_adu * Sky(r2);
    if (r2 >= 1.0) return sky;
    const double pu = u - s_.planet_column, pv = v - s_.planet_row;
    if (pu * pu + pv * pv < s_.planet_radius_px * s_.planet_radius_px) return sky;
    const double mu = std::sqrt(1.0 - r2);
    return sky + s_.disk_centre_adu * std::pow(mu, kLimbExponent) * SpotFactor(dx, dy, mu);
  }

  // Sub-pixel samples per side for pixel (column, row): 1 away from edges.
  int SamplesFor(int column, int row) const {
    const double ds = std::hypot(column - s_.disk_column, row - s_.disk_row);
    const double dp = std::hypot(column - s_.planet_column, row - s_.planet_row);
    if (std::fabs(dp - s_.planet_radius_px) < kEdgeBand_px) return kPlanetSamples;
    if (std::fabs(ds - s_.disk_radius_px) < kEdgeBand_px) return kLimbSamples;
    for (const Sunspot& spot : s_.sunspots) {
      const double sc = s_.disk_column + spot.x * s_.disk_radius_px;
      const double sr = s_.disk_row - spot.y * s_.disk_radius_px;
      if (std::hypot(column - sc, row - sr) < spot.penumbra_rad * s_.disk_radius_px + 1.0)
        return kLimbSamples;
    }
    return 1;
  }

 private:
  static double Sky(double r2) {
    if (r2 <= 1.0) return kSkyVeil + kSkyAureole;
    return kSkyVeil + kSkyAureole * std::exp(-(std::sqrt(r2) - 1.0) / kAureoleScale);
  }

  // Darkening by sunspots at disk point (x, y) with mu = its z on the sphere:
  // a spot covers the points within its angular radius on the sphere, so it
  // appears foreshortened toward the limb.
  double SpotFactor(double x, double y, double mu) const {
    double factor = 1.0;
    for (const Sunspot& spot : s_.sunspots) {
      const double z = std::sqrt(std::max(0.0, 1.0 - spot.x * spot.x - spot.y * spot.y));
      const double cos_angle = x * spot.x + y * spot.y + mu * z;
      if (cos_angle > std::cos(spot.umbra_rad))
        factor = std::min(factor, kUmbraContrast);
      else if (cos_angle > std::cos(spot.penumbra_rad))
        factor = std::min(factor, kPenumbraContrast);
    }
    return factor;
  }

  const SolarScene& s_;
};

std::vector<double> GaussianKernel(double fwhm_px) {
  const double sigma = fwhm_px / (2.0 * std::sqrt(2.0 * std::log(2.0)));
  const int half = static_cast<int>(std::ceil(3.5 * sigma));
  std::vector<double> kernel(2 * half + 1);
  double sum = 0.0;
  for (int i = -half; i <= half; ++i) sum += kernel[i + half] = std::exp(-0.5 * i * i / (sigma * sigma));
  for (double& k : kernel) k /= sum;
  return kernel;
}

}  // namespace

std::vector<float> RenderScene(const SolarScene& scene) {
  const SceneSampler sampler(scene);
  const int n = scene.size;
  std::vector<float> image(static_cast<std::size_t>(n) * n);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const int samples = sampler.SamplesFor(column, row);
      double value;
      if (samples == 1) {
        value = sampler.At(column, row);
      } else {
        double sum = 0.0;
        for (int j = 0; j < samples; ++j)
          for (int i = 0; i < samples; ++i)
            sum += sampler.At(column - 0.5 + (i + 0.5) / samples, row - 0.5 + (j + 0.5) / samples);
        value = sum / (samples * samples);
      }
      image[static_cast<std::size_t>(row) * n + column] = static_cast<float>(value);
    }
  }
  return image;
}

void ApplySeeing(double fwhm_px, int size, std::vector<float>& image) {
  if (fwhm_px <= 0.0) return;
  const std::vector<double> kernel = GaussianKernel(fwhm_px);
  const int half = static_cast<int>(kernel.size() / 2);
  std::vector<float> pass(image.size());
  auto clamp = [size](int i) { return std::clamp(i, 0, size - 1); };
  for (int row = 0; row < size; ++row) {
    const float* in = &image[static_cast<std::size_t>(row) * size];
    for (int column = 0; column < size; ++column) {
      double sum = 0.0;
      for (int k = -half; k <= half; ++k) sum += kernel[k + half] * in[clamp(column + k)];
      pass[static_cast<std::size_t>(row) * size + column] = static_cast<float>(sum);
    }
  }
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      double sum = 0.0;
      for (int k = -half; k <= half; ++k)
        sum += kernel[k + half] * pass[static_cast<std::size_t>(clamp(row + k)) * size + column];
      image[static_cast<std::size_t>(row) * size + column] = static_cast<float>(sum);
    }
  }
}

std::vector<std::int16_t> ReadOut(const std::vector<float>& signal, int size,
                                  const Detector& detector, Random& random) {
  std::vector<double> adu(signal.begin(), signal.end());
  for (const HotPixel& hot : detector.hot_pixels)
    adu[static_cast<std::size_t>(hot.row) * size + hot.column] += hot.excess_adu;
  const double read_adu2 = std::pow(detector.read_noise_e / detector.gain_e_per_adu, 2);
  std::vector<std::int16_t> values(adu.size());
  for (std::size_t i = 0; i < adu.size(); ++i) {
    double v = adu[i];
    if (detector.noise)
      v += std::sqrt(std::max(v, 0.0) / detector.gain_e_per_adu + read_adu2) * random.Normal();
    values[i] = static_cast<std::int16_t>(std::clamp(std::nearbyint(v), 0.0, 32767.0));
  }
  return values;
}

std::vector<std::int16_t> MakeSolarImage(const SolarScene& scene, const Detector& detector,
                                         Random& random) {
  std::vector<float> signal = RenderScene(scene);
  ApplySeeing(scene.seeing_fwhm_px, scene.size, signal);
  return ReadOut(signal, scene.size, detector, random);
}

}  // namespace ombra::mktransit
