#include "analysis/ephemeris_au.h"

#include <algorithm>
#include <cmath>

#include "astro/astro_constants.h"
#include "astro/coords.h"
#include "astro/delta_t.h"
#include "astro/sun_theory.h"
#include "foundation/math_std.h"

namespace ombra {
namespace {

struct EquatorialPlace {
  long double ra_hours;
  long double dec_degrees;
  long double distance_au;
};

EquatorialPlace ApparentPlace(const Body& body, long double jde) {
  const GeocentricPlace place = body.Geocentric(jde);
  const CoordRec equatorial = EclipticToEquatorial(place.Ecliptic);
  return {equatorial.AngleA * kDegreesPerRadian / 15, equatorial.AngleB * kDegreesPerRadian, place.Distance};
}

// Unit vector from the Earth's centre towards a place, Earth-fixed frame
// (x to longitude 0 on the equator, z to the north pole).
Vector3 UnitVector(long double longitude, long double latitude) {
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

}  // namespace

long double SunSemidiameterArcsec(long double distance_au) {
  return std::asin(kSunRadiusKm / (distance_au * kAUKm)) * kDegreesPerRadian * 3600;
}

void ComputeSunEphemeris(ObservationRecord& rec) {
  const long double jde = TTFromUT(JulianDate(rec.Moment));
  const EquatorialPlace sun = ApparentPlace(SunTheory(CoordKind::Apparent), jde);
  rec.SunRA = sun.ra_hours;
  rec.SunDec = sun.dec_degrees;
  rec.SunDistance = sun.distance_au;
  rec.SunSemidiameter = SunSemidiameterArcsec(sun.distance_au);
}

void ComputePlanetEphemeris(ObservationRecord& rec, Planet planet) {
  const long double jde = TTFromUT(JulianDate(rec.Moment));
  const PlanetTheory theory(planet, CoordKind::Apparent);
  const EquatorialPlace place = ApparentPlace(theory, jde);
  rec.Planet = static_cast<std::uint8_t>(planet);
  rec.PlanetRA = place.ra_hours;
  rec.PlanetDec = place.dec_degrees;
  rec.PlanetDistance = place.distance_au;
  rec.PlanetSemidiameter = theory.RadiusAt1AU() / place.distance_au;
}

Baselines ComputeBaselines(const ObservationRecord& rec, const StationRec& a, const StationRec& b) {
  const Vector3 ua = UnitVector(a.Longitude, a.Latitude);
  const Vector3 ub = UnitVector(b.Longitude, b.Latitude);
  const Vector3 d = {ua.X - ub.X, ua.Y - ub.Y, ua.Z - ub.Z};
  const long double chord = VectorLength(d);
  // The same place (also the same pole under two longitudes): no baseline.
  if (chord == 0) return {};

  // Direction of the planet in the same Earth-fixed frame: its longitude
  // over the Earth is right ascension minus Greenwich sidereal time.
  const long double alpha = rec.PlanetRA * 15 * kRadiansPerDegree;
  const long double delta = rec.PlanetDec * kRadiansPerDegree;
  const long double theta = SiderealTime(SiderealKind::Apparent, JulianDate(rec.Moment));
  const long double h = kFullCircle - theta + alpha;
  const Vector3 s = {std::cos(delta) * std::cos(h), std::cos(delta) * std::sin(h), std::sin(delta)};

  const long double c = DotProduct(s, d) / chord;  // cosine of the angle between baseline and line of sight
  Baselines result;
  result.MaxBaseline = chord * kEarthRadiusKm;
  // Rounding can push c^2 a hair above 1 for a baseline along the line of sight.
  result.ProjectedBaseline = result.MaxBaseline * std::sqrt(std::max(0.0L, 1 - c * c));
  return result;
}

std::optional<long double> ComputeAU(const ObservationRecord& rec, long double shift_solar_radii,
                                     long double projected_baseline_km) {
  const long double psi = shift_solar_radii * rec.SunSemidiameter / kArcsecPerRadian;
  const long double r = rec.SunDistance;
  const long double delta = rec.PlanetDistance;
  const long double denominator = psi * delta * r;
  if (denominator == 0 || projected_baseline_km == 0) return std::nullopt;
  return (r - delta) * projected_baseline_km / denominator;
}

}  // namespace ombra
