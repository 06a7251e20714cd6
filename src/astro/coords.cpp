/*
 * Computes the coordinate quantities of the ephemeris from polynomials in time since J2000.0: mean
 * obliquity, a two-term nutation and sidereal time. From these, EclipticToEquatorial rotates a
 * direction, using the mean or the true obliquity according to the record's kind and epoch.
 */
#include "astro/coords.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/date_time.h"
#include "astro/polynomial.h"
#include "foundation/math_std.h"

namespace ombra {
namespace {

// Arguments of the two nutation terms, radians, U in 10000 Julian years:
// the Moon's ascending node and twice the Sun's mean longitude.
long double NodeArgument(long double u) { return Polynomial({2.18L, -3375.70L, 0.36L}, u); }
long double SolarArgument(long double u) { return Polynomial({3.51L, 125666.39L, 0.10L}, u); }

// The fraction of a number of turns as an angle in [0, 2 pi).
long double FractionOfTurn(long double turns) {
  // trunc keeps the sign, so a negative count of turns gives a negative angle, which is then
  // shifted up. For example, -0.25 turns gives -pi/2, then 3 pi/2.
  const long double angle = (turns - std::trunc(turns)) * kFullCircle;
  return angle < 0 ? angle + kFullCircle : angle;
}

}  // namespace

void SetCoordHeader(CoordRec& r, CoordKind kind, long double epoch) {
  r.Kind = kind;
  r.Spare1 = 0;
  r.Spare2 = 2;
  r.Epoch = epoch;
}

long double ReduceToCircle(long double x) { return FractionOfTurn(x / kFullCircle); }

long double MeanObliquity(long double jde) {
  // The coefficients are arcseconds per power of Julian millennia, added to 23.43929111 degrees,
  // the value at J2000.0.
  const long double t = (jde - kJ2000) / 365250;  // Julian millennia
  const long double arcsec =
      Polynomial({0.0L, -468.093L, -0.0155L, 1.99925L, -0.005138L, -0.0024967L, -0.00003905L, 0.000000712L}, t);
  return (23.43929111L + arcsec / 3600) * kRadiansPerDegree;
}

long double NutationLongitude(long double jde) {
  const long double u = JulianTenMillennia(jde);
  // The coefficients are in units of 1e-7 radian, so the largest term, 834e-7 rad, is about 17.2
  // arcseconds.
  return (-834 * std::sin(NodeArgument(u)) - 64 * std::sin(SolarArgument(u))) * 1e-7L;
}

long double NutationObliquity(long double jde) {
  const long double u = JulianTenMillennia(jde);
  return (446 * std::cos(NodeArgument(u)) + 28 * std::cos(SolarArgument(u))) * 1e-7L;
}

long double SiderealTime(SiderealKind kind, long double jd) {
  const long double d = jd - kJ2000;
  const long double t = d / kDaysPerJulianCentury;
  // The degrees grow by about 361 per day, so they are converted to turns before only the fraction
  // is kept.
  const long double degrees = 280.46061837L + 360.98564736629L * d + t * t * (0.000387933L - t / 38710000);
  long double theta = FractionOfTurn(degrees / 360);
  if (kind == SiderealKind::Apparent)
    theta += NutationLongitude(jd) * std::cos(MeanObliquity(jd) + NutationObliquity(jd));
  return theta;
}

CoordRec EclipticToEquatorial(const CoordRec& ecliptic) {
  CoordRec out = ecliptic;
  long double eps = MeanObliquity(ecliptic.Epoch);
  if (ecliptic.Kind == CoordKind::Apparent) eps += NutationObliquity(ecliptic.Epoch);
  const long double beta = ecliptic.AngleA;
  const long double lambda = ecliptic.AngleB;
  out.AngleB = SafeArcSin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));
  // Where cos(lambda) is exactly 0, the longitude is used as the right ascension without calling
  // atan2.
  if (std::cos(lambda) == 0) {
    out.AngleA = lambda;
  } else {
    long double alpha = std::atan2(std::cos(beta) * std::sin(lambda) * std::cos(eps) - std::sin(beta) * std::sin(eps),
                                   std::cos(beta) * std::cos(lambda));
    // atan2 returns values in (-pi, pi], so adding a full circle to negative results puts the
    // right ascension in [0, 2 pi).
    if (alpha < 0) alpha += kFullCircle;
    out.AngleA = alpha;
  }
  return out;
}

}  // namespace ombra
