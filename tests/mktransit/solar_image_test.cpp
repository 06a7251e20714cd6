// The random source and the detector model.

#include "solar_image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "prng.h"

namespace ombra::mktransit {
namespace {

TEST(Random, NormalDeviatesHaveUnitDeviationAndStreamsRepeat) {
  Random random(DeriveSeed(7, {1, 2}));
  const int n = 200000;
  double sum = 0, sum2 = 0;
  for (int i = 0; i < n; ++i) {
    const double z = random.Normal();
    sum += z;
    sum2 += z * z;
  }
  EXPECT_NEAR(sum / n, 0.0, 0.01);    // 4.5 standard errors
  EXPECT_NEAR(sum2 / n, 1.0, 0.015);  // about 5 standard errors

  Random a(DeriveSeed(7, {1, 2})), b(DeriveSeed(7, {1, 2})), c(DeriveSeed(7, {2, 1}));
  const std::uint64_t first = a.Next();
  EXPECT_EQ(first, b.Next());
  EXPECT_NE(first, c.Next());
}

// A flat signal read out by a noisy detector: the values scatter with the
// photon and read noise in ADU, sqrt(S/g + (r/g)^2), about the signal.
TEST(ReadOut, NoiseIsPhotonAndReadNoiseInAdu) {
  const int size = 256;
  const double signal = 8000.0;
  Detector detector;
  detector.gain_e_per_adu = 2.0;
  detector.read_noise_e = 20.0;
  Random random(3);
  const std::vector<std::int16_t> values =
      ReadOut(std::vector<float>(size * size, static_cast<float>(signal)), size, detector, random);
  double sum = 0, sum2 = 0;
  for (std::int16_t v : values) {
    sum += v;
    sum2 += (v - signal) * (v - signal);
  }
  const double n = static_cast<double>(values.size());
  const double expected_sigma = std::sqrt(signal / 2.0 + 100.0);
  EXPECT_NEAR(sum / n, signal, 0.5);
  EXPECT_NEAR(std::sqrt(sum2 / n), expected_sigma, 0.01 * expected_sigma);

  detector.noise = false;
  detector.hot_pixels = {{10, 20, 5000.0}};
  const std::vector<std::int16_t> clean =
      ReadOut(std::vector<float>(size * size, 30000.0f), size, detector, random);
  EXPECT_EQ(clean[0], 30000);
  EXPECT_EQ(clean[20 * size + 10], 32767);  // clipped at the 16-bit limit
}

}  // namespace
}  // namespace ombra::mktransit
