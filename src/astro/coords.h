#pragma once
// Directions at an epoch and the coordinate layer of the ephemeris: mean
// obliquity, a two-term nutation, Greenwich sidereal time and the ecliptic to
// equatorial conversion. Angles are radians; times are Julian dates.

#include <cstdint>

namespace ombra {

enum class CoordKind : std::uint8_t {
  Geometric = 0,  // mean place
  Apparent = 1,   // nutation and aberration applied
};

// A direction at an epoch: ecliptic (AngleA = latitude beta, AngleB =
// longitude lambda) or, after EclipticToEquatorial, equatorial (AngleA =
// right ascension alpha, AngleB = declination delta).
struct CoordRec {
  CoordKind Kind = CoordKind::Geometric;
  std::int8_t Spare1 = 0;
  std::int8_t Spare2 = 2;
  long double Epoch = 0;  // Julian date (TT) of the position
  long double AngleA = 0;
  long double AngleB = 0;
};

void SetCoordHeader(CoordRec& r, CoordKind kind, long double epoch);

// x reduced to [0, 2 pi).
long double ReduceToCircle(long double x);

// Mean obliquity of the ecliptic eps0 at the TT Julian date jde.
// Laskar (1986), the series to t^7 in Julian millennia from J2000.0.
long double MeanObliquity(long double jde);

// Nutation in longitude (delta psi) and in obliquity (delta epsilon) at jde:
// the two largest terms only, the 18.6-year lunar node term and the
// half-yearly solar term.
long double NutationLongitude(long double jde);
long double NutationObliquity(long double jde);

enum class SiderealKind { Mean = 0, Apparent = 1 };

// Greenwich sidereal time at the UT Julian date jd, radians. Mean: the IAU
// 1982 expression in days d and centuries T from J2000.0, as given by Meeus,
// Astronomical Algorithms, in [0, 2 pi). Apparent: plus the equation of the
// equinoxes delta psi cos(eps0 + delta eps), not reduced again.
long double SiderealTime(SiderealKind kind, long double jd);

// Ecliptic latitude and longitude (AngleA, AngleB) to right ascension in
// [0, 2 pi) and declination (AngleA, AngleB), with the mean obliquity of the
// record's epoch, or the true obliquity for an apparent place. The header is
// copied.
CoordRec EclipticToEquatorial(const CoordRec& ecliptic);

}  // namespace ombra
