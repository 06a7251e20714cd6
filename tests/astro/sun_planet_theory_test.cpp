// The Sun and planet theory against the checks of its published tables:
// values at J2000.0 and at the 2004 transit of Venus.

#include <gtest/gtest.h>

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/delta_t.h"
#include "astro/planet_theory.h"
#include "astro/sun_theory.h"

namespace ombra {
namespace {

constexpr long double kJ2000JD = 2451545.0L;
// 2004-06-08 08:20 UT, the system's worked example.
constexpr long double kTransitUT = 2453164.84722222L;

TEST(SunTheory, AtJ2000) {
  const SunTheory sun(CoordKind::Geometric);
  EXPECT_NEAR(static_cast<double>(SunLongitude(sun, kJ2000JD)), 4.8935158, 1e-7);
  EXPECT_NEAR(static_cast<double>(SunLongitude(sun, kJ2000JD) * kDegreesPerRadian), 280.3778, 1e-4);
  EXPECT_NEAR(static_cast<double>(SunRadius(kJ2000JD)), 0.9833258, 1e-7);
  const GeocentricPlace place = sun.Geocentric(kJ2000JD);
  EXPECT_EQ(place.Ecliptic.AngleA, 0.0L);
  EXPECT_EQ(place.Ecliptic.AngleB, SunLongitude(sun, kJ2000JD));
  EXPECT_EQ(place.Distance, SunRadius(kJ2000JD));
  EXPECT_EQ(place.Ecliptic.Kind, CoordKind::Geometric);
  EXPECT_EQ(place.Ecliptic.Epoch, kJ2000JD);
}

TEST(SunTheory, ApparentAddsNutationAndAberration) {
  const SunTheory geometric(CoordKind::Geometric);
  const SunTheory apparent(CoordKind::Apparent);
  // Through a year, so the aberration's cosine term runs through its range.
  for (int day = 0; day < 365; day += 7) {
    const long double jde = kTransitUT + day;
    long double difference = SunLongitude(apparent, jde) - SunLongitude(geometric, jde);
    if (difference > kFullCircle / 2) difference -= kFullCircle;
    if (difference < -kFullCircle / 2) difference += kFullCircle;
    const long double aberration = difference - NutationLongitude(jde);
    EXPECT_GE(aberration, -1010e-7L - 1e-15L) << day;
    EXPECT_LE(aberration, -976e-7L + 1e-15L) << day;
  }
}

TEST(PlanetTheory, VenusAtThe2004Transit) {
  const long double jde = TTFromUT(kTransitUT);
  const PlanetTheory venus(Planet::Venus, CoordKind::Geometric);
  const GeocentricPlace place = venus.Geocentric(jde);
  EXPECT_NEAR(static_cast<double>(place.Distance), 0.28888, 5e-6);
  EXPECT_NEAR(static_cast<double>(place.Ecliptic.AngleA * kDegreesPerRadian * 3600), -621, 1.0);
  // At inferior conjunction Venus stands in front of the Sun: same longitude
  // within its apparent distance from the centre (about 10').
  const long double sun_longitude = SunLongitude(SunTheory(CoordKind::Geometric), jde);
  EXPECT_NEAR(
      static_cast<double>(std::remainder(place.Ecliptic.AngleB - sun_longitude, kFullCircle) * kDegreesPerRadian * 60),
      0, 10);
  EXPECT_FLOAT_EQ(venus.RadiusAt1AU(), 8.41f);
}

TEST(PlanetTheory, HeliocentricRadiusStaysInTheOrbit) {
  // Perihelion and aphelion distances: Mercury 0.3075-0.4667 AU, Venus 0.7184-0.7282 AU.
  const PlanetTheory mercury(Planet::Mercury, CoordKind::Geometric);
  const PlanetTheory venus(Planet::Venus, CoordKind::Geometric);
  long double mercury_min = 1, mercury_max = 0, venus_min = 1, venus_max = 0;
  for (int day = 0; day < 2 * 365; day += 3) {
    const HeliocentricPlace m = mercury.Heliocentric(kJ2000JD + day);
    const HeliocentricPlace v = venus.Heliocentric(kJ2000JD + day);
    mercury_min = std::min(mercury_min, m.R);
    mercury_max = std::max(mercury_max, m.R);
    venus_min = std::min(venus_min, v.R);
    venus_max = std::max(venus_max, v.R);
    EXPECT_GE(m.L, 0.0L);
    EXPECT_LT(m.L, kFullCircle);
    EXPECT_LT(std::fabs(m.B), 7.1L * kRadiansPerDegree);  // inclination 7.0 deg
    EXPECT_LT(std::fabs(v.B), 3.5L * kRadiansPerDegree);  // inclination 3.39 deg
  }
  EXPECT_NEAR(static_cast<double>(mercury_min), 0.3075, 2e-4);
  EXPECT_NEAR(static_cast<double>(mercury_max), 0.4667, 2e-4);
  EXPECT_NEAR(static_cast<double>(venus_min), 0.7184, 2e-4);
  EXPECT_NEAR(static_cast<double>(venus_max), 0.7282, 2e-4);
}

TEST(PlanetTheory, ApparentPlaceAddsCorrections) {
  const long double jde = TTFromUT(kTransitUT);
  for (Planet planet : {Planet::Venus, Planet::Mercury}) {
    const GeocentricPlace geometric = PlanetTheory(planet, CoordKind::Geometric).Geocentric(jde);
    const GeocentricPlace apparent = PlanetTheory(planet, CoordKind::Apparent).Geocentric(jde);
    EXPECT_EQ(apparent.Distance, geometric.Distance);
    EXPECT_EQ(apparent.Ecliptic.Kind, CoordKind::Apparent);
    // Aberration series of at most about 60" plus nutation of at most 18".
    EXPECT_LT(std::fabs(apparent.Ecliptic.AngleB - geometric.Ecliptic.AngleB), 80 / kArcsecPerRadian);
    EXPECT_NE(apparent.Ecliptic.AngleB, geometric.Ecliptic.AngleB);
  }
}

}  // namespace
}  // namespace ombra
