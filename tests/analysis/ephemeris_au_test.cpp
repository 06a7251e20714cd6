// The ephemeris, baselines and AU of the parallax analysis, against the
// system's worked examples: the 2004 transit of Venus and the AU example.

#include "analysis/ephemeris_au.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/astro_constants.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

ObservationRecord At2004Transit() {
  ObservationRecord rec;
  SetJulianDate(rec.Moment, 2453164.84722222L);  // 2004-06-08 08:20 UT
  return rec;
}

TEST(EphemerisAU, SunAndVenusAtThe2004Transit) {
  ObservationRecord rec = At2004Transit();
  ComputeSunEphemeris(rec);
  ComputePlanetEphemeris(rec, Planet::Venus);
  EXPECT_EQ(rec.Planet, 1);
  EXPECT_EQ(FixedStr(rec.PlanetDistance, 4), "0.2889");
  EXPECT_NEAR(static_cast<double>(rec.SunSemidiameter), 945.3, 0.5);
  EXPECT_NEAR(static_cast<double>(rec.SunDistance), 1.0151, 1e-4);
  EXPECT_NEAR(static_cast<double>(rec.PlanetSemidiameter), 8.41 / static_cast<double>(rec.PlanetDistance), 1e-6);
  // In transit: Venus within the Sun's disk, about 10' from its centre.
  const double dra =
      static_cast<double>((rec.PlanetRA - rec.SunRA) * 15 * 60 * std::cos(rec.SunDec * kRadiansPerDegree));
  const double ddec = static_cast<double>((rec.PlanetDec - rec.SunDec) * 60);
  EXPECT_LT(std::hypot(dra, ddec), rec.SunSemidiameter / 60);
  EXPECT_NEAR(static_cast<double>(rec.SunRA), 5.12, 0.01);
  EXPECT_NEAR(static_cast<double>(rec.SunDec), 22.9, 0.1);
}

TEST(EphemerisAU, MercuryRecordsItsCodeAndSize) {
  ObservationRecord rec = At2004Transit();
  ComputePlanetEphemeris(rec, Planet::Mercury);
  EXPECT_EQ(rec.Planet, 2);
  EXPECT_NEAR(static_cast<double>(rec.PlanetSemidiameter), 3.36 / static_cast<double>(rec.PlanetDistance), 1e-6);
}

TEST(EphemerisAU, WorkedExample) {
  ObservationRecord rec;
  rec.SunDistance = 1.0149L;
  rec.PlanetDistance = 0.2891L;
  rec.SunSemidiameter = SunSemidiameterArcsec(rec.SunDistance);
  EXPECT_NEAR(static_cast<double>(rec.SunSemidiameter), 945.556, 1e-3);
  // psi = 0.03607 x 945.556 / 206264.8 = 1.65352e-4 rad.
  EXPECT_NEAR(static_cast<double>(0.03607L * rec.SunSemidiameter / kArcsecPerRadian), 1.65352e-4, 1e-9);
  const auto au = ComputeAU(rec, 0.03607L, 10000);
  ASSERT_TRUE(au.has_value());
  EXPECT_EQ(SciStr(*au, 5), "1.4960E+08");
}

TEST(EphemerisAU, NoValueWithoutShiftBaselineOrEphemeris) {
  ObservationRecord rec;
  rec.SunDistance = 1.0149L;
  rec.PlanetDistance = 0.2891L;
  rec.SunSemidiameter = 945.556L;
  EXPECT_EQ(ComputeAU(rec, 0, 10000), std::nullopt);
  EXPECT_EQ(ComputeAU(rec, 0.03607L, 0), std::nullopt);
  EXPECT_EQ(ComputeAU(ObservationRecord{}, 0.03607L, 10000), std::nullopt);
}

TEST(EphemerisAU, Baselines) {
  const long double deg = kRadiansPerDegree;
  const StationRec north{"AA", "North", 10 * deg, 30 * deg};
  const StationRec south{"BB", "South", 10 * deg, -30 * deg};
  const struct {
    const char* name;
    StationRec a, b;
    long double planet_dec_deg;
    double max_km, projected_km;
  } cases[] = {
      // Chord 2 sin 30 deg R = R, along the Earth's axis.
      {"line of sight across the baseline", north, south, 0, 6378.16, 6378.16},
      {"line of sight along the baseline", north, south, 90, 6378.16, 0},
      {"line of sight at 60 deg to the baseline", north, south, 30, 6378.16, 6378.16 * std::sqrt(0.75)},
      {"same place", north, north, 0, 0, 0},
      {"north pole under two longitudes", {"P1", "", 0, 90 * deg}, {"P2", "", 1, 90 * deg}, 0, 0, 0},
      {"antipodes", {"A1", "", 0, 0}, {"A2", "", 180 * deg, 0}, 90, 2 * 6378.16, 2 * 6378.16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ObservationRecord rec = At2004Transit();
    rec.PlanetRA = 5.1L;
    rec.PlanetDec = c.planet_dec_deg;
    const Baselines b = ComputeBaselines(rec, c.a, c.b);
    EXPECT_NEAR(static_cast<double>(b.MaxBaseline), c.max_km, 1e-6);
    EXPECT_NEAR(static_cast<double>(b.ProjectedBaseline), c.projected_km, 1e-3);
  }
}

TEST(EphemerisAU, BaselineProjectionFollowsTheEarthsRotation) {
  // Two stations on the equator 90 deg apart, Venus on the celestial equator:
  // the projection is the full chord when the planet is over the midpoint
  // or its antipode, and shrinks as the Earth turns between.
  const StationRec a{"A", "", 0, 0};
  const StationRec b{"B", "", kFullCircle / 4, 0};
  ObservationRecord rec = At2004Transit();
  rec.PlanetDec = 0;
  const long double theta = SiderealTime(SiderealKind::Apparent, JulianDate(rec.Moment));
  const long double chord = std::sqrt(2.0L) * kEarthRadiusKm;
  // Planet over longitude 45 deg: right ascension = theta + 45 deg.
  rec.PlanetRA = (theta * kDegreesPerRadian + 45) / 15;
  EXPECT_NEAR(static_cast<double>(ComputeBaselines(rec, a, b).ProjectedBaseline), static_cast<double>(chord), 1e-6);
  // Over longitude 0 deg: the line of sight makes 45 deg with the baseline.
  rec.PlanetRA = theta * kDegreesPerRadian / 15;
  EXPECT_NEAR(static_cast<double>(ComputeBaselines(rec, a, b).ProjectedBaseline),
              static_cast<double>(chord * std::sqrt(0.5L)), 1e-6);
}

}  // namespace
}  // namespace ombra
