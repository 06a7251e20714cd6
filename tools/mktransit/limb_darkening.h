#pragma once
// Solar limb darkening in the red continuum, as a power law of mu (the
// cosine of the angle between the line of sight and the solar surface
// normal):
//
//   I(mu) / I(1) = mu^alpha,  alpha(lambda) = -0.023 + 0.292 / lambda  (lambda in micrometres)
//
// Source: D. Hestroffer & C. Magnan, "Wavelength dependency of the Solar limb
// darkening", Astron. Astrophys. 333, 338-342 (1998), fitted to the measured
// centre-to-limb profiles for 0.4 to 1.1 micrometres.
//
// The program's measuring code models the limb with its own quadratic in mu;
// the images follow this published law instead, so the measurement meets a
// Sun it does not know exactly, as with real data.

namespace ombra::mktransit {

// The continuum next to the Ni I line at 676.8 nm, where full-disk network
// instruments observe.
constexpr double kObservingWavelengthUm = 0.6768;

// The power-law exponent for a wavelength (micrometres); 0.408 at 676.8 nm.
constexpr double LimbDarkeningExponent(double wavelength_um) {
  return -0.023 + 0.292 / wavelength_um;
}

}  // namespace ombra::mktransit
