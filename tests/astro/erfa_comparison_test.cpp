// The calendar and the ephemeris against ERFA, the IAU's SOFA routines.
//
// Julian dates must agree exactly with eraCal2jd and eraJd2cal.
//
// Positions: ERFA's reference place of a body is built the standard way:
// Earth from eraEpv00 (heliocentric and barycentric), Venus and Mercury from
// eraPlan94 (J2000 mean equator, turned into the ICRS with the frame bias of
// eraBp06), light time iterated for the planets, annual aberration from the
// Earth's barycentric velocity (eraAb), then precession-nutation IAU
// 2006/2000A to the true equator and equinox of date (eraPnm06a). Both sides
// are evaluated at the same TT, so Delta T plays no part. Tolerances are the
// worst differences of a sweep every 1.37 days over 1600-2300, rounded up
// (docs/ephemeris.md); they are set by the abridged theory, its two-term
// nutation and aberration series, and by eraPlan94's own errors, which grow
// to over 10" for Venus near inferior conjunction.

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astro/astro_constants.h"
#include "astro/coords.h"
#include "astro/date_time.h"
#include "astro/planet_theory.h"
#include "astro/sun_theory.h"

namespace ombra {
namespace {

constexpr double kMJD0 = ERFA_DJM0;  // 2400000.5
constexpr double kArcsec = ERFA_DR2AS;
// 1600-01-01 and 2300-12-31, 0h TT.
constexpr double kFirstJDE = 2305447.5;
constexpr double kLastJDE = 2561117.5;
constexpr double kSweepStepDays = 43.1;

enum class Target { Sun, Mercury, Venus };

struct ReferencePlace {
  double ra, dec;        // apparent, true equator and equinox of date, rad
  double distance;       // geometric, AU
  double helio[3];       // heliocentric planet, mean ecliptic and equinox of date, AU
  double sun_longitude;  // geometric Sun, mean ecliptic and equinox of date, rad
};

ReferencePlace ErfaPlace(Target target, double jde) {
  const double t = jde - kMJD0;
  double earth_h[2][3], earth_b[2][3];
  eraEpv00(kMJD0, t, earth_h, earth_b);
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp06(kMJD0, t, rb, rp, rbp);
  double ecliptic[3][3];
  eraEcm06(kMJD0, t, ecliptic);

  ReferencePlace ref{};
  double sun[3], sun_ecl[3];
  eraSxp(-1, earth_h[0], sun);
  eraRxp(ecliptic, sun, sun_ecl);
  double sun_latitude;
  eraC2s(sun_ecl, &ref.sun_longitude, &sun_latitude);
  ref.sun_longitude = eraAnp(ref.sun_longitude);

  // Heliocentric planet (ICRS) at t - tau, and the planet as seen from the Earth at t.
  const int np = target == Target::Mercury ? 1 : 2;
  auto heliocentric = [&](double tau, double out[3]) {
    double pv[2][3];
    eraPlan94(kMJD0, t - tau, np, pv);
    eraTrxp(rb, pv[0], out);
  };
  double geometric[3], seen[3];
  if (target == Target::Sun) {
    eraCp(sun, geometric);
    eraCp(sun, seen);
  } else {
    double helio[3];
    heliocentric(0, helio);
    eraRxp(ecliptic, helio, ref.helio);
    eraPmp(helio, earth_h[0], geometric);
    double tau = 0;
    for (int i = 0; i < 4; ++i) {
      heliocentric(tau, helio);
      eraPmp(helio, earth_h[0], seen);
      tau = eraPm(seen) * ERFA_AULT / ERFA_DAYSEC;
    }
  }
  ref.distance = eraPm(geometric);

  double direction[3], r;
  eraPn(seen, &r, direction);
  double v[3];
  eraSxp(ERFA_AULT / ERFA_DAYSEC, earth_b[1], v);
  const double bm1 = std::sqrt(1 - eraPdp(v, v));
  double aberrated[3];
  eraAb(direction, v, eraPm(earth_h[0]), bm1, aberrated);
  double npb[3][3], of_date[3];
  eraPnm06a(kMJD0, t, npb);
  eraRxp(npb, aberrated, of_date);
  eraC2s(of_date, &ref.ra, &ref.dec);
  ref.ra = eraAnp(ref.ra);
  return ref;
}

struct OurPlace {
  double ra, dec, distance;
};

OurPlace TheoryPlace(Target target, long double jde) {
  GeocentricPlace place;
  if (target == Target::Sun) {
    place = SunTheory(CoordKind::Apparent).Geocentric(jde);
  } else {
    place =
        PlanetTheory(target == Target::Venus ? Planet::Venus : Planet::Mercury, CoordKind::Apparent).Geocentric(jde);
  }
  const CoordRec equatorial = EclipticToEquatorial(place.Ecliptic);
  return {static_cast<double>(equatorial.AngleA), static_cast<double>(equatorial.AngleB),
          static_cast<double>(place.Distance)};
}

TEST(ErfaComparison, JulianDateOfCalendarDateIsExact) {
  for (std::int32_t year = -4000; year <= 8000; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 15, 28}) {
        DateRec r;
        r.Year = year;
        r.Month = static_cast<std::int8_t>(month);
        r.Day = static_cast<std::int8_t>(day);
        ASSERT_TRUE(EncodeFields(r));
        double djm0, djm;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        ASSERT_EQ(JulianDate(r), static_cast<long double>(djm0) + djm) << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(ErfaComparison, CalendarDateOfJulianDateIsExact) {
  // Quarter days are exact in binary, so the day fractions must match exactly.
  for (double jd = 260423.5; jd < 4642999.5; jd += 997.25) {
    DateRec r;
    SetJulianDate(r, jd);
    int year, month, day;
    double fraction;
    ASSERT_EQ(eraJd2cal(jd, 0, &year, &month, &day, &fraction), 0);
    ASSERT_EQ(r.Year, year) << std::fixed << jd;
    ASSERT_EQ(r.Month, month) << std::fixed << jd;
    ASSERT_EQ(r.Day, day) << std::fixed << jd;
    ASSERT_EQ(r.Serial - std::floor(r.Serial), fraction) << std::fixed << jd;
  }
}

struct Tolerance {
  Target target;
  const char* name;
  double separation_arcsec;
  double distance_au;
};

TEST(ErfaComparison, ApparentPlaceAndDistance1600To2300) {
  const Tolerance cases[] = {
      {Target::Sun, "Sun", 3.5, 1.0e-5},
      {Target::Mercury, "Mercury", 12.0, 3.0e-5},
      {Target::Venus, "Venus", 16.0, 3.0e-5},
  };
  for (const auto& c : cases) {
    double worst_separation = 0, worst_distance = 0, at_separation = 0, at_distance = 0;
    for (double jde = kFirstJDE; jde <= kLastJDE; jde += kSweepStepDays) {
      const ReferencePlace ref = ErfaPlace(c.target, jde);
      const OurPlace ours = TheoryPlace(c.target, jde);
      const double separation = eraSeps(ours.ra, ours.dec, ref.ra, ref.dec) * kArcsec;
      const double distance = std::fabs(ours.distance - ref.distance);
      if (separation > worst_separation) worst_separation = separation, at_separation = jde;
      if (distance > worst_distance) worst_distance = distance, at_distance = jde;
    }
    std::printf("%-8s worst separation %.2f\" at JDE %.1f, worst distance %.2e AU at JDE %.1f\n", c.name,
                worst_separation, at_separation, worst_distance, at_distance);
    EXPECT_LE(worst_separation, c.separation_arcsec) << c.name << " at JDE " << at_separation;
    EXPECT_LE(worst_distance, c.distance_au) << c.name << " at JDE " << at_distance;
  }
}

TEST(ErfaComparison, GeometricTheoryAlone1600To2300) {
  // The series without the apparent corrections, in the mean ecliptic and
  // equinox of date: Sun longitude against eraEpv00, heliocentric planets
  // against eraPlan94. Longitude differences are scaled by cos(latitude).
  const struct {
    Target target;
    const char* name;
    double longitude_arcsec, latitude_arcsec, radius_au;
  } cases[] = {
      {Target::Mercury, "Mercury", 11.0, 9.5, 2.0e-5},
      {Target::Venus, "Venus", 7.0, 2.5, 1.2e-5},
  };
  double worst_sun = 0;
  for (double jde = kFirstJDE; jde <= kLastJDE; jde += kSweepStepDays) {
    const ReferencePlace ref = ErfaPlace(Target::Venus, jde);
    const long double ours = SunLongitude(SunTheory(CoordKind::Geometric), jde);
    worst_sun =
        std::max(worst_sun, std::fabs(std::remainder(static_cast<double>(ours) - ref.sun_longitude, ERFA_D2PI)));
  }
  EXPECT_LE(worst_sun * kArcsec, 3.0);
  for (const auto& c : cases) {
    const PlanetTheory theory(c.target == Target::Venus ? Planet::Venus : Planet::Mercury, CoordKind::Geometric);
    double worst_l = 0, worst_b = 0, worst_r = 0;
    for (double jde = kFirstJDE; jde <= kLastJDE; jde += kSweepStepDays) {
      ReferencePlace ref = ErfaPlace(c.target, jde);
      double l, b, r;
      eraP2s(ref.helio, &l, &b, &r);
      const HeliocentricPlace ours = theory.Heliocentric(jde);
      worst_l = std::max(worst_l, std::fabs(std::remainder(static_cast<double>(ours.L) - l, ERFA_D2PI)) * std::cos(b));
      worst_b = std::max(worst_b, std::fabs(static_cast<double>(ours.B) - b));
      worst_r = std::max(worst_r, std::fabs(static_cast<double>(ours.R) - r));
    }
    EXPECT_LE(worst_l * kArcsec, c.longitude_arcsec) << c.name;
    EXPECT_LE(worst_b * kArcsec, c.latitude_arcsec) << c.name;
    EXPECT_LE(worst_r, c.radius_au) << c.name;
  }
}

}  // namespace
}  // namespace ombra
