#include "truth_geometry.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "utc_time.h"

namespace ombra::mktransit {

namespace {

// Planet radii, km: mean radii of the IAU Working Group on Cartographic
// Coordinates and Rotational Elements (Archinal et al., Celest. Mech. Dyn.
// Astron. 130, 22, 2018).
constexpr double kVenusRadiusKm = 6051.8;
constexpr double kMercuryRadiusKm = 2439.7;

constexpr double kKmPerAu = ERFA_DAU / 1000.0;

struct Instant {
  double tt1, tt2;    // TT as a two-part Julian date (also used for TDB)
  double ut11, ut12;  // UT1 = UTC
};

// The observer in the GCRS: position (AU), velocity (AU/day) and the local
// vertical (unit vector; zero at the geocentre).
struct Observer {
  double position[3];
  double velocity[3];
  double up[3];
};

Instant InstantOfUtc(double utc_s) {
  Instant t;
  UtcJulianDate(utc_s, &t.ut11, &t.ut12);
  double tai1, tai2;
  // Status +1 (a year outside the leap-second table) still gives the last
  // known TAI-UTC, which is what we want for future transits.
  eraUtctai(t.ut11, t.ut12, &tai1, &tai2);
  eraTaitt(tai1, tai2, &t.tt1, &t.tt2);
  return t;
}

// The station's geocentric position and velocity from the Earth's rotation
// angle, and its vertical (polar motion, a few metres, neglected).
Observer ObserverAtSite(const GeodeticSite& site, const Instant& t) {
  const double theta = eraEra00(t.ut11, t.ut12);
  double pv[2][3];
  eraPvtob(site.longitude_rad, site.latitude_rad, site.height_m, 0.0, 0.0, 0.0, theta, pv);
  double rc2i[3][3];
  eraC2i06a(t.tt1, t.tt2, rc2i);

  // GCRS from CIRS: the transpose of the celestial-to-intermediate matrix.
  Observer o;
  eraTrxp(rc2i, pv[0], o.position);
  eraTrxp(rc2i, pv[1], o.velocity);
  eraSxp(1.0 / ERFA_DAU, o.position, o.position);
  eraSxp(ERFA_DAYSEC / ERFA_DAU, o.velocity, o.velocity);

  const double lon = site.longitude_rad + theta;
  double up_cirs[3] = {std::cos(site.latitude_rad) * std::cos(lon),
                       std::cos(site.latitude_rad) * std::sin(lon), std::sin(site.latitude_rad)};
  eraTrxp(rc2i, up_cirs, o.up);
  return o;
}

Observer ObserverAtGeocentre() { return Observer{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}; }

// Barycentric position of the Sun (AU, BCRS) at TDB ~ TT: the Earth's
// barycentric minus its heliocentric position (eraEpv00).
void SunBarycentric(double tt1, double tt2, double p[3]) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt1, tt2, pvh, pvb);
  eraPmp(pvb[0], pvh[0], p);
}

// Barycentric position of the planet (AU, BCRS): eraPlan94's heliocentric
// position, referred to the mean equator and equinox of J2000.0, turned into
// the ICRS by the frame bias (eraBp00), plus the Sun's barycentric position.
void PlanetBarycentric(Planet planet, double tt1, double tt2, double p[3]) {
  double pv[2][3];
  eraPlan94(tt1, tt2, planet == Planet::kMercury ? 1 : 2, pv);
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
  double helio[3];
  eraTrxp(rb, pv[0], helio);
  double sun[3];
  SunBarycentric(tt1, tt2, sun);
  eraPpp(sun, helio, p);
}

// The body's position as seen by the observer: the vector from the observer
// at t to the body at t - tau, where tau is the light time (three iterations
// converge far below a kilometre). Returns the distance in AU.
template <typename BodyAt>
double LightTimeVector(BodyAt body_at, const Instant& t, double observer_bary[3],
                       double vector[3]) {
  double tau_days = 0.0, distance = 0.0;
  for (int i = 0; i < 3; ++i) {
    double body[3];
    body_at(t.tt1, t.tt2 - tau_days, body);
    eraPmp(body, observer_bary, vector);
    distance = eraPm(vector);
    tau_days = distance * ERFA_AULT / ERFA_DAYSEC;
  }
  return distance;
}

