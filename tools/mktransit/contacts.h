#pragma once
// Geocentric contacts of a transit, found from the truth geometry: the
// instants when the planet's disk touches the Sun's disk from outside (I, IV)
// and from inside (II, III).

#include <optional>

#include "truth_geometry.h"

namespace ombra::mktransit {

struct TransitContacts {
  double contact1_s;                 // civil seconds (utc_time.h)
  std::optional<double> contact2_s;  // none for a grazing transit
  std::optional<double> contact3_s;
  double contact4_s;
  double greatest_s;  // least separation of the centres
};

// The transit of the planet whose greatest phase falls between from_s and
// to_s (civil seconds), or none if the planet does not reach the Sun's disk
// then. The window must not hold two inferior conjunctions (a few days do not).
// Contacts depend on the solar radius adopted; almanacs of the past used
// 696,000 km (959.63 arcseconds at 1 AU) where our images use the nominal one.
std::optional<TransitContacts> FindGeocentricContacts(Planet planet, double from_s, double to_s,
                                                      double sun_radius_km = kNominalSunRadiusKm);

}  // namespace ombra::mktransit
