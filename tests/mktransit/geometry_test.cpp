// The truth geometry against published transit circumstances and against
// independent low-precision formulas.

#include <gtest/gtest.h>

#include <cmath>

#include "contacts.h"
#include "dataset_generator.h"
#include "stations.h"
#include "text_shape.h"
#include "truth_geometry.h"
#include "utc_time.h"

namespace ombra::mktransit {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsecPerRad = 206264.806;

double At(int y, int mo, int d, int h, int mi, int s) {
  return CivilSecondsOfDate(y, mo, d) + 3600.0 * h + 60.0 * mi + s;
}

GeodeticSite SiteOf(const char* code) {
  const Station s = *StationByCode(code);
  return {s.longitude_rad, s.latitude_rad, s.height_m};
}

// Published geocentric contacts: F. Espenak, NASA eclipse web site, "Transit
// of Venus" pages for 2004 and 2012 (UT). Those tables adopt a solar radius
// of 959.63 arcseconds at 1 AU (696,000 km); compared with that radius, our
// contacts agree within a minute, the limit of eraPlan94's Venus.
TEST(Contacts, AgreeWithPublishedContactsWithinAMinute) {
  struct Case {
    int year, month, day;
    double published_i, published_iv;
  };
  const Case cases[] = {
      {2004, 6, 8, At(2004, 6, 8, 5, 13, 29), At(2004, 6, 8, 11, 26, 22)},
      {2012, 6, 6, At(2012, 6, 5, 22, 9, 38), At(2012, 6, 6, 4, 49, 35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const double date = CivilSecondsOfDate(c.year, c.month, c.day);
    const auto contacts =
        FindGeocentricContacts(Planet::kVenus, date - 86400.0, date + 2 * 86400.0, 696000.0);
    ASSERT_TRUE(contacts.has_value());
    EXPECT_NEAR(contacts->contact1_s, c.published_i, 60.0);
    EXPECT_NEAR(contacts->contact4_s, c.published_iv, 60.0);
    ASSERT_TRUE(contacts->contact2_s && contacts->contact3_s);
    EXPECT_LT(contacts->contact1_s, *contacts->contact2_s);
    EXPECT_LT(*contacts->contact2_s, contacts->greatest_s);
    EXPECT_LT(contacts->greatest_s, *contacts->contact3_s);
    EXPECT_LT(*contacts->contact3_s, contacts->contact4_s);
  }
}

// Same source: least geocentric separation of the centres, 2004 626.9" and
// 2012 554.4"; the planet enters at the east (left) limb, south of the
// Sun's centre in 2004 and north of it in 2012, and leaves at the west.
TEST(Contacts, TrackLiesWherePublishedWithNorthUpAndEastLeft) {
  struct Case {
    int year, month, day;
    double least_separation_arcsec;
    double y_sign;
  };
  const Case cases[] = {{2004, 6, 8, 626.9, -1.0}, {2012, 6, 6, 554.4, +1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const double date = CivilSecondsOfDate(c.year, c.month, c.day);
    const auto contacts =
        FindGeocentricContacts(Planet::kVenus, date - 86400.0, date + 2 * 86400.0);
    ASSERT_TRUE(contacts.has_value());
    const TransitView mid = ViewFromGeocentre(Planet::kVenus, contacts->greatest_s);
    EXPECT_NEAR(CentreSeparation(mid) * mid.sun_semidiameter_arcsec, c.least_separation_arcsec,
                1.0);
    const TransitView in = ViewFromGeocentre(Planet::kVenus, contacts->contact1_s);
    const TransitView out = ViewFromGeocentre(Planet::kVenus, contacts->contact4_s);
    EXPECT_LT(in.x, -0.5);
    EXPECT_GT(out.x, 0.5);
    EXPECT_GT(in.y * c.y_sign, 0.2);
    EXPECT_GT(out.y * c.y_sign, 0.2);
  }
}

TEST(Contacts, NoTransitAwayFromOneAndPrintedLinesHaveTheirForm) {
  const double date = CivilSecondsOfDate(2005, 6, 8);
  EXPECT_FALSE(FindGeocentricContacts(Planet::kVenus, date - 86400.0, date + 2 * 86400.0));

  const double date16 = CivilSecondsOfDate(2016, 5, 9);
  const auto contacts =
      FindGeocentricContacts(Planet::kMercury, date16 - 86400.0, date16 + 2 * 86400.0);
  ASSERT_TRUE(contacts.has_value());
  const std::vector<std::string> lines = ContactLines(*contacts);
  ASSERT_EQ(lines.size(), 4u);
  const char* names[] = {"I", "II", "III", "IV"};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(ombra::test::HasShape(lines[i], std::string("contact ") + names[i] +
                                                    ": 2016-05-09 ##:##:## UT"))
        << lines[i];
}

// The Sun's altitude from the low-precision formulas of the Astronomical
// Almanac (Sun's apparent coordinates to 0.01 degree, 1950-2050; Greenwich
// mean sidereal time), independent of ERFA.
double AlmanacSunAltitudeDeg(const char* code, double utc_s) {
  const Station s = *StationByCode(code);
  const double n = utc_s / 86400.0 - 0.5;  // days from J2000.0
  const double L = (280.460 + 0.9856474 * n) * kDeg;
  const double g = (357.528 + 0.9856003 * n) * kDeg;
  const double lambda = L + (1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDeg;
  const double eps = (23.439 - 0.0000004 * n) * kDeg;
  const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
  const double dec = std::asin(std::sin(eps) * std::sin(lambda));
  const double gmst = (18.697374558 + 24.06570982441908 * n) * 15.0 * kDeg;
  const double hour_angle = gmst + s.longitude_rad - ra;
  return std::asin(std::sin(s.latitude_rad) * std::sin(dec) +
                   std::cos(s.latitude_rad) * std::cos(dec) * std::cos(hour_angle)) /
         kDeg;
}

TEST(TruthGeometry, SunAltitudeAgreesWithAlmanacFormulas) {
  struct Case {
    const char* code;
    double utc_s;
  };
  const Case cases[] = {
      {"UD", At(2004, 6, 8, 8, 0, 0)},  {"LE", At(2004, 6, 8, 6, 0, 0)},
      {"TD", At(2004, 6, 8, 10, 0, 0)}, {"BB", At(2012, 6, 6, 0, 0, 0)},
      {"ML", At(2012, 6, 6, 2, 0, 0)},  {"CT", At(2012, 6, 5, 22, 30, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TransitView v = ViewFromSite(Planet::kVenus, SiteOf(c.code), c.utc_s);
    EXPECT_NEAR(v.sun_altitude_deg, AlmanacSunAltitudeDeg(c.code, c.utc_s), 0.05);
  }
}

// The planet's shift between a station and the Earth's centre is the
// parallax rho sin z (1/distance of the planet - 1/distance of the Sun),
// rho the station's distance from the Earth's centre (WGS84, Astronomical
// Almanac K11) and z the Sun's zenith distance. Cases with z above 40 degrees
// keep the geodetic/geocentric vertical difference below 0.5 per cent.
TEST(TruthGeometry, StationShiftIsTheDifferentialParallax) {
  struct Case {
    const char* code;
    double utc_s;
  };
  const Case cases[] = {
      {"UD", At(2004, 6, 8, 10, 30, 0)},
      {"TD", At(2004, 6, 8, 8, 0, 0)},
      {"LE", At(2004, 6, 8, 8, 0, 0)},
      {"ML", At(2012, 6, 6, 4, 0, 0)},
  };
  const double a_km = 6378.137, f = 1.0 / 298.257223563;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const GeodeticSite site = SiteOf(c.code);
    const TransitView topo = ViewFromSite(Planet::kVenus, site, c.utc_s);
    const TransitView geo = ViewFromGeocentre(Planet::kVenus, c.utc_s);
    ASSERT_LT(topo.sun_altitude_deg, 50.0);
    ASSERT_GT(topo.sun_altitude_deg, 10.0);

    const double cphi = std::cos(site.latitude_rad), sphi = std::sin(site.latitude_rad);
    const double C = 1.0 / std::sqrt(cphi * cphi + (1 - f) * (1 - f) * sphi * sphi);
    const double S = (1 - f) * (1 - f) * C;
    const double rho_km = std::hypot((a_km * C + site.height_m / 1000.0) * cphi,
                                     (a_km * S + site.height_m / 1000.0) * sphi);
    const double km_per_au = 149597870.7;
    const double expected_rad =
        rho_km * std::cos(topo.sun_altitude_deg * kDeg) *
        (1.0 / (topo.planet_distance_au * km_per_au) - 1.0 / (topo.sun_distance_au * km_per_au));
    const double dx = topo.x * topo.sun_semidiameter_arcsec - geo.x * geo.sun_semidiameter_arcsec;
    const double dy = topo.y * topo.sun_semidiameter_arcsec - geo.y * geo.sun_semidiameter_arcsec;
    EXPECT_NEAR(std::hypot(dx, dy) / kArcsecPerRad, expected_rad, 0.01 * expected_rad);
  }
}

}  // namespace
}  // namespace ombra::mktransit