// Apparent direction (unit vector, true equator and equinox of date) from the
// natural direction: stellar aberration for the observer's barycentric
// velocity (eraAb), then bias-precession-nutation (eraPnm06a). Light
// deflection is left out: neither the Sun's centre nor a planet in front of
// the Sun is seen through the Sun's field.
void ApparentDirection(double natural[3], double velocity_c[3], double sun_distance_au,
                       double rnpb[3][3], double apparent_gcrs[3], double apparent_tod[3]) {
  double modulus, unit[3];
  eraPn(natural, &modulus, unit);
  const double bm1 = std::sqrt(1.0 - eraPdp(velocity_c, velocity_c));
  eraAb(unit, velocity_c, sun_distance_au, bm1, apparent_gcrs);
  eraRxp(rnpb, apparent_gcrs, apparent_tod);
}

double PlanetRadiusKm(Planet planet) {
  return planet == Planet::kMercury ? kMercuryRadiusKm : kVenusRadiusKm;
}

TransitView ComputeView(Planet planet, Observer observer, const Instant& t) {
  double earth_pvh[2][3], earth_pvb[2][3];
  eraEpv00(t.tt1, t.tt2, earth_pvh, earth_pvb);
  double observer_bary[3], velocity_au_d[3];
  eraPpp(earth_pvb[0], observer.position, observer_bary);
  eraPpp(earth_pvb[1], observer.velocity, velocity_au_d);
  double velocity_c[3];
  eraSxp(ERFA_AULT / ERFA_DAYSEC, velocity_au_d, velocity_c);

  double to_sun[3], to_planet[3];
  const double sun_distance = LightTimeVector(SunBarycentric, t, observer_bary, to_sun);
  const double planet_distance = LightTimeVector(
      [planet](double d1, double d2, double p[3]) { PlanetBarycentric(planet, d1, d2, p); }, t,
      observer_bary, to_planet);

  double rnpb[3][3];
  eraPnm06a(t.tt1, t.tt2, rnpb);
  double sun_gcrs[3], sun_tod[3], planet_gcrs[3], planet_tod[3];
  ApparentDirection(to_sun, velocity_c, sun_distance, rnpb, sun_gcrs, sun_tod);
  ApparentDirection(to_planet, velocity_c, sun_distance, rnpb, planet_gcrs, planet_tod);

  // Gnomonic projection about the Sun's centre: xi toward east, eta north.
  double xi, eta;
  eraTpxev(planet_tod, sun_tod, &xi, &eta);
  const double sun_radius_rad = std::asin(kNominalSunRadiusKm / (sun_distance * kKmPerAu));
  const double planet_radius_rad = std::asin(PlanetRadiusKm(planet) / (planet_distance * kKmPerAu));

  TransitView view;
  view.x = -xi / sun_radius_rad;
  view.y = eta / sun_radius_rad;
  view.planet_radius = planet_radius_rad / sun_radius_rad;
  view.sun_semidiameter_arcsec = sun_radius_rad * ERFA_DR2AS;
  view.sun_distance_au = sun_distance;
  view.planet_distance_au = planet_distance;
  const double up_dot_sun = eraPdp(observer.up, sun_gcrs);
  view.sun_altitude_deg = eraPm(observer.up) > 0.0 ? std::asin(up_dot_sun) * ERFA_DR2D : 90.0;
  return view;
}

}  // namespace

const char* PlanetName(Planet planet) { return planet == Planet::kMercury ? "Mercury" : "Venus"; }

TransitView ViewFromSite(Planet planet, const GeodeticSite& site, double utc_s) {
  const Instant t = InstantOfUtc(utc_s);
  return ComputeView(planet, ObserverAtSite(site, t), t);
}

TransitView ViewFromGeocentre(Planet planet, double utc_s) {
  const Instant t = InstantOfUtc(utc_s);
  return ComputeView(planet, ObserverAtGeocentre(), t);
}

double CentreSeparation(const TransitView& view) { return std::hypot(view.x, view.y); }

}  // namespace ombra::mktransit
