#pragma once
// The true geometry of a transit as an observer sees it, from ERFA: where the
// planet stands on the Sun's disk, how large both look and how far they are.
// This is the tool's own truth, independent of the program's ephemeris.

namespace ombra::mktransit {

enum class Planet { kMercury, kVenus };

// IAU 2015 Resolution B3 nominal solar radius, km.
constexpr double kNominalSunRadiusKm = 695700.0;

const char* PlanetName(Planet planet);  // "Mercury", "Venus"

// A place on the Earth: WGS84 geodetic longitude and latitude (radians, east
// and north positive) and height above the ellipsoid (metres).
struct GeodeticSite {
  double longitude_rad;
  double latitude_rad;
  double height_m;
};

// What an observer sees at one instant. Positions are on the sky plane about
// the Sun's apparent centre, in units of the Sun's apparent radius, with
// celestial north (true equator of date) up and east to the left: x grows to
// the right (west), y upward (north), as the program measures an image.
struct TransitView {
  double x;                        // planet centre, solar radii
  double y;                        // planet centre, solar radii
  double planet_radius;            // planet's apparent radius, solar radii
  double sun_semidiameter_arcsec;  // Sun's apparent radius
  double sun_distance_au;          // observer to Sun's centre (light-time corrected)
  double planet_distance_au;       // observer to planet's centre (light-time corrected)
  double sun_altitude_deg;         // geometric altitude of the Sun's centre; 90 at the geocentre
};

// The view from a site on the Earth at a UTC instant (civil seconds, see
// utc_time.h). UT1 is taken equal to UTC; TT follows from ERFA's leap seconds.
TransitView ViewFromSite(Planet planet, const GeodeticSite& site, double utc_s);

// The same seen from the Earth's centre (for geocentric contacts).
TransitView ViewFromGeocentre(Planet planet, double utc_s);

// The planet's distance from the Sun's centre on the sky, solar radii.
double CentreSeparation(const TransitView& view);

}  // namespace ombra::mktransit
