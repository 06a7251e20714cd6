// Obliquity, nutation, sidereal time and the ecliptic to equatorial
// conversion, against the system's worked examples.

#include "astro/coords.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/astro_constants.h"

namespace ombra {
namespace {

constexpr long double kJ2000JD = 2451545.0L;
constexpr double kRad = 1e-9;  // radians, for values given to 9 or more digits

TEST(Coords, MeanObliquity) {
  // 0.017453292519943295 converts degrees to radians; at J2000 only the constant term of the
  // obliquity polynomial remains.
  EXPECT_NEAR(static_cast<double>(MeanObliquity(kJ2000JD)), 23.43929111 * 0.017453292519943295, kRad);
  EXPECT_NEAR(static_cast<double>(MeanObliquity(kJ2000JD)), 0.40909280, 1e-8);
  // One millennium later: the sum of the seven coefficients, -466.116923".
  EXPECT_NEAR(static_cast<double>(MeanObliquity(kJ2000JD + 365250)),
              (23.43929111 - 466.116923 / 3600) * 0.017453292519943295, kRad);
}

TEST(Coords, NutationAtJ2000) {
  // At J2000 the expected nutation in longitude is two sine terms with arguments 2.18 and 3.51 rad
  // and amplitudes -834 and -64 in units of 1e-7 rad; the obliquity check uses cosines with 446
  // and 28.
  EXPECT_NEAR(static_cast<double>(NutationLongitude(kJ2000JD)), (-834 * std::sin(2.18) - 64 * std::sin(3.51)) * 1e-7,
              1e-15);
  EXPECT_NEAR(static_cast<double>(NutationLongitude(kJ2000JD)), -6.60918e-5, 1e-10);
  EXPECT_NEAR(static_cast<double>(NutationObliquity(kJ2000JD)), (446 * std::cos(2.18) + 28 * std::cos(3.51)) * 1e-7,
              1e-15);
}

TEST(Coords, SiderealTime) {
  const long double at_j2000 = SiderealTime(SiderealKind::Mean, kJ2000JD);
  EXPECT_NEAR(static_cast<double>(at_j2000), 280.46061837 * 0.017453292519943295, kRad);
  EXPECT_NEAR(static_cast<double>(at_j2000), 4.8949612, 1e-7);
  const long double next_day = SiderealTime(SiderealKind::Mean, kJ2000JD + 1);
  // One day adds 0.98564736629 degrees beyond a whole turn; 4.895 + 0.017 rad stays below 2 pi, so
  // the difference needs no wrapping.
  EXPECT_NEAR(static_cast<double>(next_day - at_j2000), 0.98564736629 * 0.017453292519943295, 1e-12);
  // Negative days since J2000 still land in [0, 2 pi).
  for (long double jd : {kJ2000JD - 0.3L, kJ2000JD - 36525.7L, 2305447.5L}) {
    const long double theta = SiderealTime(SiderealKind::Mean, jd);
    EXPECT_GE(theta, 0.0L);
    EXPECT_LT(theta, kFullCircle);
  }
  // Apparent = mean + delta psi cos(eps0 + delta eps).
  const long double jd = 2453164.84722222L;
  // Apparent minus mean sidereal time is the equation of the equinoxes, checked to 1e-15 rad.
  EXPECT_NEAR(static_cast<double>(SiderealTime(SiderealKind::Apparent, jd) - SiderealTime(SiderealKind::Mean, jd)),
              static_cast<double>(NutationLongitude(jd) * std::cos(MeanObliquity(jd) + NutationObliquity(jd))), 1e-15);
}

TEST(Coords, EclipticToEquatorial) {
  const long double jde = 2453164.85L;
  const long double eps = MeanObliquity(jde);
  const struct {
    const char* name;
    long double lambda_deg, beta_deg;
    double ra_hours, dec_deg, tolerance;
  } cases[] = {
      {"June Sun", 77, 0, 5.058, 22.80, 0.01},
      {"November Sun", 225, 0, 14.835, -16.34, 0.01},
      {"equinox", 0, 0, 0.0, 0.0, 1e-12},
      {"solstice", 90, 0, 6.0, static_cast<double>(eps * kDegreesPerRadian), 1e-9},
      {"longitude just below zero", -1e-6L, 0, 24.0, 0.0, 1e-5},
      {"ecliptic pole", 0, 90, 18.0, 90 - static_cast<double>(eps * kDegreesPerRadian), 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoordRec ecliptic;
    SetCoordHeader(ecliptic, CoordKind::Geometric, jde);
    // On input AngleA holds ecliptic latitude and AngleB longitude; on output AngleA is right
    // ascension and AngleB declination.
    ecliptic.AngleA = c.beta_deg * kRadiansPerDegree;
    ecliptic.AngleB = c.lambda_deg * kRadiansPerDegree;
    const CoordRec equatorial = EclipticToEquatorial(ecliptic);
    EXPECT_GE(equatorial.AngleA, 0.0L);
    EXPECT_LT(equatorial.AngleA, kFullCircle);
    EXPECT_NEAR(static_cast<double>(equatorial.AngleA * kDegreesPerRadian / 15), c.ra_hours, c.tolerance);
    EXPECT_NEAR(static_cast<double>(equatorial.AngleB * kDegreesPerRadian), c.dec_deg, c.tolerance);
    // The epoch is carried through unchanged, and Spare2 comes out as 2.
    EXPECT_EQ(equatorial.Epoch, jde);
    EXPECT_EQ(equatorial.Spare2, 2);
  }
}

TEST(Coords, ApparentPlaceUsesTrueObliquity) {
  const long double jde = 2451545.0L;
  CoordRec ecliptic;
  SetCoordHeader(ecliptic, CoordKind::Apparent, jde);
  // At longitude 90 degrees and latitude 0 the declination equals the obliquity used, so the
  // Apparent kind must give mean obliquity plus nutation in obliquity.
  ecliptic.AngleB = kFullCircle / 4;
  EXPECT_NEAR(static_cast<double>(EclipticToEquatorial(ecliptic).AngleB),
              static_cast<double>(MeanObliquity(jde) + NutationObliquity(jde)), 1e-15);
}

}  // namespace
}  // namespace ombra
