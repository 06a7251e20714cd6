#include "contacts.h"

#include <cmath>

namespace ombra::mktransit {

namespace {

constexpr double kScanStep_s = 1200.0;  // a planet crosses a solar radius in over an hour
constexpr double kTolerance_s = 0.01;

double GeocentricSeparation(Planet planet, double t) {
  return CentreSeparation(ViewFromGeocentre(planet, t));
}

// Instant of least separation in [a, b], where the separation has one
// minimum (golden-section search).
double LeastSeparation(Planet planet, double a, double b) {
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = GeocentricSeparation(planet, c), fd = GeocentricSeparation(planet, d);
  while (b - a > kTolerance_s) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = GeocentricSeparation(planet, c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = GeocentricSeparation(planet, d);
    }
  }
  return (a + b) / 2.0;
}

// Root of f(t) = separation - (sun radius + sign * planet radius) between a
// and b, where f changes sign (bisection). The view's unit is the nominal
// solar radius; sun_radius is the adopted one in that unit.
double ContactBetween(Planet planet, double sun_radius, double sign, double a, double b) {
  auto f = [&](double t) {
    const TransitView v = ViewFromGeocentre(planet, t);
    return CentreSeparation(v) - (sun_radius + sign * v.planet_radius);
  };
  double fa = f(a);
  while (b - a > kTolerance_s) {
    const double m = (a + b) / 2.0;
    const double fm = f(m);
    if ((fm > 0.0) == (fa > 0.0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2.0;
}

}  // namespace

std::optional<TransitContacts> FindGeocentricContacts(Planet planet, double from_s, double to_s,
                                                      double sun_radius_km) {
  const double sun_radius = sun_radius_km / kNominalSunRadiusKm;
  double best_t = from_s, best_sep = GeocentricSeparation(planet, from_s);
  for (double t = from_s + kScanStep_s; t <= to_s; t += kScanStep_s) {
    const double sep = GeocentricSeparation(planet, t);
    if (sep < best_sep) {
      best_sep = sep;
      best_t = t;
    }
  }
  TransitContacts c;
  c.greatest_s = LeastSeparation(planet, best_t - kScanStep_s, best_t + kScanStep_s);
  const TransitView mid = ViewFromGeocentre(planet, c.greatest_s);
  const double least = CentreSeparation(mid);
  if (least >= sun_radius + mid.planet_radius) return std::nullopt;

  // Half a day either side holds every transit's contacts (the longest last
  // under nine hours) and none of the planet's other passages.
  const double half_day = 43200.0;
  c.contact1_s = ContactBetween(planet, sun_radius, +1.0, c.greatest_s - half_day, c.greatest_s);
  c.contact4_s = ContactBetween(planet, sun_radius, +1.0, c.greatest_s, c.greatest_s + half_day);
  if (least < sun_radius - mid.planet_radius) {
    c.contact2_s = ContactBetween(planet, sun_radius, -1.0, c.contact1_s, c.greatest_s);
    c.contact3_s = ContactBetween(planet, sun_radius, -1.0, c.greatest_s, c.contact4_s);
  }
  return c;
}

}  // namespace ombra::mktransit
