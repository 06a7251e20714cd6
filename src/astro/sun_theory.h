#pragma once
// The Sun's geocentric ecliptic longitude and distance from the planetary
// tables of Bretagnon and Simon (Planetary Programs and Tables from -4000 to
// +2800, 1986): a mean longitude plus 50 periodic terms in longitude and
// radius, in units of 10000 Julian years from J2000.0.

#include "astro/body.h"

namespace ombra {

class SunTheory final : public Body {
 public:
  explicit SunTheory(CoordKind kind) : Body(kind) {}
  // Latitude 0, longitude SunLongitude, distance SunRadius.
  GeocentricPlace Geocentric(long double jde) const override;
};

// Ecliptic longitude of the Sun at the TT Julian date jde, radians in
// [0, 2 pi), referred to the mean equinox of date; for an apparent Sun with
// the nutation in longitude and the annual aberration (-20.5").
long double SunLongitude(const SunTheory& sun, long double jde);

// Distance of the Sun from the Earth at jde, AU (the same for both kinds).
long double SunRadius(long double jde);

}  // namespace ombra
