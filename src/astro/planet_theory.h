#pragma once
// Heliocentric and geocentric places of Venus and Mercury from the planetary
// tables of Bretagnon and Simon (Planetary Programs and Tables from -4000 to
// +2800, 1986): for each coordinate a mean part plus periodic terms
// A sin(phi + nu U) (longitude, latitude) or A cos(phi + nu U) (radius), U in
// units of 10000 Julian years from J2000.0, A in units of 1e-7 rad or AU.
// Places are referred to the mean ecliptic and equinox of date. The apparent
// place adds short correction series for the aberration and the nutation in
// longitude; no light-time iteration is made.

#include <cstdint>

#include "astro/body.h"

namespace ombra {

// The system's planet codes.
enum class Planet : std::uint8_t { Venus = 1, Mercury = 2 };

struct HeliocentricPlace {
  long double L;  // ecliptic longitude, rad, in [0, 2 pi)
  long double B;  // ecliptic latitude, rad
  long double R;  // radius vector, AU
};

struct PlanetData;

class PlanetTheory final : public Body {
 public:
  PlanetTheory(Planet planet, CoordKind kind);

  // Apparent radius of the planet at 1 AU, arcseconds.
  float RadiusAt1AU() const;
  HeliocentricPlace Heliocentric(long double jde) const;
  // The planet seen from the Earth's centre: geometric Sun plus heliocentric
  // planet; for an apparent place with the planet's aberration series and the
  // nutation in longitude. The longitude is not reduced to [0, 2 pi).
  GeocentricPlace Geocentric(long double jde) const override;

 private:
  const PlanetData& data_;
};

}  // namespace ombra
