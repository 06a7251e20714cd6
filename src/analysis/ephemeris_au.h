#pragma once
// From the parallax shift to the astronomical unit: the ephemeris of the Sun
// and of the transiting planet at the observation moment, the baselines
// between two stations, and the AU that follows from shift, ephemeris and
// baseline. Pure computations; the report window shows their results.

#include <cstdint>
#include <optional>

#include "app/station_table.h"
#include "astro/date_time.h"
#include "astro/planet_theory.h"

namespace ombra {

struct ObservationRecord {
  DateRec Moment;                      // the observation moment, UT
  long double PlanetRA = 0;            // apparent right ascension, hours
  long double PlanetDec = 0;           // apparent declination, degrees
  long double PlanetDistance = 0;      // geocentric distance Delta, AU
  long double PlanetSemidiameter = 0;  // apparent radius, arcseconds
  long double SunRA = 0;               // apparent right ascension, hours
  long double SunDec = 0;              // apparent declination, degrees
  long double SunDistance = 0;         // geocentric distance R, AU
  long double SunSemidiameter = 0;     // apparent radius, arcseconds
  std::uint8_t Planet = 0;             // body of the last planet ephemeris: 1 Venus, 2 Mercury
};

// Apparent radius of the Sun at distance_au, arcseconds.
long double SunSemidiameterArcsec(long double distance_au);

// Fills the Sun's fields of rec for rec.Moment: apparent place, geometric
// distance and semidiameter, at the Terrestrial Time of the moment.
void ComputeSunEphemeris(ObservationRecord& rec);

// Fills the planet's fields of rec for rec.Moment: apparent place,
// geometric distance, and the semidiameter from the planet's radius at 1 AU.
void ComputePlanetEphemeris(ObservationRecord& rec, Planet planet);

struct Baselines {
  long double ProjectedBaseline = 0;  // km, perpendicular to the direction of the planet
  long double MaxBaseline = 0;        // km, the chord between the stations
};

// The chord between stations a and b on a sphere of the Earth's equatorial
// radius, and its length projected on the plane perpendicular to the
// planet's direction at rec.Moment (uses PlanetRA and PlanetDec of rec, and
// the apparent sidereal time of the moment in UT). Both 0 for stations at
// the same place.
Baselines ComputeBaselines(const ObservationRecord& rec, const StationRec& a, const StationRec& b);

// The astronomical unit in km from a shift in solar radii measured between
// two stations whose projected baseline is projected_baseline_km:
// psi = shift * SunSemidiameter / 206264.8 rad = B/(Delta AU) - B/(R AU),
// so AU = (R - Delta) B / (psi Delta R). Nothing for a zero shift, a zero
// baseline or an empty ephemeris, which give no value.
std::optional<long double> ComputeAU(const ObservationRecord& rec, long double shift_solar_radii,
                                     long double projected_baseline_km);

}  // namespace ombra
