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

constexpr double kLimbExponent = LimbDarkeningExponent(kObservingWavelengthUm);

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
    if (NearCircle(column, row, s_.planet_column, s_.planet_row, s_.planet_radius_px, kEdgeBand_px))
      return kPlanetSamples;
    if (NearCircle(column, row, s_.disk_column, s_.disk_row, s_.disk_radius_px, kEdgeBand_px))
      return kLimbSamples;
    for (const Sunspot& spot : s_.sunspots) {
      if (NearCircle(column, row, s_.disk_column + spot.x * s_.disk_radius_px,
                     s_.disk_row - spot.y * s_.disk_radius_px, 0.0,
                     spot.penumbra_rad * s_.disk_radius_px + 1.0))
        return kLimbSamples;
    }
    return 1;
  }

 private:
  // Whether (column, row) lies within `band` of the circle about (c, r).
  static bool NearCircle(double column, double row, double c, double r, double radius,
                         double band) {
    const double d2 = (column - c) * (column - c) + (row - r) * (row - r);
    const double inside = radius - band;
    if (inside > 0.0 && d2 <= inside * inside) return false;
    return d2 < (radius + band) * (radius + band);
  }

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
  for (int i = -half; i <= half; ++i)
    sum += kernel[i + half] = std::exp(-0.5 * i * i / (sigma * sigma));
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
  auto clamp = [size](int i) { return static_cast<std::size_t>(std::clamp(i, 0, size - 1)); };
  const std::size_t n = static_cast<std::size_t>(size);
  // Columns: each output row is a weighted sum of whole input rows.
  std::vector<float> pass(image.size());
  std::vector<double> sum(n);
  for (int row = 0; row < size; ++row) {
    std::fill(sum.begin(), sum.end(), 0.0);
    for (int k = -half; k <= half; ++k) {
      const float* in = &image[clamp(row + k) * n];
      const double w = kernel[k + half];
      for (std::size_t c = 0; c < n; ++c) sum[c] += w * in[c];
    }
    std::copy(sum.begin(), sum.end(), pass.begin() + row * n);
  }
  // Rows, on a copy of each row extended by its edge values.
  std::vector<float> padded(n + 2 * half);
  for (int row = 0; row < size; ++row) {
    const float* in = &pass[row * n];
    for (int i = 0; i < size + 2 * half; ++i) padded[i] = in[clamp(i - half)];
    float* out = &image[row * n];
    for (std::size_t c = 0; c < n; ++c) {
      double s = 0.0;
      for (std::size_t k = 0; k < kernel.size(); ++k) s += kernel[k] * padded[c + k];
      out[c] = static_cast<float>(s);
    }
  }
}

std::vector<std::int16_t> ReadOut(const std::vector<float>& signal, int size,
                                  const Detector& detector, Random& random) {
  const double read_adu2 = std::pow(detector.read_noise_e / detector.gain_e_per_adu, 2);
  auto to_int16 = [](double adu) {  // rounded, clipped to the 16-bit range
    return static_cast<std::int16_t>(std::clamp(adu, 0.0, 32767.0) + 0.5);
  };
  std::vector<std::int16_t> values(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    double v = signal[i];
    if (detector.noise)
      v += std::sqrt(std::max(v, 0.0) / detector.gain_e_per_adu + read_adu2) * random.Normal();
    values[i] = to_int16(v);
  }
  // A hot pixel's dark signal is added after the noise: its own shot noise
  // does not matter for a pixel that stands out anyway.
  for (const HotPixel& hot : detector.hot_pixels) {
    const std::size_t i = static_cast<std::size_t>(hot.row) * size + hot.column;
    values[i] = to_int16(values[i] + hot.excess_adu);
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
