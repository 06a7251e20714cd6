#pragma once
// A body of the ephemeris (the Sun, Venus, Mercury): anything that gives a
// geocentric ecliptic place and distance for a TT Julian date. Its kind,
// geometric or apparent, is fixed at construction.

#include "astro/coords.h"

namespace ombra {

struct GeocentricPlace {
  CoordRec Ecliptic;     // AngleA = latitude beta, AngleB = longitude lambda, radians
  long double Distance;  // AU
};

class Body {
 public:
  virtual ~Body() = default;
  CoordKind Kind() const { return kind_; }
  virtual GeocentricPlace Geocentric(long double jde) const = 0;

 protected:
  explicit Body(CoordKind kind) : kind_(kind) {}

 private:
  CoordKind kind_;
};

}  // namespace ombra
